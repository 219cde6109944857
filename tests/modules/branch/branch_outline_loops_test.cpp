// The branch joint's cutting outlines as a DXF reader that is not ours sees
// them: the header's hole is a closed loop, and the branch's end cut runs
// from one edge of its template to the other and meets itself across the
// seam, with no crumb of a line left where the seam cuts it.
#include "branch_fixture.h"

#include "support/dxf_external_loops.h"

#include "app/host/module_messages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class BranchOutline : public BranchTest {};

TEST_F(BranchOutline, TheHoleAndTheEndCutCloseAndLeaveNoCrumbAtTheSeam)
{
    struct Case {
        const char *header, *branch, *angle;
    } cases[] = {{"8.625", "4.5", "90"}, {"6", "4", "45"}, {"10.75", "10.75", "90"}, {"12.75", "6.625", "60"}};
    for (const Case& c : cases) {
        JointWindow* j = branch();
        ASSERT_NE(j, nullptr);
        set(j, "MainOD", c.header);
        set(j, "BranchOD", c.branch);
        set(j, "Theta", c.angle);
        for (const int units : {0, 1}) {
            if (units)
                j->proc(j->hwndDialog, WM_USER_SETUNITS, 1, 0);
            SCOPED_TRACE(std::string(c.header) + " " + c.branch + " " + c.angle + (units ? " mm" : " in"));
            const ExternalLoops hole = dxf_exported_loops(j, 0, "header");
            ASSERT_TRUE(hole.read) << hole.output;
            EXPECT_EQ(hole.crumbs, 0) << hole.output;
            EXPECT_EQ(hole.openEnds, 0) << hole.output;
            EXPECT_EQ(hole.loops, 1) << hole.output;
            const ExternalLoops end = dxf_exported_loops(j, 1, "branch", true);
            ASSERT_TRUE(end.read) << end.output;
            EXPECT_EQ(end.crumbs, 0) << end.output;
            EXPECT_EQ(end.openEnds, 0) << end.output;
            EXPECT_EQ(end.loops, 1) << end.output;
        }
    }
}

}  // namespace

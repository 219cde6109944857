// The rolling offset's cutting outlines as a DXF reader that is not ours
// sees them: each end cut runs from one edge of its template to the other
// and meets itself across the seam, with no crumb of a line left where the
// seam cuts it.
#include "offset_fixture.h"

#include "support/dxf_external_loops.h"

#include "app/host/module_messages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class OffsetOutline : public OffsetTest {};

TEST_F(OffsetOutline, EachEndCutClosesAcrossTheSeamWithNoCrumb)
{
    struct Case {
        const char *od, *wall, *run, *set, *roll;
    } cases[] = {{"4", "0.5", "6", "4", "3"}, {"6.625", "0.28", "0", "5", "-2"}, {"4.5", "0.237", "-3", "-7", "4"}};
    for (const Case& c : cases) {
        set("MainOD", c.od);
        set("MainThick", c.wall);
        set("Run", c.run);
        set("Set", c.set);
        set("Roll", c.roll);
        for (const int units : {0, 1}) {
            if (units)
                joint->proc(joint->hwndDialog, WM_USER_SETUNITS, 1, 0);
            for (const int component : {0, 1}) {
                SCOPED_TRACE(std::string(c.od) + " " + c.run + " " + c.set + " " + c.roll + (units ? " mm " : " in ") +
                             std::to_string(component));
                ASSERT_EQ(pull(component, PS_PRINT), 0);
                const ExternalLoops loops = dxf_exported_loops(joint, component, "offset", true);
                ASSERT_TRUE(loops.read) << loops.output;
                EXPECT_EQ(loops.crumbs, 0) << loops.output;
                EXPECT_EQ(loops.openEnds, 0) << loops.output;
                EXPECT_EQ(loops.loops, loops.polylines) << loops.output;
            }
        }
    }
}

}  // namespace

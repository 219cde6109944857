// The cutting outlines of the flat cone developments, as a DXF reader that is
// not ours sees them: the cone reducer's cone and the eccentric reducer's
// plate, in each of their forms, give closed External loops only, and the
// pipes at either end leave no crumb of a line where the seam cuts them.
#include "conereducer_fixture.h"
#include "eccrdcr_fixture.h"

#include "support/dxf_external_loops.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ConereducerOutline : public ConereducerTest {};

TEST_F(ConereducerOutline, TheConeTemplateIsOneClosedCuttingOutline)
{
    // Its two rim lines (outside lines, or outlines) and the straight seam
    // edges between their ends.
    for (const char* bevel : {"bevelcut", "handbevel", "perpcut"}) {
        SCOPED_TRACE(bevel);
        set("PrimaryBevel", bevel);
        const ExternalLoops loops = dxf_exported_loops(joint, 1, "cone");
        ASSERT_TRUE(loops.read) << loops.output;
        EXPECT_EQ(loops.openEnds, 0) << loops.output;
        EXPECT_EQ(loops.loops, 1) << loops.output;
    }
    // In millimetres too.
    joint->proc(joint->hwndDialog, WM_USER_SETUNITS, 1, 0);
    ASSERT_STREQ(joint->getS("Units"), "mm");
    const ExternalLoops loops = dxf_exported_loops(joint, 1, "cone-mm");
    ASSERT_TRUE(loops.read) << loops.output;
    EXPECT_EQ(loops.openEnds, 0) << loops.output;
    EXPECT_EQ(loops.loops, 1) << loops.output;
}

// The pipes either side of the cone: each end cut runs from one edge of its
// template to the other and meets itself across the seam, and where the
// seam cuts it no crumb of a line is left over, in inches and millimetres.
TEST_F(ConereducerOutline, ThePipeTemplatesLeaveNoCrumbAtTheSeam)
{
    struct Case {
        const char *od1, *od2, *run, *offset, *roll;
    } cases[] = {{"2", "4", "2", "0", "0"}, {"4.5", "8.625", "6", "0", "0"}, {"8.625", "4.5", "6", "0.5", "0.25"}};
    for (const Case& c : cases) {
        // In inches again, walls as well.
        if (std::string(joint->getS("Units")) == "mm")
            joint->proc(joint->hwndDialog, WM_USER_SETUNITS, 0, 0);
        set("Pipe1OD", c.od1);
        set("Pipe2OD", c.od2);
        set("Pipe1Thick", "0.1");
        set("Pipe2Thick", "0.1");
        set("ConeThick", "0.2");
        set("Run", c.run);
        set("Set", c.offset);
        set("Roll", c.roll);
        for (const int units : {0, 1}) {
            if (units)
                joint->proc(joint->hwndDialog, WM_USER_SETUNITS, 1, 0);
            for (const int component : {0, 2}) {
                SCOPED_TRACE(std::string(c.od1) + " " + c.od2 + " " + c.run + " " + c.offset + " " + c.roll +
                             (units ? " mm " : " in ") + std::to_string(component));
                ASSERT_EQ(joint->pathsFor(component, PS_PRINT), 0);
                const ExternalLoops loops = dxf_exported_loops(joint, component, "pipe", true);
                ASSERT_TRUE(loops.read) << loops.output;
                EXPECT_EQ(loops.crumbs, 0) << loops.output;
                EXPECT_EQ(loops.openEnds, 0) << loops.output;
                EXPECT_EQ(loops.loops, 1) << loops.output;
            }
        }
    }
}

class EccrdcrOutline : public EccrdcrTest {};

TEST_F(EccrdcrOutline, ThePlateIsOneClosedCuttingOutline)
{
    // Rolled, and braked along its brake lines (which stay on Guidelines).
    for (const char* breaks : {"0", "6"}) {
        SCOPED_TRACE(breaks);
        set("NumberOfBreaks", breaks);
        const ExternalLoops loops = dxf_exported_loops(joint, 0, "plate");
        ASSERT_TRUE(loops.read) << loops.output;
        EXPECT_EQ(loops.openEnds, 0) << loops.output;
        EXPECT_EQ(loops.loops, 1) << loops.output;
    }
}

}  // namespace

// The cone branch module's report lines per class, and its answers for the
// derived inside diameters.
#include "cone_fixture.h"

#include <string>
#include <vector>

#include "app/host/module_messages.h"
#include "print/print_layout.h"
#include "support/module_answers.h"

// Checks the report text line by line for both classes, then the inside diameters a joint derives
// from its other values. Each test changes parameters or settings on one joint and asks for the
// report again, so the changes add up. Line counts are asserted before lines are picked by index.
TEST_F(ConeTest, NewConeBranchReportsNineteenLines)
{
    JointWindow* j = cone(0);
    EXPECT_EQ(report(j, 0), (std::vector<std::string>{
                                "Joint Type: Cone Branch", "Component: header", "Branch Ends On Surface",
                                "Header Bevel: Bevel Cut", "Branch Bevel: Bevel Cut", "Header Diameter1: 7 in",
                                "Header Diameter2: 4 in", "Header Len: 8 in", "Header Org: 2 in",
                                "Header Wall: 0.5 in", "Branch Diameter1: 5 in", "Branch Diameter2: 3 in",
                                "Branch Len: 6 in", "Branch Org: 0 in", "Branch Wall: 0.5 in",
                                "Branch Angle: 60 deg", "Lateral Offset: 0 in", "Vertical Offset: 0 in",
                                "Template Thickness: 0 in"}));
    set(j, "PrimaryBevel", "none");
    set(j, "ThroughSurface", "farinsidewall");
    set(j, "BranchOrg", "12.345");
    const std::vector<std::string> lines = report(j, 1);
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[1], "Component: branch");
    EXPECT_EQ(lines[2], "Branch Ends On Far Inside Wall");
    EXPECT_EQ(lines[3], "Header Bevel: No Cut");
    // 12.345 comes out rounded to two decimals, while 7 and 0.5 above show that trailing zeros are
    // dropped.
    EXPECT_EQ(lines[13], "Branch Org: 12.35 in");
}

// The miter has no "Branch Ends On" line, so it has 18 lines and later ones move up by one: the
// angle is at 14 instead of 15.
TEST_F(ConeTest, ConeMiterReportsPrimaryAndSecondaryWithOrdinates)
{
    JointWindow* j = cone(1);
    std::vector<std::string> lines = report(j, 1);
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[0], "Joint Type: Cone Miter");
    EXPECT_EQ(lines[1], "Component: secondary");
    EXPECT_EQ(lines[2], "Primary Bevel: Bevel Cut");
    EXPECT_EQ(lines[4], "Primary Diameter1: 3 in");
    EXPECT_EQ(lines[14], "Secondary Angle: 30 deg");
    EXPECT_EQ(lines[16], "Vertical Offset: 0 in");

    setSetting("LineStyleMeasure", "SOLID");
    setSetting("MeasureFrom", "endfirst");
    setSetting("MeasureValue", "1");
    setSetting("MeasureUnits", "in");
    lines = report(j, 0);
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[18], "Ordinate lines every 1 in");
    EXPECT_EQ(lines[19], "from 'first end of component'");
    // A spacing of 0 removes both ordinate lines, taking 20 back to 18.
    setSetting("MeasureValue", "0");
    EXPECT_EQ(report(j, 0).size(), 18u);
    setSetting("MeasureFrom", "none");
}

// Each is the first outside diameter less two walls: 7 - 2 * 0.5 = 6 and 5 - 2 * 0.5 = 4. An
// unknown name gives the text "0".
TEST_F(ConeTest, InsideDiametersAreAnsweredOthersAreZero)
{
    JointWindow* j = cone(0);
    EXPECT_STREQ(j->getS("MainID"), "6");
    EXPECT_STREQ(j->getS("BranchID"), "4");
    EXPECT_STREQ(j->getS("NoSuchValue"), "0");
}

// The node's report lines.
#include "node_fixture.h"

#include <string>
#include <vector>

#include "modules/node/node.h"
#include "print/print_layout.h"

namespace {

class NodeReportTest : public NodeTest {
protected:
    // The layout starts with a stale label that no expected list contains, so every check on the
    // returned labels also proves that node_report replaces what the layout held instead of
    // appending to it.
    std::vector<std::string> report(unsigned component)
    {
        PrintLayout layout(joint.get());
        layout.addLabel("left from before");
        node_report(joint.get(), &layout, component);
        return layout.labels;
    }
    void SetUp() override
    {
        // The base set-up comes first so that these settings override whatever it leaves. With
        // MeasureFrom at "none" the report has no ordinate lines, which is why a fresh node gives
        // eleven lines and not thirteen.
        NodeTest::SetUp();
        setSetting("TemplateThickness", "0");
        setSetting("TemplateThicknessUnits", "in");
        setSetting("MeasureFrom", "none");
    }
};

}  // namespace

TEST_F(NodeReportTest, AFreshNodeHasElevenLines)
{
    makeJoint(0);
    EXPECT_EQ(report(1), (std::vector<std::string>{
                             "Joint Type: Node", "Component: branch 1", "Branch Ends: On Surface",
                             "Hole Bevel: Bevel Cut", "End Bevel: Bevel Cut", " ", "Header OD: 5 in  Wall: 0.5 in",
                             "Branch #1- OD: 4 in  Wall: 0.5 in", "Branch Angle: 45 deg", " ",
                             "Template Thickness: 0 in"}));
    // Component numbers start at the header: 0 names the header and 1 names branch 1 of a plain
    // node.
    EXPECT_EQ(report(0)[1], "Component: header");
}

TEST_F(NodeReportTest, MiteredNodeWithEveryBranchLine)
{
    makeJoint(1);
    set("JointCount", "3");
    set("MiterAngle", "127.25");
    set("ThroughSurface", "aligned");
    set("PrimaryBevel", "perpcut");
    set("SecondaryBevel", "handbevel");
    set("OD_2", "3.5");
    set("Wall_2", "0.216");
    set("BranchAngle_2", "-30");
    set("Offset_2", "0.001");
    set("Displacement_2", "1.25");
    set("Rotation_2", "90");
    set("Offset_1", "0");
    setSetting("TemplateThickness", "0.0625");
    // The second header piece takes a component number of its own, so component 2 is branch 1
    // here. The angle 127.25 lies halfway between two tenths and is expected as 127.2. Branch 2's
    // offset of 0.001 gets a line, while branch 1's offset of 0 gets none.
    EXPECT_EQ(report(2), (std::vector<std::string>{
                             "Joint Type: Mitered Node", "Component: branch 1", "Branch Ends: Aligned",
                             "Hole Bevel: Perpendicular Cut", "End Bevel: Hand Beveled", " ",
                             "Header OD: 5 in  Wall: 0.5 in", "Miter Angle: 127.2 deg",
                             "Branch #1- OD: 4 in  Wall: 0.5 in", "Branch Angle: 45 deg",
                             "Branch #2- OD: 3.5 in  Wall: 0.216 in", "Branch Angle: -30 deg",
                             "Lateral Offset: 0.001 in", "Displacement: 1.25 in", "Rotation: 90 deg", " ",
                             "Template Thickness: 0.0625 in"}));
}

TEST_F(NodeReportTest, MillimetresAndOrdinateLines)
{
    makeJoint(0);
    set("Units", "mm");
    set("OD_0", "114.3");
    set("Wall_0", "6.02");
    set("OD_1", "101.6");
    set("Wall_1", "1");
    // The template has its own units setting, separate from the joint's Units parameter, so both
    // must be set for every length to read in mm.
    setSetting("TemplateThickness", "2");
    setSetting("TemplateThicknessUnits", "mm");
    setSetting("LineStyleMeasure", "SOLID");
    setSetting("MeasureFrom", "surface");
    setSetting("MeasureValue", "12");
    setSetting("MeasureUnits", "points");
    std::vector<std::string> lines = report(0);
    // The eleven lines of a plain node plus two ordinate lines. The assertion stops the test
    // before indexes up to 12 are read from a shorter list.
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[6], "Header OD: 114.3 mm  Wall: 6.02 mm");
    EXPECT_EQ(lines[7], "Branch #1- OD: 101.6 mm  Wall: 1 mm");
    EXPECT_EQ(lines[10], "Template Thickness: 2 mm");
    EXPECT_EQ(lines[11], "Ordinate lines using 12 points");
    EXPECT_EQ(lines[12], "from 'surface intersect'");

    // With "points" the value is worded as a number of points ("using 12 points"); with a length
    // unit it is a spacing ("every 12 mm"). An unrecognised MeasureFrom keeps both lines and
    // leaves the quotes empty.
    setSetting("MeasureUnits", "mm");
    setSetting("MeasureFrom", "unknown");
    lines = report(0);
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[11], "Ordinate lines every 12 mm");
    EXPECT_EQ(lines[12], "from ''");
}

// JointCount includes the header, so 1 means no branch. The branch's size and angle lines drop
// out, 11 - 2 = 9, and the blank separator follows the header line directly.
TEST_F(NodeReportTest, AJointOfOnePipeHasNoBranchLines)
{
    makeJoint(0);
    set("JointCount", "1");
    const std::vector<std::string> lines = report(0);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[6], "Header OD: 5 in  Wall: 0.5 in");
    EXPECT_EQ(lines[7], " ");
}

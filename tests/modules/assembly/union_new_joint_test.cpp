// A union joint end to end: two branch joints gathered onto one header,
// saved and opened again, offered by the Print menu, recomputed when a
// named joint changes, its 3D part handed to the wall builder, and its
// point entry points carrying points through the base surface in its own
// units.
#include "union_fixture.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/common/frame_windows.h"
#include "app/files/app_temp_folder.h"
#include "app/files/joint_files.h"
#include "app/host/module_messages.h"
#include "app/joint/joint_path_state.h"
#include "geometry/cut_point.h"
#include "geometry/path_set.h"
#include "geometry/template_view.h"
#include "model3d/scene_model.h"
#include "model3d/scene_part.h"
#include "modules/assembly/union.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/shell_driving.h"
#include "print/print_layout.h"

namespace {

class UnionNewJoint : public UnionTest {
protected:
    void SetUp() override
    {
        UnionTest::SetUp();
        a = newBranch();
        b = newBranch();
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        a->setName("A", 0);
        b->setName("B", 0);
        b->paramS("BranchOD", "2", 0);
        u = newUnion();
        ASSERT_NE(u, nullptr);
        choose(u, UNION_ID_JOINT, "A");
        choose(u, UNION_ID_COMPONENT, "header");
        click(u, UNION_IDC_ADD);
        choose(u, UNION_ID_JOINT + 1, "B");
        u->paramS("Displacement_1", "3", 0);
        u->paramS("Rotation_1", "180", 0);
        tubrix_test::advance(1000);
        tubrix_test::pump();
    }
    // Closes a joint the union names, agreeing to close it.
    static void closeNamed(JointWindow* j)
    {
        tubrix_test::ModalScript script;
        script.answer("MessageBox", IDYES, "Please confirm delete").answer("MessageBox", IDNO, "Warning: Settings have changed");
        SendMessage(j->hwndChild, WM_CLOSE, 0, 0);
        tubrix_test::pump();
    }
    int viewsOf(JointWindow* source, int row = -1)
    {
        const PathSet::ViewList& list = row < 0 ? u->paths.viewGroup(0) : u->paths.rowViews(row, 0);
        int n = 0;
        for (TemplateView* v : list)
            n += v->pathSet == &source->paths;
        return n;
    }
    JointWindow* a = nullptr;
    JointWindow* b = nullptr;
    JointWindow* u = nullptr;
};

}  // namespace

TEST_F(UnionNewJoint, BothHolesOnTheHeaderTemplateAndItsReport)
{
    ASSERT_EQ(u->pathsFor(0, PS_DISP), 0);
    u->proc(u->hwndDialog, WM_USER_DECLAREPRINTPATHS, 0, PS_DISP);
    EXPECT_GT(viewsOf(a), 0);
    EXPECT_GT(viewsOf(b), 0);
    PrintLayout layout(u);
    u->proc(u->hwndDialog, WM_USER_GET_PRINTLABELS, 0, reinterpret_cast<LPARAM>(&layout));
    ASSERT_GE(layout.labels.size(), 8u);
    EXPECT_EQ(layout.labels[1], "Base Joint: A : header");
    EXPECT_EQ(layout.labels[2], "Diameter: 6 in");
    EXPECT_EQ(layout.labels[5], "B : header");
    EXPECT_EQ(layout.labels[6], " Displacement: 3 in");
    EXPECT_EQ(layout.labels[7], " Rotation: 180 deg");
    // The Print menu offers the union's one template.
    std::vector<std::string> items;
    for (const tubrix_test::ShownMenuItem& item : tubrix_test::openMenuBarPopup(frameWindow, 1))
        if (!item.popup)
            items.push_back(item.text + (item.enabled ? " enabled" : " greyed"));
    EXPECT_EQ(items, std::vector<std::string>{"union enabled"});
}

TEST_F(UnionNewJoint, AChangedJointRecomputesTheUnionAndAClosedOneLeaves)
{
    // The union's template tab in front: painting it gathers the lines.
    SendMessageA(u->hwndTabs, TCM_SETCURFOCUS, 1, 0);
    tubrix_test::pump();
    ASSERT_EQ(u->currentView(), 0);
    EXPECT_TRUE(u->isvalid(PS_DISP, CV_PRINTPATHS, 0));
    EXPECT_GT(viewsOf(b), 0);
    b->paramS("BranchOD", "3", 0);
    EXPECT_FALSE(u->isvalid(PS_DISP, CV_PRINTPATHS, 0));
    // After the change timers the union's tab is painted, gathering again.
    tubrix_test::advance(1000);
    tubrix_test::pump();
    tubrix_test::advance(1000);
    tubrix_test::pump();
    EXPECT_TRUE(u->isvalid(PS_DISP, CV_PRINTPATHS, 0));
    EXPECT_GT(viewsOf(b), 0);
    EXPECT_STREQ(u->getS("Joint_1"), "B");
    // B closes: its block goes.
    closeNamed(b);
    EXPECT_EQ(u->getI("JointCount"), 1);
}

TEST_F(UnionNewJoint, SavedAndOpenedAgainWithTheSameBlocks)
{
    AppTempFolder folder;
    const std::string path = folder / "union.kxj";
    ASSERT_EQ(write_joint_file(u, path.c_str(), 0), 0);
    JointWindow* opened = nullptr;
    ASSERT_EQ(open_docfile(path.c_str(), &opened, DOCFILE_NO_RECENT), DOCFILE_OPENED);
    ASSERT_NE(opened, nullptr);
    tubrix_test::advance(1000);
    tubrix_test::pump();
    EXPECT_EQ(opened->getI("JointCount"), 2);
    for (const char* name : {"Joint_0", "Joint_JN_0", "Joint_1", "Joint_JN_1", "Displacement_1", "Rotation_1",
                             "Orientation_1", "Simplify"})
        EXPECT_STREQ(opened->getS(name), u->getS(name)) << name;
    ASSERT_NE(control(opened, UNION_ID_JOINT + 1), nullptr);
    EXPECT_EQ(controlText(opened, UNION_ID_JOINT + 1), "B");
}

TEST_F(UnionNewJoint, TheWallBuilderGetsTheBaseSurfaceTrimmedByTheGatheredLines)
{
    ASSERT_EQ(u->pathsFor(0, PS_DISP), 0);
    u->proc(u->hwndDialog, WM_USER_DECLARERENDERPATHS, ALL_COMPONENTS, PS_DISP);
    // Holes reach the 3D part as moved render views of the block joints.
    EXPECT_GT(viewsOf(a, 0), 0);
    EXPECT_GT(viewsOf(b, 0), 0);
    for (TemplateView* v : u->paths.rowViews(0, 0))
        if (v->pathSet == &b->paths) {
            EXPECT_FLOAT_EQ(v->axialShift, 3.0f);
            EXPECT_NEAR(v->roll, 3.1415927f * 3.0f, 1e-4);
        }
    u->build3D(1, 0);
    ASSERT_EQ(u->scene.parts.size(), 1u);
    const ScenePart* part = u->scene.parts[0];
    EXPECT_EQ(part->meshIndex, 0);
    EXPECT_STREQ(part->units, "in");
    EXPECT_EQ(part->flag, 1);
}

TEST_F(UnionNewJoint, PointsGoThroughTheBaseInTheUnionsUnits)
{
    u->proc(u->hwndDialog, WM_USER_SETUNITS, 2023, 0);
    ASSERT_STREQ(u->getS("Units"), "mm");
    // A point of the 6 in header (76.2 mm radius) made in millimetres.
    const float angle = 0.6f;
    CutPoint p;
    union_do3dpoint(u, &p, 0, 76.2f, 50.8f, angle);
    EXPECT_NEAR(p.x, 76.2f * std::sin(angle), 1e-3);
    EXPECT_NEAR(p.y, 76.2f * std::cos(angle), 1e-3);
    EXPECT_NEAR(p.z, 50.8f, 1e-3);
    CutPoint flat;
    union_mappoint(u, &p, &flat, 0);
    EXPECT_NEAR(flat.x, 50.8f, 1e-3);
    EXPECT_NEAR(flat.y, 76.2f * angle, 1e-2);
    CutPoint back;
    union_mapto3d(u, &back, &flat, 0, 76.2f, 76.2f, 0);
    EXPECT_NEAR(back.x, p.x, 1e-2);
    EXPECT_NEAR(back.y, p.y, 1e-2);
    EXPECT_NEAR(back.z, p.z, 1e-2);
    // With the base closed the outputs are left as they were.
    closeNamed(a);
    CutPoint untouched;
    untouched.x = 7.0f;
    union_do3dpoint(u, &untouched, 0, 76.2f, 50.8f, angle);
    union_mappoint(u, &p, &untouched, 0);
    EXPECT_FLOAT_EQ(untouched.x, 7.0f);
    EXPECT_EQ(u->componentType(0), 0);
}

// A reinforcing pad as a user makes it: File > New Joint > Reinforcing Pad,
// the dialog's controls changed, the pad's template after the change timer,
// the joint closed, and saved and opened again.
#include "repad_fixture.h"
#include "support/dialog_layout_check.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <string>

#include "app/files/app_temp_folder.h"
#include "app/files/joint_files.h"
#include "app/host/module_messages.h"
#include "platform/testing/combo_driving.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/shell_driving.h"
#include "support/joint_driving.h"

namespace {

constexpr UINT NEW_REPAD_COMMAND = 2100 + REPAD_MODULE_INDEX;

using RepadNewJoint = RepadTest;

}  // namespace

TEST_F(RepadNewJoint, MenuOpensAPadWhoseDialogFeedsItsHiddenJoint)
{
    tubrix_test::openMenuBarPopup(frameWindow, 0);
    bool offered = false;
    for (const tubrix_test::ShownMenuItem& item : tubrix_test::openSubmenu(frameWindow, 0))
        offered |= item.text == "&Reinforcing Pad" && item.id == NEW_REPAD_COMMAND && item.enabled;
    ASSERT_TRUE(offered);
    ASSERT_TRUE(tubrix_test::chooseShownItem(frameWindow, NEW_REPAD_COMMAND));
    tubrix_test::pump();
    // The pad and, behind it, its hidden joint; no window of the hidden one shows.
    ASSERT_EQ(joints.size(), 2u);
    JointWindow* p = joints[0];
    JointWindow* h = joints[1];
    EXPECT_STREQ(p->moduleClass(), "repad");
    EXPECT_STREQ(h->getS("JointName"), "$$$repad$$$982369231");
    EXPECT_EQ(h->hostJoint, p);
    EXPECT_FALSE(IsWindowVisible(h->hwndChild));
    tubrix_test::advance(1000);
    tubrix_test::pump();
    ASSERT_EQ(joints.size(), 2u);

    // One template tab, "pad": the pad on the header ("-") has none.
    ASSERT_NE(p->hwndTabs, nullptr);
    EXPECT_EQ(SendMessageA(p->hwndTabs, TCM_GETITEMCOUNT, 0, 0), 3);
    char tab[64] = {};
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = tab;
    item.cchTextMax = sizeof tab;
    SendMessageA(p->hwndTabs, TCM_GETITEMA, 1, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(tab, "pad");

    // The dialog shows the defaults, the rows of the shape and the material's explanation.
    EXPECT_EQ(controlText(p, REPAD_IDC_NAME), "Reinforcing Pad Joint");
    EXPECT_EQ(controlText(p, REPAD_IDC_HEADER_OD), "6");
    EXPECT_EQ(controlText(p, REPAD_IDC_BRANCH_OD), "4");
    EXPECT_EQ(controlText(p, REPAD_IDC_THICKNESS), ".5");
    EXPECT_EQ(controlText(p, REPAD_IDC_THETA), "45");
    EXPECT_EQ(controlText(p, REPAD_IDC_SHAPE), "Rectangle");
    EXPECT_EQ(controlText(p, REPAD_IDC_MATERIAL), "Flat");
    EXPECT_EQ(controlText(p, REPAD_IDC_BEVEL), "Bevel Cut");
    EXPECT_EQ(controlText(p, REPAD_IDC_MATERIAL_TEXT), "Template lays on flat material before it is bent to shape.");
    for (int id : {REPAD_IDC_HEADER_OD_UNITS, REPAD_IDC_LENGTH_B_UNITS, REPAD_IDC_RADIUS_UNITS})
        EXPECT_EQ(controlText(p, id), "in");
    EXPECT_EQ(comboCount(p, REPAD_IDC_HEADER_OD), 32);
    EXPECT_EQ(comboCount(p, REPAD_IDC_BRANCH_OD), 0);
    EXPECT_EQ(SendMessageA(control(p, REPAD_IDC_HEADER_OD), CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(comboEntry(p, REPAD_IDC_MATERIAL, 1), "Header Diam");
    EXPECT_EQ(comboEntry(p, REPAD_IDC_SHAPE, 2), "Flow");
    EXPECT_TRUE(IsWindowVisible(control(p, REPAD_IDC_RADIUS)));
    EXPECT_STREQ(h->getS("MainOD"), "7");
    EXPECT_STREQ(h->getS("BranchThick"), "0.2");

    // The sizes, angle, offset, thickness, width, lengths and radius from the dialog.
    HWND header = control(p, REPAD_IDC_HEADER_OD);
    const LRESULT size = SendMessageA(header, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>("NPS 8\""));
    ASSERT_GE(size, 0);
    tubrix_test::chooseComboEntry(header, static_cast<int>(size));
    EXPECT_FLOAT_EQ(p->getF("HeaderOD"), 8.625f);
    tubrix_test::focus(control(p, REPAD_IDC_BRANCH_OD));
    SetWindowTextA(control(p, REPAD_IDC_BRANCH_OD), "");
    tubrix_test::typeText("4.5");
    typeInto(control(p, REPAD_IDC_THETA), "90");
    typeInto(control(p, REPAD_IDC_OFFSET), "0.5");
    typeInto(control(p, REPAD_IDC_THICKNESS), "0.375");
    typeInto(control(p, REPAD_IDC_WIDTH), "1.5");
    typeInto(control(p, REPAD_IDC_LENGTH_A), "2");
    typeInto(control(p, REPAD_IDC_LENGTH_B), "0.5");
    typeInto(control(p, REPAD_IDC_RADIUS), "0.75");
    for (auto [name, value] : {std::pair<const char*, const char*>{"BranchOD", "4.5"}, {"Theta", "90"},
                               {"Offset", "0.5"}, {"MainThick", "0.375"}, {"Width", "1.5"}, {"LengthA", "2"},
                               {"LengthB", "0.5"}, {"Radius", "0.75"}})
        EXPECT_STREQ(p->getS(name), value) << name;
    // The hidden joint follows at once.
    EXPECT_STREQ(h->getS("MainOD"), "9.375");
    EXPECT_STREQ(h->getS("MainThick"), "0.375");
    EXPECT_STREQ(h->getS("BranchOD"), "4.5");
    EXPECT_STREQ(h->getS("BranchThick"), "0.225");
    EXPECT_STREQ(h->getS("Theta"), "90");
    EXPECT_STREQ(h->getS("Offset"), "0.5");

    // Shape, material and bevel from their lists.
    tubrix_test::chooseComboEntry(control(p, REPAD_IDC_SHAPE), 2);
    EXPECT_STREQ(p->getS("Shape"), "flow");
    EXPECT_FALSE(IsWindowVisible(control(p, REPAD_IDC_RADIUS)));
    EXPECT_TRUE(IsWindowVisible(control(p, REPAD_IDC_LENGTH_A)));
    tubrix_test::chooseComboEntry(control(p, REPAD_IDC_MATERIAL), 2);
    EXPECT_STREQ(p->getS("Material"), "pad");
    EXPECT_EQ(controlText(p, REPAD_IDC_MATERIAL_TEXT), "Template wraps around pre-bent material.");
    tubrix_test::chooseComboEntry(control(p, REPAD_IDC_BEVEL), 1);
    EXPECT_STREQ(p->getS("PrimaryBevel"), "perpcut");
    // Closed, each list shows its choice, not covered by the label beside it.
    for (int id : {REPAD_IDC_SHAPE, REPAD_IDC_MATERIAL, REPAD_IDC_BEVEL})
        EXPECT_EQ(controlText(p, id), comboEntry(p, id, id == REPAD_IDC_BEVEL ? 1 : 2)) << id;
    EXPECT_EQ(dialogLayoutFaults(p->hwndDialog), std::vector<std::string>{});

    // 450 ms after the last change the pad's lines are dropped and the tab
    // pulls the hole and outline of the new values.
    ASSERT_EQ(p->pathsFor(0, PS_DISP), 0);
    tubrix_test::advance(449);
    EXPECT_TRUE(p->isvalid(PS_DISP, CV_TEMPLATEPATHS, 0));
    tubrix_test::advance(1);
    tubrix_test::pump();
    EXPECT_FALSE(p->isvalid(PS_DISP, CV_TEMPLATEPATHS, 0));
    ASSERT_EQ(p->pathsFor(0, PS_DISP), 0);
    const double ro = 8.625 / 2 + 0.375, rb = 2.25;
    double maxX = -1e9, minX = 1e9;
    for (const CutPoint* q : templateLine(p, 0, 1, 0)->points) {
        maxX = std::max(maxX, static_cast<double>(q->x));
        minX = std::min(minX, static_cast<double>(q->x));
    }
    // The branch stands 0.5 aside; along the header the flow ends at the lengths.
    EXPECT_NEAR(maxX, rb + 2, 0.05);
    EXPECT_NEAR(minX, -rb - 0.5, 0.05);
    const CutPath* hole = templateLine(p, 0, 0, 2);
    ASSERT_GT(hole->count(), 20);
    // The outside hole line: the header point at angle y / ro, 0.5 from the
    // branch's axis across, lies rb from it.
    for (const CutPoint* q : templateLine(p, 1, 0, 0)->points) {
        const double across = ro * std::sin(q->y / ro) - 0.5;
        EXPECT_NEAR(q->x * q->x + across * across, rb * rb, 0.05);
    }

    // Closing the pad (its changes not saved) removes both entries.
    {
        tubrix_test::ModalScript script;
        script.answer("MessageBox", IDNO, "Warning: Settings have changed");
        SendMessageA(p->hwndChild, WM_CLOSE, 0, 0);
        tubrix_test::pump();
    }
    EXPECT_TRUE(joints.empty());
}

TEST_F(RepadNewJoint, SavedAndOpenedAgainThePadMakesAHiddenJointOfItsOwn)
{
    JointWindow* p = pad();
    ASSERT_NE(p, nullptr);
    set(p, "Shape", "constant");
    set(p, "Material", "header");
    set(p, "Width", "0.75");
    set(p, "Theta", "60");
    AppTempFolder folder;
    const std::string path = folder / "pad.kxj";
    ASSERT_EQ(write_joint_file(p, path.c_str(), 0), 0);
    const std::string text = fileText(path);
    for (const char* element : {"<joint class=\"repad\" version=\"1.0\">", "<Shape>constant</Shape>",
                                "<Material>header</Material>", "<Width>0.75</Width>", "<MainThick>.5</MainThick>"})
        EXPECT_NE(text.find(element), std::string::npos) << element;
    EXPECT_EQ(text.find("OtherJoint"), std::string::npos);
    EXPECT_EQ(text.find("$$$repad$$$"), std::string::npos);

    JointWindow* opened = nullptr;
    ASSERT_EQ(open_docfile(path.c_str(), &opened, DOCFILE_NO_RECENT), DOCFILE_OPENED);
    // The pad is the joint opened, not the hidden joint it made behind it.
    ASSERT_EQ(opened, joints[2]);
    tubrix_test::advance(1000);
    tubrix_test::pump();
    ASSERT_EQ(joints.size(), 4u);
    JointWindow* mine = hidden(opened);
    ASSERT_NE(mine, nullptr);
    EXPECT_NE(mine, hidden(p));
    EXPECT_STREQ(opened->getS("OtherJoint"), "$$$repad$$$982369231 [1]");

    ASSERT_EQ(p->pathsFor(0, PS_DISP), 0);
    ASSERT_EQ(opened->pathsFor(0, PS_DISP), 0);
    for (const std::array<int, 2>& l : {std::array<int, 2>{0, 0}, {1, 0}}) {
        const CutPath* a = templateLine(p, 0, l[0], l[1]);
        const CutPath* b = templateLine(opened, 0, l[0], l[1]);
        ASSERT_GT(a->count(), 20);
        ASSERT_EQ(a->count(), b->count());
        for (int i = 0; i < a->count(); ++i) {
            EXPECT_EQ(a->points[static_cast<size_t>(i)]->x, b->points[static_cast<size_t>(i)]->x);
            EXPECT_EQ(a->points[static_cast<size_t>(i)]->y, b->points[static_cast<size_t>(i)]->y);
        }
    }
}

// The branch plate class's dialog written in memory for each plate type,
// and its re-creation when the plate type is chosen: the new dialog, the
// template tabs of the new components, everything computed dropped.
#include "branchplate_fixture.h"

#include <memory>

#include "app/host/module_messages.h"
#include "app/joint/joint_path_state.h"

namespace {

// Handles nothing, so the controls keep exactly what the template in memory gave them and no joint
// is needed behind the dialog.
INT_PTR quietProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

using BranchPlateDialog = BranchPlateTest;

}  // namespace

// The template is checked first as bytes (size, guard, item count) and then as a live dialog,
// where controls are looked up by id and two of them are measured against the grid.
TEST_F(BranchPlateDialog, EachPlateTypesTemplateHoldsItsRowsWhereTheGridPutsThem)
{
    struct Case {
        int n;
        int items;
        // The values stand for rows 14, 15, 10 and 12: 210 / 15 = 14 for type 0, for example. A
        // row added to a type moves this and the item count together.
        int constructionTop;  // M: the row after the last, times 15
        std::vector<int> present, absent;
    };
    const Case cases[] = {
        {0, 48, 210, {1001, 1002, 1050, 1051, 1235}, {1048, 1049, 1052}},
        {1, 51, 225, {1001, 1002, 1049, 1050, 1051, 1233}, {1048, 1052}},
        {2, 36, 150, {1044, 1047, 1230}, {1001, 1002, 1048, 1049, 1050, 1051, 1052}},
        {3, 42, 180, {1048, 1052, 1231, 1232}, {1001, 1002, 1049, 1050, 1051}},
    };
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 900, nullptr, nullptr, nullptr, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        // Without a buffer the call only reports the size needed; the second call writes the
        // template and must report the same size.
        const int size = branch_getdlg(nullptr, "branchplate", 0, c.n);
        ASSERT_GT(size, 0);
        std::unique_ptr<unsigned char[]> bytes(new unsigned char[static_cast<size_t>(size) + 16]());
        // The 16 spare bytes keep this index inside the allocation. A writer running past the
        // reported size by one byte would overwrite the marker, unless it happened to write the
        // same value.
        bytes[static_cast<size_t>(size)] = 0xAB;  // a guard past the end
        EXPECT_EQ(branch_getdlg(bytes.get(), "branchplate", 0, c.n), size);
        EXPECT_EQ(bytes[static_cast<size_t>(size)], 0xAB);
        WORD count = 0;
        // The item count is the 16-bit field at offset 8 of a DLGTEMPLATE, after the two 32-bit
        // style fields. Copying it avoids reading the byte buffer through another type.
        std::memcpy(&count, bytes.get() + 8, sizeof count);
        EXPECT_EQ(count, c.items);

        HWND dialog = CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(bytes.get()), parent,
                                                 &quietProc, 0, static_cast<std::size_t>(size));
        ASSERT_NE(dialog, nullptr);
        for (int id : {1025, 1043, 1000, 1026, 1004, 1030, 1027, 1028, 1042})
            EXPECT_NE(GetDlgItem(dialog, id), nullptr) << id;
        for (int id : c.present)
            EXPECT_NE(GetDlgItem(dialog, id), nullptr) << id;
        for (int id : c.absent)
            EXPECT_EQ(GetDlgItem(dialog, id), nullptr) << id;
        // The plate bevel combo stands at M + 95, the angle's edit on its grid row.
        auto placed = [&](int id) {
            // The window's corner is in screen pixels and is turned into the dialog's client
            // pixels, the space in which MapDialogRect gives its result.
            RECT r{};
            GetWindowRect(GetDlgItem(dialog, id), &r);
            POINT corner{r.left, r.top};
            ScreenToClient(dialog, &corner);
            return corner;
        };
        const int k0 = c.n <= 1 ? 6 : 4;
        // The rectangle is used as two separate points: left and top for control 1042, right and
        // bottom for control 1004. For type 0 they are (10, 210 + 95 = 305) and (65, 15 * 6 + 3 =
        // 93) in dialog units; types 2 and 3 have the angle on row 4, at 63.
        RECT expected{10, c.constructionTop + 95, 65, 15 * k0 + 3};
        MapDialogRect(dialog, &expected);
        EXPECT_EQ(placed(1042).x, expected.left);
        EXPECT_EQ(placed(1042).y, expected.top);
        EXPECT_EQ(placed(1004).x, expected.right);
        EXPECT_EQ(placed(1004).y, expected.bottom);
        char text[16] = {};
        GetDlgItemTextA(dialog, 1004, text, sizeof text);
        // No code fills the edit in this test, so the 90 must come from the template itself.
        EXPECT_STREQ(text, "90");
        // The plate type combo takes typed text; the bevel combos are lists.
        EXPECT_EQ(GetWindowLongA(GetDlgItem(dialog, 1043), GWL_STYLE) & 0x3, CBS_DROPDOWN);
        // The mask needs both bits: CBS_DROPDOWN is 2 and CBS_DROPDOWNLIST is 3, which differ only
        // in the lowest one.
        EXPECT_EQ(GetWindowLongA(GetDlgItem(dialog, 1042), GWL_STYLE) & 0x3, CBS_DROPDOWNLIST);
        DestroyWindow(dialog);
    }
    DestroyWindow(parent);
}

// Walks through the types in the order single bent, three straight, two straight, split bent, so
// that rows and tabs have to disappear as well as appear.
TEST_F(BranchPlateDialog, ChoosingAPlateTypeRemakesTheDialogAndTheTemplateTabs)
{
    JointWindow* j = plate();
    ASSERT_NE(j, nullptr);
    EXPECT_STREQ(j->moduleClass(), "branchplate");
    // Started with the split bent layout, re-made for the stored single bent type.
    EXPECT_EQ(GetDlgItem(j->hwndDialog, BRANCH_IDC_FORM_PAD), nullptr);
    EXPECT_NE(GetDlgItem(j->hwndDialog, BRANCH_IDC_FORM_FLAT_A), nullptr);
    EXPECT_EQ(tabTexts(j), (std::vector<std::string>{"prompt", "header", "branch", "plate", "form", "3D"}));
    // The dialog shows the joint's values and lists.
    EXPECT_EQ(controlText(j, BRANCH_IDC_NAME), "Branch Plate Joint");
    EXPECT_EQ(controlText(j, BRANCH_IDC_PLATE_THICK), ".25");
    EXPECT_EQ(controlText(j, BRANCH_IDC_PLATE_A), "2");
    EXPECT_EQ(controlText(j, BRANCH_IDC_PLATE_TYPE), "Single Bent");
    EXPECT_EQ(comboCount(j, BRANCH_IDC_PLATE_TYPE), 4);
    EXPECT_EQ(comboCount(j, BRANCH_IDC_PLATE_BEVEL), 2);
    EXPECT_EQ(comboEntry(j, BRANCH_IDC_PLATE_BEVEL, 1), "Perpendicular Cut");
    EXPECT_EQ(comboCount(j, BRANCH_IDC_PRIMARY_BEVEL), 3);  // never "No Cut"
    EXPECT_EQ(controlText(j, 1230), "in");  // a plate row's units label

    // Paths of both sets are made and confirmed valid before the type changes. Without this the
    // later checks for invalid paths would pass even if nothing had been dropped.
    ASSERT_EQ(j->pathsFor(0, PS_DISP), 0);
    ASSERT_EQ(j->pathsFor(0, PS_PRINT), 0);
    ASSERT_TRUE(j->isvalid(PS_DISP, CV_TEMPLATEPATHS, 0));
    ASSERT_TRUE(j->isvalid(PS_PRINT, CV_TEMPLATEPATHS, 0));
    // The handle is kept because the joint's own field will name the new dialog after the choice.
    const HWND old = j->hwndDialog;
    // The helper also pumps the message queue, so the posted re-creation has finished when it
    // returns.
    choosePlateType(j, 3);
    EXPECT_STREQ(j->getS("PlateType"), "threestraight");
    // The old dialog, which handled the re-creation, is gone; the new one has
    // the three straight rows and no branch sizes.
    EXPECT_FALSE(IsWindow(old));
    ASSERT_TRUE(IsWindow(j->hwndDialog));
    // The new dialog must hang under the same child window as the joint's other parts, not merely
    // exist.
    EXPECT_EQ(GetParent(j->hwndDialog), j->hwndChild);
    EXPECT_EQ(GetDlgItem(j->hwndDialog, BRANCH_IDC_BRANCH_OD), nullptr);
    EXPECT_EQ(GetDlgItem(j->hwndDialog, BRANCH_IDC_FORM_FLAT_A), nullptr);
    EXPECT_NE(GetDlgItem(j->hwndDialog, BRANCH_IDC_POST_DIAM), nullptr);
    EXPECT_NE(GetDlgItem(j->hwndDialog, BRANCH_IDC_SADDLE_GAP), nullptr);
    EXPECT_EQ(controlText(j, BRANCH_IDC_POST_DIAM), "1");
    EXPECT_EQ(controlText(j, BRANCH_IDC_PLATE_TYPE), "Three Straight");
    EXPECT_EQ(tabTexts(j),
              (std::vector<std::string>{"prompt", "header", "branch", "plate A", "plate B", "saddle", "3D"}));
    EXPECT_FALSE(j->isvalid(PS_DISP, CV_TEMPLATEPATHS, 0));
    EXPECT_FALSE(j->isvalid(PS_PRINT, CV_TEMPLATEPATHS, 0));
    // The new dialog answers: a change there reaches the joint.
    SetDlgItemTextA(j->hwndDialog, BRANCH_IDC_SADDLE_GAP, "0.2");
    // Proves that the re-made dialog is wired to the joint: the text is read back from the
    // parameter, not from the control.
    notify(j, BRANCH_IDC_SADDLE_GAP, EN_CHANGE);
    EXPECT_STREQ(j->getS("SaddleGap"), "0.2");

    choosePlateType(j, 2);
    EXPECT_EQ(tabTexts(j), (std::vector<std::string>{"prompt", "header", "branch", "plate A", "plate B", "3D"}));
    choosePlateType(j, 1);
    // The pad control was absent for the single bent type; its return, with the two form tabs,
    // shows that the split bent layout can be reached from a straight one.
    EXPECT_NE(GetDlgItem(j->hwndDialog, BRANCH_IDC_FORM_PAD), nullptr);
    EXPECT_EQ(tabTexts(j), (std::vector<std::string>{"prompt", "header", "branch", "plate A", "form A", "plate B",
                                                     "form B", "3D"}));
}

TEST_F(BranchPlateDialog, TheStraightTypesBranchFollowsTheHeader)
{
    JointWindow* j = plate();
    ASSERT_NE(j, nullptr);
    HWND od = control(j, BRANCH_IDC_MAIN_OD);
    // The search starts at the top of the list and matches the beginning of an entry. A missing
    // size gives -1, which the next line catches before it could be used to clear the selection.
    const LRESULT size = SendMessageA(od, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("NPS 8\""));
    ASSERT_GE(size, 0);
    // Bent: the branch keeps its own size.
    SendMessageA(od, CB_SETCURSEL, static_cast<WPARAM>(size), 0);
    // CB_SETCURSEL sends no notification by itself, so the selection change is reported by hand.
    notify(j, BRANCH_IDC_MAIN_OD, CBN_SELCHANGE);
    EXPECT_FLOAT_EQ(j->getF("MainOD"), 8.625f);
    EXPECT_STREQ(j->getS("BranchOD"), "4");

    choosePlateType(j, 2);
    // Changing the type destroyed the old dialog and its controls, so the handle taken earlier can
    // no longer be used.
    od = control(j, BRANCH_IDC_MAIN_OD);
    const LRESULT ten = SendMessageA(od, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("NPS 10\""));
    ASSERT_GE(ten, 0);
    SendMessageA(od, CB_SETCURSEL, static_cast<WPARAM>(ten), 0);
    notify(j, BRANCH_IDC_MAIN_OD, CBN_SELCHANGE);
    // For a straight type the picked size goes to both pipes; 10.75 also replaces the 8.625 chosen
    // before, so an unchanged header cannot pass.
    EXPECT_FLOAT_EQ(j->getF("BranchOD"), j->getF("MainOD"));
    EXPECT_FLOAT_EQ(j->getF("MainOD"), 10.75f);
    SetWindowTextA(od, "7.5");
    // Typed text takes a different notification from a picked entry, and the branch must follow on
    // this path too.
    notify(j, BRANCH_IDC_MAIN_OD, CBN_EDITCHANGE);
    EXPECT_STREQ(j->getS("BranchOD"), "7.5");
    HWND wall = control(j, BRANCH_IDC_MAIN_WALL);
    SetWindowTextA(wall, "0.365");
    // The wall follows in the same way as the diameter, and is checked separately because it has a
    // control of its own.
    notify(j, BRANCH_IDC_MAIN_WALL, CBN_EDITCHANGE);
    EXPECT_STREQ(j->getS("MainThick"), "0.365");
    EXPECT_STREQ(j->getS("BranchThick"), "0.365");
}

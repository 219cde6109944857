// Node and mitered node joints as a user makes them: File > New Joint, the
// dialog's edits and the recompute after the change timer, branches added,
// deleted and moved with the dialog made again and the tabs following, the
// joint saved and opened again (also from a file with more pipes), and the
// joint shown in 3D, printed, reported and exported.
#include "support/module_fixture.h"
#include "support/joint_driving.h"
#include "support/dialog_layout_check.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "app/common/frame_windows.h"
#include "app/files/app_temp_folder.h"
#include "app/files/joint_files.h"
#include "app/host/module_messages.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/message_list.h"
#include "app/joint/open_joints.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "model3d/scene_part.h"
#include "modules/node/node.h"
#include "platform/testing/combo_driving.h"
#include "platform/testing/harness.h"
#include "platform/testing/shell_driving.h"
#include "platform/win.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/virtual_printer.h"
#include "print/dxf_export.h"
#include "print/page_metrics.h"
#include "print/page_selection.h"
#include "print/printer_records.h"
#include "support/current_printer.h"

namespace {

// Makes joints of two module classes through the application's own window and checks what the user
// would see and get from them. A test makes a joint, changes it through its controls,
// notifications or parameters, then advances time and pumps messages before reading results,
// because the recompute waits on a timer and the dialog is rebuilt only after the command has
// returned. Control ids are a base plus the pipe number, where pipe 0 is the header and branches
// start at 1. JointCount counts pipes, not components: the mitered class cuts its header into two,
// so it has one component more than it has pipes.
constexpr int MITERED_MODULE_INDEX = 12, NODE_MODULE_INDEX = 13;
constexpr double PI = 3.14159265358979;

using NodeNewJoint = ModuleTest;

// The branch end cut of a branch of radius r at theta on a header of radius R.
void expectBranchTemplate(JointWindow* joint, int c, double R, double r, double thetaDegrees)
{
    // The lines must be made before the path set is read, and a result of 0 means they were. The
    // assertion ends this helper only, not the test that called it.
    ASSERT_EQ(joint->pathsFor(c, PS_DISP), 0);
    const CutPath* t = joint->paths.templatePath(PS_DISP, c, 0, 0);
    // Guards the loop below, which would pass without checking anything on an empty template.
    ASSERT_GE(t->count(), 25);
    const double th = thetaDegrees * PI / 180;
    for (const CutPoint* p : t->points) {
        // The template is the branch surface laid flat, so y is arc length and y / r is the angle
        // round the branch in radians.
        const double a = p->y / r;
        // At angle a the point lies r sin a to the side of the header's axis, where the header's
        // surface is sqrt(R² - (r sin a)²) high; taking off r cos a cos th and dividing by sin th
        // gives the length along the branch. With R 2.5, r 1.5 and 90 degrees, x is 2.5 at a = 0
        // and 2 at a quarter turn. It needs r no larger than R, and an angle other than 0 or 180.
        const double x = (std::sqrt(R * R - std::pow(r * std::sin(a), 2)) - r * std::cos(a) * std::cos(th)) /
                         std::sin(th);
        // The tolerance is 0.05 mm expressed in inches, about 0.002.
        EXPECT_NEAR(p->x, x, 0.05 / 25.4) << "at " << a;
    }
}

std::vector<std::string> menuItems(HWND frame, int popup, UINT first)
{
    std::vector<std::string> items;
    // Submenus are left out, and the rest keep their menu order, so callers can compare whole
    // lists. An enabled item whose id lies below first is reported as greyed too, which makes a
    // command outside the expected range fail the comparison.
    for (const tubrix_test::ShownMenuItem& item : tubrix_test::openMenuBarPopup(frame, popup))
        if (!item.popup)
            items.push_back(item.text + (item.enabled && item.id >= first ? " enabled" : " greyed"));
    return items;
}

}  // namespace

TEST_F(NodeNewJoint, MenuOpensBothClassesWithTheirComponentsAsTabs)
{
    // Holds only the component tabs; the prompt and 3D tabs that surround them are allowed for in
    // the checks.
    struct Row {
        const char* text;
        int module;
        const char* cls;
        std::vector<std::string> tabs;
    };
    const Row rows[] = {
        {"&Node", NODE_MODULE_INDEX, "node", {"header", "branch 1"}},
        {"&Mitered Node", MITERED_MODULE_INDEX, "miterednode", {"header 1", "header 2", "branch 1"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.cls);
        // The command id of a module's menu item is 2100 plus its module index, so node opens with
        // 2113 and miterednode with 2112.
        JointWindow* joint = openFromMenu(frameWindow, r.text, static_cast<UINT>(2100 + r.module));
        ASSERT_NE(joint, nullptr);
        EXPECT_STREQ(joint->moduleClass(), r.cls);
        const std::vector<std::string> tabs = tabTexts(joint);
        // Stops the test on a wrong count, because the loop after it indexes tabs[i + 1], one past
        // the prompt tab.
        ASSERT_EQ(tabs.size(), r.tabs.size() + 2) << "prompt, templates, 3D";
        for (size_t i = 0; i < r.tabs.size(); ++i)
            EXPECT_EQ(tabs[i + 1], r.tabs[i]);
        EXPECT_EQ(controlText(joint, NODE_ID_OD), "5");
        EXPECT_EQ(controlText(joint, NODE_ID_ANGLE + 1), "45");
        EXPECT_NE(control(joint, NODE_IDC_ADD_BRANCH), nullptr);
        // A new joint has two pipes, 0 and 1, so no control block may exist for pipe 2.
        EXPECT_EQ(control(joint, NODE_ID_OD + 2), nullptr);
        // Runs over components rather than pipes: a new mitered node makes three sets of lines
        // from its two pipes.
        for (int c = 0; c < static_cast<int>(r.tabs.size()); ++c)
            EXPECT_EQ(joint->pathsFor(c, PS_DISP), 0) << c;
    }
}

TEST_F(NodeNewJoint, DialogEditsAreTakenAndTheLinesRemadeAfterTheChangeTimer)
{
    JointWindow* joint = newJoint(NODE_MODULE_INDEX);
    ASSERT_NE(joint, nullptr);
    typeInto(control(joint, NODE_ID_ANGLE + 1), "90");
    // The parameter changes with the typing itself; only the lines wait for the timer.
    EXPECT_STREQ(joint->getS("BranchAngle_1"), "90");
    HWND od = control(joint, NODE_ID_OD + 1);
    tubrix_test::focus(od);
    // The size box is a combo with an edit part, so its text is emptied first and the new value
    // then arrives as keystrokes.
    SetWindowTextA(od, "");
    tubrix_test::typeText("3");
    EXPECT_STREQ(joint->getS("OD_1"), "3");
    // Radii are half the outside diameters, 5 and 3. This call also makes the display lines valid
    // again, without which the validity check before the timer fires would prove nothing.
    expectBranchTemplate(joint, 1, 2.5, 1.5, 90);
    // The two steps of 449 and 1 bracket a delay of 450: the lines are still valid one unit before
    // it and dropped once it has passed.
    tubrix_test::advance(449);
    EXPECT_TRUE(joint->isvalid(PS_DISP, CV_TEMPLATEPATHS, 1));
    tubrix_test::advance(1);
    tubrix_test::pump();
    EXPECT_FALSE(joint->isvalid(PS_DISP, CV_TEMPLATEPATHS, 1));
    // Asking for the lines again remakes them from the same parameters, so the shape must not have
    // changed.
    expectBranchTemplate(joint, 1, 2.5, 1.5, 90);

    // The joint name is taken when its edit loses the focus; an emptied edit
    // gets the name back.
    typeInto(control(joint, NODE_IDC_NAME), "  Truss 4 ");
    tubrix_test::focus(control(joint, NODE_ID_OD));
    // Leading and trailing blanks are trimmed from the stored name, and the edit then shows the
    // trimmed text as well.
    EXPECT_STREQ(joint->getS("JointName"), "Truss 4");
    EXPECT_EQ(controlText(joint, NODE_IDC_NAME), "Truss 4");
    SetWindowTextA(control(joint, NODE_IDC_NAME), "");
    // The edit has to gain the focus before it can lose it, and losing it is what makes the dialog
    // look at the emptied text.
    tubrix_test::focus(control(joint, NODE_IDC_NAME));
    tubrix_test::focus(control(joint, NODE_ID_OD));
    EXPECT_EQ(controlText(joint, NODE_IDC_NAME), "Truss 4");

    // A listed size fills the pipe's wall list; a typed one empties it.
    const LRESULT size = SendMessageA(od, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>("NPS 4\""));
    ASSERT_GE(size, 0);
    tubrix_test::chooseComboEntry(od, static_cast<int>(size));
    // Choosing the list entry stores the pipe's real outside diameter, 4.5 for NPS 4, not the
    // nominal 4.
    EXPECT_FLOAT_EQ(joint->getF("OD_1"), 4.5f);
    EXPECT_GT(comboCount(joint, NODE_ID_WALL + 1), 0);
    tubrix_test::focus(od);
    SetWindowTextA(od, "");
    tubrix_test::typeText("4.25");
    EXPECT_STREQ(joint->getS("OD_1"), "4.25");
    EXPECT_EQ(comboCount(joint, NODE_ID_WALL + 1), 0);

    // Aligned branch ends cut every hole: "No Cut" turns into "Bevel Cut" and leaves the list.
    HWND hole = control(joint, NODE_IDC_PRIMARY);
    // The entry is looked up by the text the module itself displays for the stored value, so the
    // test doesn't depend on the wording.
    const std::string noCut = node_display_text(NODE_IDC_PRIMARY, "none");
    const LRESULT none = SendMessageA(hole, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(noCut.c_str()));
    ASSERT_GE(none, 0);
    tubrix_test::chooseComboEntry(hole, static_cast<int>(none));
    // Sets the starting point: with the hole cut stored as none, the bevelcut found later can only
    // come from choosing the aligned ends.
    ASSERT_STREQ(joint->getS("PrimaryBevel"), "none");
    HWND ends = control(joint, NODE_IDC_THROUGH);
    const std::string aligned = node_display_text(NODE_IDC_THROUGH, "aligned");
    const LRESULT row = SendMessageA(ends, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(aligned.c_str()));
    ASSERT_GE(row, 0);
    tubrix_test::chooseComboEntry(ends, static_cast<int>(row));
    EXPECT_STREQ(joint->getS("ThroughSurface"), "aligned");
    EXPECT_STREQ(joint->getS("PrimaryBevel"), "bevelcut");
    EXPECT_EQ(controlText(joint, NODE_IDC_PRIMARY), node_display_text(NODE_IDC_PRIMARY, "bevelcut"));
    EXPECT_EQ(SendMessageA(hole, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(noCut.c_str())),
              CB_ERR);
}

TEST_F(NodeNewJoint, BranchesAddedDeletedAndMovedRemakeTheDialogAndTheTabs)
{
    JointWindow* joint = newJoint(NODE_MODULE_INDEX);
    ASSERT_NE(joint, nullptr);
    // Gives branch 1 an angle of its own. With 60, 90 and 120 on the three branches, the angles
    // alone show which branch ended up where.
    typeInto(control(joint, NODE_ID_ANGLE + 1), "60");

    // Add Branch: a dialog with one block more, the new tab before "3D".
    notify(joint, NODE_IDC_ADD_BRANCH, BN_CLICKED);
    // Until messages are pumped the old dialog is still there, so handles and controls must be
    // fetched again after the pump.
    EXPECT_EQ(control(joint, NODE_ID_OD + 2), nullptr) << "made again only after the command";
    tubrix_test::pump();
    EXPECT_EQ(joint->getI("JointCount"), 3);
    ASSERT_NE(control(joint, NODE_ID_OD + 2), nullptr);
    // Without Shift the new branch takes the size of the last one, 4, but stands at 90 degrees
    // instead of copying its 60.
    EXPECT_EQ(controlText(joint, NODE_ID_OD + 2), "4");
    EXPECT_EQ(controlText(joint, NODE_ID_ANGLE + 2), "90");
    EXPECT_EQ(tabTexts(joint), (std::vector<std::string>{"prompt", "header", "branch 1", "branch 2", "3D"}));

    // With Shift held the placement is copied too.
    tubrix_test::setKeyState(VK_SHIFT, true);
    notify(joint, NODE_IDC_ADD_BRANCH, BN_CLICKED);
    // The key state is released at once so that it can't affect a later command.
    tubrix_test::setKeyState(VK_SHIFT, false);
    tubrix_test::pump();
    ASSERT_EQ(joint->getI("JointCount"), 4);
    EXPECT_EQ(controlText(joint, NODE_ID_ANGLE + 3), "90");
    typeInto(control(joint, NODE_ID_ANGLE + 3), "120");

    // Branch 3 moves up in place of branch 2.
    notify(joint, NODE_ID_UP + 3, BN_CLICKED);
    tubrix_test::pump();
    // Moving up swaps the two neighbours: the angles go from 60, 90, 120 to 60, 120, 90.
    EXPECT_STREQ(joint->getS("BranchAngle_2"), "120");
    EXPECT_STREQ(joint->getS("BranchAngle_3"), "90");
    EXPECT_EQ(controlText(joint, NODE_ID_ANGLE + 2), "120");

    // Deleting branch 1 moves the others down, and the last tab goes.
    notify(joint, NODE_ID_DELETE + 1, BN_CLICKED);
    tubrix_test::pump();
    EXPECT_EQ(joint->getI("JointCount"), 3);
    // With the first branch gone the angles are 120 and 90, renumbered from 1. The record of the
    // highest pipe number, 3, is removed along with its controls.
    EXPECT_STREQ(joint->getS("BranchAngle_1"), "120");
    EXPECT_EQ(joint->param("OD_3"), nullptr);
    EXPECT_EQ(control(joint, NODE_ID_OD + 3), nullptr);
    EXPECT_EQ(tabTexts(joint), (std::vector<std::string>{"prompt", "header", "branch 1", "branch 2", "3D"}));

    // Ids of no branch change nothing.
    notify(joint, NODE_ID_DELETE + 999, BN_CLICKED);
    // Branch 2 is now the last one, so there is no branch below for it to change places with.
    notify(joint, NODE_ID_DOWN + 2, BN_CLICKED);
    tubrix_test::pump();
    EXPECT_EQ(joint->getI("JointCount"), 3);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(joint->pathsFor(c, PS_DISP), 0) << c;
}

TEST_F(NodeNewJoint, SavedJointsComeBackAndAFileMayHoldMorePipes)
{
    JointWindow* joint = newJoint(MITERED_MODULE_INDEX);
    ASSERT_NE(joint, nullptr);
    joint->paramS("MiterAngle", "150", 0);
    joint->paramS("BranchAngle_1", "75", 0);
    joint->paramS("SecondaryBevel", "perpcut", 0);

    AppTempFolder folder;
    const std::string path = folder / "node.kxj";
    ASSERT_EQ(write_joint_file(joint, path.c_str(), 0), 0);
    // The saved text is kept, since the larger file further down is made by editing it.
    std::string text = fileText(path);
    for (const char* element : {"<joint class=\"miterednode\" version=\"1.0\">", "<MiterAngle>150</MiterAngle>",
                                "<BranchAngle_1>75</BranchAngle_1>", "<JointCount>2</JointCount>"})
        EXPECT_NE(text.find(element), std::string::npos) << element;

    JointWindow* opened = nullptr;
    ASSERT_EQ(open_docfile(path.c_str(), &opened, DOCFILE_NO_RECENT), DOCFILE_OPENED);
    ASSERT_NE(opened, nullptr);
    // Lets the timers started by opening run out, so that the comparison sees the settled joint.
    tubrix_test::advance(1000);
    tubrix_test::pump();
    // The first joint is still open and serves as the reference for both the edited values and the
    // defaults.
    for (const char* name : {"MiterAngle", "BranchAngle_1", "OD_1", "SecondaryBevel", "JointCount"})
        EXPECT_STREQ(opened->getS(name), joint->getS(name)) << name;

    // A file of four pipes: the records of pipes 2 and 3 are made from their
    // families, and the dialog and tabs follow.
    const std::string more = "<JointCount>4</JointCount><OD_2>3</OD_2><Wall_2>0.25</Wall_2>"
                             "<BranchAngle_2>120</BranchAngle_2><Displacement_2>0</Displacement_2>"
                             "<Offset_2>0</Offset_2><Rotation_2>0</Rotation_2><OD_3>2</OD_3>"
                             "<Wall_3>0.2</Wall_3><BranchAngle_3>90</BranchAngle_3>"
                             "<Displacement_3>-3</Displacement_3><Offset_3>0</Offset_3><Rotation_3>90</Rotation_3>";
    const size_t count = text.find("<JointCount>2</JointCount>");
    // Without a match, replace would be given npos as its position and throw.
    ASSERT_NE(count, std::string::npos);
    text.replace(count, std::string("<JointCount>2</JointCount>").size(), more);
    const std::string bigger = folder / "node4.kxj";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is opened as a joint.
    std::ofstream(bigger) << text;
    JointWindow* four = nullptr;
    ASSERT_EQ(open_docfile(bigger.c_str(), &four, DOCFILE_NO_RECENT), DOCFILE_OPENED);
    ASSERT_NE(four, nullptr);
    tubrix_test::advance(1000);
    tubrix_test::pump();
    EXPECT_EQ(four->getI("JointCount"), 4);
    EXPECT_STREQ(four->getS("Displacement_3"), "-3");
    // A record made while loading must be tied to its control just as one made by Add Branch is,
    // or edits in that block would not reach it.
    EXPECT_EQ(four->param("OD_3")->controlId, NODE_ID_OD + 3);
    EXPECT_EQ(controlText(four, NODE_ID_ANGLE + 3), "90");
    EXPECT_EQ(tabTexts(four),
              (std::vector<std::string>{"prompt", "header 1", "header 2", "branch 1", "branch 2", "branch 3", "3D"}));
}

TEST_F(NodeNewJoint, ShownPrintedReportedExportedAndBuiltIn3D)
{
    JointWindow* joint = newJoint(NODE_MODULE_INDEX);
    ASSERT_NE(joint, nullptr);
    notify(joint, NODE_IDC_ADD_BRANCH, BN_CLICKED);
    tubrix_test::pump();
    joint->paramS("BranchAngle_2", "135", 0);
    joint->paramS("Displacement_2", "-2", 0);
    // Well past the 450 that the change timer needs, so the parameter changes are taken up before
    // anything is shown.
    tubrix_test::advance(1000);
    tubrix_test::pump();

    const std::vector<std::string> names{"header", "branch 1", "branch 2"};
    // Each template tab draws its component.
    for (int c = 0; c < 3; ++c) {
        // TCM_SETCURFOCUS sends the parent the selection notifications that TCM_SETCURSEL leaves
        // out, so the view really changes. Component c is on tab c + 1, after the prompt.
        SendMessageA(joint->hwndTabs, TCM_SETCURFOCUS, static_cast<WPARAM>(c + 1), 0);
        tubrix_test::pump();
        ASSERT_EQ(joint->currentView(), c);
        EXPECT_FALSE(joint->paths.viewGroup(c).empty()) << names[static_cast<size_t>(c)];
    }
    // Print, Export DXF and Report offer every component.
    std::vector<std::string> offered;
    for (const std::string& n : names)
        offered.push_back(n + " enabled");
    EXPECT_EQ(menuItems(frameWindow, 1, 3100), offered);

    // The 3D model: the render views, then one tube per component (asked
    // as the 3D view asks once its lines are made).
    const int tabs = static_cast<int>(SendMessageA(joint->hwndTabs, TCM_GETITEMCOUNT, 0, 0));
    SendMessageA(joint->hwndTabs, TCM_SETCURFOCUS, static_cast<WPARAM>(tabs - 1), 0);
    tubrix_test::pump();
    ASSERT_EQ(joint->currentView(), VIEW_3D);
    ASSERT_EQ(joint->pathsFor(-1, PS_DISP), 0);
    // The render views are declared from lines that already exist, so this has to come after
    // pathsFor and before build3D.
    joint->proc(joint->hwndDialog, WM_USER_DECLARERENDERPATHS, ALL_COMPONENTS, PS_DISP);
    joint->build3D(1, 0);
    ASSERT_EQ(joint->scene.parts.size(), 3u);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(joint->scene.parts[static_cast<size_t>(c)]->meshIndex, c);
    EXPECT_FALSE(joint->paths.rowViews(0, 2).empty());

    // Each component exports as a DXF drawing with its label lines, its
    // print lines made and declared as the Print menu's commands make them.
    AppTempFolder folder;
    // Drops the print lines so that each component has to make its own in the loop. The order
    // there is make, declare, export.
    joint->invalidate(PS_PRINT, CV_ALL, -1);
    for (int c = 0; c < 3; ++c) {
        ASSERT_EQ(joint->pathsFor(c, PS_PRINT), 0) << c;
        joint->proc(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, static_cast<WPARAM>(c), PS_PRINT);
        const std::string file = folder / ("node-" + std::to_string(c) + ".dxf");
        ASSERT_EQ(dxfexport_savefile(joint, c, file.c_str()), DXF_EXPORT_WRITTEN) << c;
        const std::string text = fileText(file);
        EXPECT_NE(text.find("POLYLINE"), std::string::npos) << c;
        EXPECT_NE(text.find("Component: " + names[static_cast<size_t>(c)]), std::string::npos) << c;
    }
}

TEST_F(NodeNewJoint, EveryComponentPrintsAndReportsOnAVirtualPrinter)
{
    tubrix_platform::testing::PrinterScope printers({tubrix_platform::testing::letterPrinter("Virtual Letter")});
    // Has to follow the printer scope: the default printer is taken again only once the virtual
    // one is in place.
    tubrix_test::retakeDefaultPrinter();

    JointWindow* joint = newJoint(MITERED_MODULE_INDEX);
    ASSERT_NE(joint, nullptr);
    // The submenu is opened by position, so the position is found by text; -1 remains if there is
    // no such item.
    int reportMenu = -1;
    const auto items = tubrix_test::openMenuBarPopup(frameWindow, 1);
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].text == "&Report")
            reportMenu = static_cast<int>(i);
    ASSERT_GE(reportMenu, 0);

    const std::vector<std::string> names{"header 1", "header 2", "branch 1"};
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(names[static_cast<size_t>(c)]);
        const size_t before = printers.documentCount();
        {
            // The script must be in place before the menu item is chosen, because the modal dialog
            // holds up that call until something closes it.
            tubrix_test::ModalScript script;
            script.onDialog("IDD_DLG_PRINTSELECT", [](HWND dialog) {
                // Makes the dialog paint before it is clicked.
                UpdateWindow(dialog);
                tubrix_test::clickCenter(GetDlgItem(dialog, IDC_SELECT_PRINT));
            });
            tubrix_test::openMenuBarPopup(frameWindow, 1);
            // Print commands are numbered from 3100 and report commands from 3300, each plus the
            // component number.
            ASSERT_TRUE(tubrix_test::chooseShownItem(frameWindow, 3100 + static_cast<UINT>(c)));
            tubrix_test::pump();
        }
        {
            tubrix_test::ModalScript script;
            script.answer("PrintDlg", 1, "Print");
            tubrix_test::openMenuBarPopup(frameWindow, 1);
            tubrix_test::openSubmenu(frameWindow, reportMenu);
            ASSERT_TRUE(tubrix_test::chooseShownItem(frameWindow, 3300 + static_cast<UINT>(c)));
            tubrix_test::pump();
        }
        // Also guards the indexing below: the two documents made in this pass are at before and
        // before + 1.
        ASSERT_EQ(printers.documentCount(), before + 2) << "the template and the report";
        for (size_t d = before; d < before + 2; ++d) {
            const auto& doc = printers.document(d);
            EXPECT_TRUE(doc.ended);
            ASSERT_FALSE(doc.pages.empty());
            // The label may be on any page, so one matching text record anywhere in the document
            // is enough.
            bool named = false;
            for (const auto& page : doc.pages)
                for (const auto& r : page.records)
                    named |= r.op == tubrix_platform::DrawOp::Text &&
                             r.text == "Component: " + names[static_cast<size_t>(c)];
            EXPECT_TRUE(named) << "document " << d;
        }
    }
}

TEST_F(NodeNewJoint, ABranchWithABadWallIsListedAndGreyedWhileTheOthersStayOffered)
{
    JointWindow* joint = newJoint(NODE_MODULE_INDEX);
    ASSERT_NE(joint, nullptr);
    HWND wall = control(joint, NODE_ID_WALL + 1);
    tubrix_test::focus(wall);
    SetWindowTextA(wall, "");
    tubrix_test::typeText("2");  // half the branch OD 4
    EXPECT_STREQ(joint->getS("Wall_1"), "2");
    tubrix_test::advance(1000);
    tubrix_test::pump();

    // A nonzero result means that the lines could not be made. A wall of 2 on both sides uses up
    // the whole diameter of 4 and leaves no bore, while the header is still computed.
    EXPECT_NE(joint->pathsFor(1, PS_DISP), 0);
    EXPECT_EQ(joint->pathsFor(0, PS_DISP), 0);
    std::vector<std::string> texts;
    for (const Message& m : joint->messages.messages)
        texts.push_back(m.text);
    // Both messages are searched for in the whole list, so neither their order nor other entries
    // matter.
    for (const char* text : {"Branch1 pipe OD or wall thickness is not valid.", "Branch1 not drawn."})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    EXPECT_EQ(menuItems(frameWindow, 1, 3100), (std::vector<std::string>{"header enabled", "branch 1 greyed"}));
}

TEST_F(NodeNewJoint, UnitChangeRewritesTheShownLengthsAndEmptiesTheSizeLists)
{
    JointWindow* joint = newJoint(NODE_MODULE_INDEX);
    ASSERT_NE(joint, nullptr);
    joint->paramS("OD_0", "4.500", 0);
    joint->paramS("Displacement_0", "1", 0);  // no control shows it
    // paramS changes only the stored value here; the refresh brings it into the controls, which
    // the unit change is then checked against.
    joint->proc(joint->hwndDialog, WM_USER_REFRESHDLG, 0, 0);
    tubrix_test::pump();
    ASSERT_EQ(controlText(joint, NODE_ID_OD), "4.500");
    ASSERT_GT(comboCount(joint, NODE_ID_OD), 0);
    joint->proc(joint->hwndDialog, WM_USER_SETUNITS, 2023, 0);
    tubrix_test::pump();
    EXPECT_STREQ(joint->getS("Units"), "mm");
    // 4.500 times 25.4 is 114.30, written with two decimals in both the control and the parameter.
    EXPECT_EQ(controlText(joint, NODE_ID_OD), "114.30");
    EXPECT_STREQ(joint->getS("OD_0"), "114.30");
    // The conversion goes over the stored lengths, not just the visible controls: 1 becomes 25.40
    // although nothing shows it.
    EXPECT_STREQ(joint->getS("Displacement_0"), "25.40");
    EXPECT_EQ(controlText(joint, NODE_ID_OD + 1), "101.60");
    EXPECT_EQ(comboCount(joint, NODE_ID_OD), 0);
    EXPECT_EQ(comboCount(joint, NODE_ID_OD + 1), 0);
    EXPECT_EQ(controlText(joint, NODE_ID_UNITS), "mm");
}

// Every field of a branch block shows whole and takes what is typed into it;
// Add Branch clicked copies the last branch's sizes, and with Shift held its
// placement too.
TEST_F(NodeNewJoint, EveryBranchFieldShowsAndTakesTypedValues)
{
    for (int index : {NODE_MODULE_INDEX, MITERED_MODULE_INDEX}) {
        JointWindow* joint = newJoint(index);
        ASSERT_NE(joint, nullptr);
        SCOPED_TRACE(joint->moduleClass());
        tubrix_test::clickCenter(control(joint, NODE_IDC_ADD_BRANCH));
        tubrix_test::pump();
        ASSERT_EQ(joint->getI("JointCount"), 3);
        // The layout check returns a list of faults, so an empty list is the pass.
        EXPECT_EQ(dialogLayoutFaults(joint->hwndDialog), std::vector<std::string>{});
        // With two branches, the first is checked for a Down button and the second for an Up
        // button, the directions in which each has a neighbour.
        for (int id : {NODE_ID_DELETE + 1, NODE_ID_DOWN + 1, NODE_ID_DELETE + 2, NODE_ID_UP + 2, NODE_IDC_THROUGH,
                       NODE_IDC_PRIMARY, NODE_IDC_SECONDARY})
            EXPECT_TRUE(IsWindowVisible(control(joint, id))) << id;

        struct Field {
            int id;
            const char* param;
            const char* typed;
        };
        // Parameters keep the text exactly as typed, so .3 must come back as .3 and not as 0.3.
        const Field fields[] = {
            {NODE_ID_OD + 2, "OD_2", "3.5"},         {NODE_ID_WALL + 2, "Wall_2", ".3"},
            {NODE_ID_ANGLE + 2, "BranchAngle_2", "60"}, {NODE_ID_OFFSET + 2, "Offset_2", "1.25"},
            {NODE_ID_DISPLACEMENT + 2, "Displacement_2", "-2"}, {NODE_ID_ROTATION + 2, "Rotation_2", "30"},
        };
        for (const Field& f : fields) {
            HWND field = control(joint, f.id);
            ASSERT_TRUE(IsWindowVisible(field)) << f.param;
            tubrix_test::clickCenter(field);
            // Relies on the id order: the OD and wall combos are numbered from NODE_ID_OD up and
            // the plain edits below it. An edit has its text selected so that typing replaces it.
            if (f.id >= NODE_ID_OD)
                SetWindowTextA(field, "");  // a size list's own text
            else
                SendMessageA(field, EM_SETSEL, 0, -1);
            tubrix_test::typeText(f.typed);
            EXPECT_STREQ(joint->getS(f.param), f.typed) << f.param;
        }

        tubrix_test::clickCenter(control(joint, NODE_IDC_ADD_BRANCH));
        tubrix_test::pump();
        ASSERT_EQ(joint->getI("JointCount"), 4);
        EXPECT_STREQ(joint->getS("OD_3"), "3.5");
        EXPECT_STREQ(joint->getS("Wall_3"), ".3");
        // The placement typed into branch 2, 60 degrees and an offset of 1.25, is not carried
        // over; only its OD and wall are.
        EXPECT_FLOAT_EQ(joint->getF("BranchAngle_3"), 90.0f);
        EXPECT_FLOAT_EQ(joint->getF("Offset_3"), 0.0f);

        // Values that differ from the defaults are needed here, since a copied 90 would look the
        // same as a fresh branch.
        typeInto(control(joint, NODE_ID_ANGLE + 3), "45");
        typeInto(control(joint, NODE_ID_ROTATION + 3), "15");
        tubrix_test::setKeyState(VK_SHIFT, true);
        tubrix_test::clickCenter(control(joint, NODE_IDC_ADD_BRANCH));
        tubrix_test::setKeyState(VK_SHIFT, false);
        tubrix_test::pump();
        ASSERT_EQ(joint->getI("JointCount"), 5);
        EXPECT_FLOAT_EQ(joint->getF("BranchAngle_4"), 45.0f);
        // Compared as numbers, so a copy that formats the text differently still counts as equal.
        for (const char* family : {"OD_", "Wall_", "BranchAngle_", "Offset_", "Displacement_", "Rotation_"})
            EXPECT_FLOAT_EQ(joint->getF((std::string(family) + "4").c_str()),
                            joint->getF((std::string(family) + "3").c_str()))
                << family;
        // Repeated with five pipes, because every added block makes the dialog longer.
        EXPECT_EQ(dialogLayoutFaults(joint->hwndDialog), std::vector<std::string>{});
    }
}

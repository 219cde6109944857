// The Print menu's commands in the running program: Export DXF of a miter
// read back by an independent reader in an inch and a millimetre joint, the
// refusals with their boxes, a file that cannot be written, a point range
// error, Printer Setup and Page Setup, and Ctrl+P on each kind of tab. Every
// way out leaves "DOINGPRINTNOW" at "0" and no print layout behind.
#include "dxf_export_reader.h"
#include "frame_commands_fixture.h"

#include "app/common/frame_windows.h"
#include "app/host/module_messages.h"
#include "app/host/module_table.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/open_joints.h"
#include "app/settings/settings.h"
#include "shell/frame_print_commands.h"
#include "shell/frame_window.h"
#include "geometry/point_range_error.h"
#include "platform/gdi/internal_gdi_recording.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/shell_driving.h"
#include "platform/win.h"
#include "print/print_layout.h"
#include "views/graphics_window.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr UINT EXPORT_DXF = 3200;

class PrintCommands : public FrameCommandsTest {
protected:
    void TearDown() override
    {
        tubrix_platform::setWindowRecording(false);
        FrameCommandsTest::TearDown();
    }

    // The position of the Export DXF submenu in the Print menu now.
    int exportSubmenu()
    {
        const auto items = tubrix_test::openMenuBarPopup(frameWindow, 1);
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].text == "&Export DXF")
                return static_cast<int>(i);
        return -1;
    }
    bool exportFromMenu(int component)
    {
        const int submenu = exportSubmenu();
        return submenu >= 0 && choose(1, EXPORT_DXF + static_cast<UINT>(component), submenu);
    }
    static std::string printing() { return settings_text("DOINGPRINTNOW"); }

    // After a command: the previews may paint again, no layout is left, and
    // the joint's display lines were dropped and its window painted anew.
    void expectEnded(JointWindow* joint, bool preview = true)
    {
        EXPECT_EQ(printing(), "0");
        EXPECT_EQ(currentPrintLayout, nullptr);
        if (joint && preview) {
            EXPECT_EQ(joint->isvalid(PS_DISP, CV_PRINTPATHS, 0), 0);
            EXPECT_NE(tubrix_platform::windowRecords(joint->hwndGraphics), nullptr) << "preview repainted";
        }
    }
    void record()
    {
        tubrix_platform::setWindowRecording(true);
        tubrix_platform::clearWindowRecords();
    }
    std::vector<std::string> filesIn(const std::string& dir) const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST_F(PrintCommands, ExportDxfWritesTheMiterTemplateAsAnIndependentReaderSeesIt)
{
    for (const char* units : {"in", "mm"}) {
        SCOPED_TRACE(units);
        JointWindow* joint = newMiter();
        ASSERT_NE(joint, nullptr);
        if (units[0] == 'm') {
            ASSERT_TRUE(choose(2, 2023));
            pumpOut();
        }
        ASSERT_STREQ(joint->getS("Units"), units);
        const std::string file = folder / (std::string("miter-") + units + ".dxf");
        record();
        {
            tubrix_test::ModalScript script;
            script.answer("GetSaveFileName", chose(file));
            ASSERT_TRUE(exportFromMenu(0));
        }
        ASSERT_TRUE(std::filesystem::exists(file));
        expectEnded(joint);

        MiterExportCheck check;
        check.file = file;
        check.units = units;
        check.radius = joint->odOf(0) / 2;
        check.thetaDegrees = joint->getF("Theta");
        check.jointName = joint->getS("JointName");
        const ReaderResult read = read_miter_export(check, folder.path());
        EXPECT_EQ(read.status, 0) << read.output;
        EXPECT_NE(read.output.find("audit: 0 errors"), std::string::npos) << read.output;

        // Printed by LibreCAD at scale 1 (the inch outline) or 2:5 (the
        // millimetre one, 479 mm wide, so that it fits its A4 page), the
        // outline has its true size on paper: the circumference across, the
        // cut line's rise 2R cot(theta/2) along the axis. A drawing read in
        // the wrong units would come out 25.4 times too small or too large.
        const double scale = units[0] == 'm' ? 0.4 : 1;
        const PrintedSize printed = librecad_external_size(file, scale, folder.path());
        if (!printed.available)
            continue;
        ASSERT_TRUE(printed.ok) << printed.output;
        const double mm = (units[0] == 'm' ? 1 : 25.4) * scale;
        const double halfAngle = check.thetaDegrees * 3.14159265358979 / 360;
        const double width = 2 * 3.14159265358979 * check.radius * mm;
        const double rise = 2 * check.radius * std::cos(halfAngle) / std::sin(halfAngle) * mm;
        EXPECT_FALSE(printed.widthCut || printed.heightCut) << printed.output;
        EXPECT_NEAR(printed.widthMm, width, 0.5) << printed.output;
        EXPECT_NEAR(printed.heightMm, rise, 0.5) << printed.output;
    }
}

TEST_F(PrintCommands, ExportDxfCancelledWritesNothingAndLeavesNoLayout)
{
    JointWindow* joint = newMiter();
    ASSERT_NE(joint, nullptr);
    record();
    // While the file dialog is open the previews keep from painting.
    std::string printingWhileAsked;
    int dialogs = 0;
    tubrix_platform::setModalHook([&](const tubrix_platform::ModalEvent& event, tubrix_platform::ModalAnswer& answer) {
        if (event.kind != "GetSaveFileName")
            return false;
        ++dialogs;
        printingWhileAsked = printing();
        answer.result = 0;
        return true;
    });
    ASSERT_TRUE(exportFromMenu(0));
    tubrix_test::installFailingModalHook();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(printingWhileAsked, "1");
    for (const std::string& name : filesIn(folder.path()))
        EXPECT_EQ(name.find(".dxf"), std::string::npos) << name;
    expectEnded(joint);
}

TEST_F(PrintCommands, ExportDxfRefusesAComponentWithoutTemplate)
{
    JointWindow* joint = newJoint("A");
    ASSERT_NE(joint, nullptr);
    module.noTemplate = {2};
    // A greyed item is still reached by a posted command: the same refusal.
    {
        tubrix_test::ModalScript script;
        script.answer("MessageBox", IDOK, "Nothing to Print");
        frame_command(frameWindow, EXPORT_DXF + 2);
        const auto& boxes = script.transcript();
        ASSERT_EQ(boxes.size(), 1u);  // the refusal, and nothing before it
        EXPECT_EQ(boxes.back().text, "Nothing to Print");
        EXPECT_EQ(boxes.back().owner, joint->hwndChild);
        EXPECT_NE(boxes.back().flags & MB_ICONINFORMATION, 0u);
    }
    expectEnded(joint, false);
}

TEST_F(PrintCommands, ExportDxfRefusesAComponentWhoseSettingsHaveAnError)
{
    JointWindow* joint = newMiter();
    ASSERT_NE(joint, nullptr);
    joint->paramS("MainThick", "7", 0);  // a wall thicker than the diameter
    pumpOut();
    record();
    {
        tubrix_test::ModalScript script;
        script.answer("MessageBox", IDOK, PRINT_FIX_ERRORS);
        frame_command(frameWindow, EXPORT_DXF);
        const auto& boxes = script.transcript();
        ASSERT_EQ(boxes.size(), 1u);  // the refusal, and nothing before it
        EXPECT_EQ(boxes.back().text, PRINT_FIX_ERRORS);
        EXPECT_EQ(boxes.back().owner, joint->hwndChild);
        EXPECT_NE(boxes.back().flags & MB_ICONINFORMATION, 0u);
    }
    expectEnded(joint);
}

TEST_F(PrintCommands, ExportDxfOfAComponentWithNothingToPrintWritesNoFile)
{
    // The test module makes no lines: nothing to draw on the template.
    JointWindow* joint = newJoint("A");
    ASSERT_NE(joint, nullptr);
    const std::string file = folder / "empty.dxf";
    record();
    {
        tubrix_test::ModalScript script;
        script.answer("GetSaveFileName", chose(file));
        script.answer("MessageBox", IDOK);
        frame_command(frameWindow, EXPORT_DXF);
        tubrix_test::pump();
        const auto& boxes = script.transcript();
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().caption, "Nothing to print");
        EXPECT_EQ(boxes.back().text, "Nothing to print.\nNo DXF file was written.");
        EXPECT_EQ(boxes.back().owner, joint->hwndDialog);
    }
    EXPECT_FALSE(std::filesystem::exists(file));
    expectEnded(joint, false);
}

TEST_F(PrintCommands, ExportDxfThatCannotBeWrittenSaysFailedAndLeavesNoFile)
{
    JointWindow* joint = newMiter();
    ASSERT_NE(joint, nullptr);
    // A folder holds the chosen name, so the finished file cannot take it.
    const std::string file = folder / "taken.dxf";
    std::filesystem::create_directory(file);
    const std::vector<std::string> before = filesIn(folder.path());
    record();
    {
        tubrix_test::ModalScript script;
        script.answer("GetSaveFileName", chose(file));
        script.answer("MessageBox", IDOK, "Failed");
        ASSERT_TRUE(exportFromMenu(0));
        ASSERT_FALSE(script.transcript().empty()) << "the failure is told";
        EXPECT_NE(script.transcript().back().text.find(file), std::string::npos);
    }
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_TRUE(std::filesystem::is_empty(file));
    EXPECT_EQ(filesIn(folder.path()), before) << "no half-written file left";
    expectEnded(joint);
}

ModuleProcFn miterProc = nullptr;

INT_PTR throwingLabels(JointWindow* joint, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER_GET_PRINTLABELS)
        throw PointRangeError("point index out of range");
    return miterProc(joint, dialog, message, wParam, lParam);
}

TEST_F(PrintCommands, APointRangeErrorEndsTheExportWithItsMessageAndTheProgramGoesOn)
{
    JointWindow* joint = newMiter();
    ASSERT_NE(joint, nullptr);
    JointModule* record = moduleTable[joint->moduleIndex];
    miterProc = record->Proc;
    record->Proc = throwingLabels;
    const std::string file = folder / "range.dxf";
    {
        tubrix_test::ModalScript script;
        script.answer("GetSaveFileName", chose(file));
        script.answer("MessageBox", IDOK, "Failed");
        ASSERT_TRUE(exportFromMenu(0));
        EXPECT_EQ(script.transcript().back().text, POINT_RANGE_ERROR_TEXT);
    }
    record->Proc = miterProc;
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(joints.size(), 1u);
    EXPECT_EQ(printing(), "0");
    EXPECT_EQ(currentPrintLayout, nullptr);
}

TEST_F(PrintCommands, PrinterAndPageSetupLetThePreviewsPaintAgain)
{
    JointWindow* joint = newMiter();
    ASSERT_NE(joint, nullptr);
    for (UINT command : {2004u, 2005u}) {
        SCOPED_TRACE(command);
        settings.get("DOINGPRINTNOW")->set("1", 0);
        record();
        {
            tubrix_test::ModalScript script;
            script.answer(command == 2004 ? "PrintDlg" : "PageSetupDlg", 0);
            ASSERT_TRUE(choose(0, command));
            EXPECT_EQ(script.pending(), 0u);
        }
        expectEnded(joint);
    }
}

TEST_F(PrintCommands, CtrlPPrintsTheTemplateInFrontOnly)
{
    module.viewTabs = VT_PROMPT | VT_TEMPLATES | VT_3D;
    JointWindow* joint = newJoint("A");
    ASSERT_NE(joint, nullptr);
    // The commands that reach the frame, seen on their way in.
    static std::vector<int> commands;
    static WNDPROC frameProc = nullptr;
    commands.clear();
    frameProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(frameWindow, GWLP_WNDPROC));
    SetWindowLongPtrA(frameWindow, GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(+[](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
                          if (m == WM_COMMAND)
                              commands.push_back(LOWORD(wp));
                          // Only which component would print is asked here.
                          if (m == WM_COMMAND && LOWORD(wp) >= 3100 && LOWORD(wp) <= 3399)
                              return 0;
                          return CallWindowProcA(frameProc, w, m, wp, lp);
                      }));
    auto printsAfterCtrlP = [&]() {
        commands.clear();
        keys({VK_CONTROL, 'P'});
        std::vector<int> prints;
        for (int id : commands)
            if (id >= 3100 && id <= 3399)
                prints.push_back(id);
        return prints;
    };
    const int tabs = static_cast<int>(SendMessageA(joint->hwndTabs, TCM_GETITEMCOUNT, 0, 0));
    bool secondTemplateSeen = false;
    for (int tab = 0; tab < tabs; ++tab) {
        SendMessageA(joint->hwndTabs, TCM_SETCURFOCUS, static_cast<WPARAM>(tab), 0);
        tubrix_test::pump();
        const int view = joint->currentView();
        SCOPED_TRACE(view);
        const std::vector<int> prints = printsAfterCtrlP();
        secondTemplateSeen = secondTemplateSeen || view == 1;
        if (view >= 0)
            EXPECT_EQ(prints, std::vector<int>{3100 + view});
        else
            EXPECT_TRUE(prints.empty());
    }
    SetWindowLongPtrA(frameWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(frameProc));
    EXPECT_TRUE(secondTemplateSeen);
    EXPECT_EQ(printing(), "0");
}

}  // namespace

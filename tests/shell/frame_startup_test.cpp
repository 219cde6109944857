/*
 * Checks the program from its command line to the standing frame: the install run, the menus and
 * bars, the start screen, refused files and the About texts. Most tests bring the frame up through
 * the fixture's start() and then read the global window handles, such as frameWindow, toolBar and
 * openScreen. The tests that run several starts in one body call program_start directly and must
 * reset the test layer between the runs themselves. A message box during a start is modal, so its
 * scripted answer has to be in place before the start.
 */
#include "support/frame_fixture.h"
#include "support/program_shutdown.h"

#include "shell/frame_window.h"
#include "app/common/frame_windows.h"
#include "shell/catalog/module_registry.h"
#include "app/joint/open_joints.h"
#include "print/footer_texts.h"
#include "shell/frame_commands.h"
#include "shell/startup.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/registry_capture.h"
#include "platform/testing/shell_driving.h"
#include "platform/win.h"

#include <cstdio>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/files/app_temp_folder.h"

using tubrix_test::ShownMenuItem;

namespace {

// A separator becomes "-" and keeps its place, so one comparison checks captions, order and
// grouping of a whole popup.
std::vector<std::string> texts(const std::vector<ShownMenuItem>& items)
{
    std::vector<std::string> out;
    for (const ShownMenuItem& item : items)
        out.push_back(item.separator ? "-" : item.text);
    return out;
}

}  // namespace

TEST_F(FrameTest, InstallRunsInAnyCaseAndShowsNoWindow)
{
    // The switch counts in any mix of case and with further words behind it.
    for (const char* line : {"/install", "/INSTALL", "/InStAlL now"}) {
        // An install run returns 0, while the starts further down that go on after a refused file
        // return nonzero.
        EXPECT_EQ(program_start(nullptr, line, SW_SHOW), 0) << line;
        EXPECT_TRUE(tubrix_test::topLevels().empty()) << line;
        EXPECT_TRUE(tubrix_test::registryKeyExists(HKEY_CLASSES_ROOT, ".kxj")) << line;
        // The .kxj key of this run must not survive into the next, or that check would pass
        // without an install. The memory registry is chosen again after the reset.
        tubrix_test::resetLayer();
        tubrix_test::useMemoryRegistry();
    }
    // One letter short is not the switch, and an empty line asks for nothing.
    EXPECT_FALSE(install_requested("/instal"));
    EXPECT_FALSE(install_requested(""));
}

TEST_F(FrameTest, FrameHasItsMenuBarToolbarAndStatusBar)
{
    ASSERT_TRUE(start());
    EXPECT_EQ(tubrix_test::text(frameWindow), "Tubrix");
    EXPECT_EQ(tubrix_test::menuBarTitles(frameWindow),
              (std::vector<std::string>{"&File", "&Print", "&Options", "&Window", "&Help"}));

    auto file = tubrix_test::openMenuBarPopup(frameWindow, 0);
    EXPECT_EQ(texts(file), (std::vector<std::string>{"&New Joint", "&Open Joint/Project\tCtrl+o", "Open &Recent",
                                                     "&Save Joint\tCtrl+s", "Save Joint &As", "Save &Project",
                                                     "&Close Joint", "&Duplicate Joint\tCtrl+d", "S&tore as Default",
                                                     "-", "P&rinter Setup", "Pa&ge Setup", "-", "E&xit"}));
    // With no joint the joint's file commands are greyed.
    EXPECT_FALSE(file[3].enabled);
    // Index 3 is Save Joint and index 1 is Open Joint/Project in the list above, so opening stays
    // possible with no joint.
    EXPECT_TRUE(file[1].enabled);
    // One New Joint item per module, command 2100 + its index, after the picker.
    auto newJoint = tubrix_test::openSubmenu(frameWindow, 0);
    // Two entries stand before the module items, hence the 2. The test module is counted in
    // moduleCount but missing from the menu, hence the 1 taken off: 21 modules would give 22
    // entries.
    ASSERT_EQ(static_cast<int>(newJoint.size()), 2 + moduleCount - 1);  // the test module came later
    EXPECT_EQ(newJoint[0].id, 2099u);
    EXPECT_EQ(newJoint[2].id, 2100u);
    EXPECT_EQ(newJoint[2].text, moduleTable[0]->menu);

    auto options = tubrix_test::openMenuBarPopup(frameWindow, 2);
    EXPECT_EQ(texts(options), (std::vector<std::string>{"&Settings\tF6", "-", "&inches\tCtrl+i", "&mm\tCtrl+m"}));
    // Index 2 is the inches item. With no joint open it can be neither chosen nor ticked.
    EXPECT_FALSE(options[2].enabled);
    EXPECT_FALSE(options[2].checked);

    // Toolbar: 18 buttons, the joint's buttons disabled at start, tooltips.
    EXPECT_EQ(SendMessageA(toolBar, TB_BUTTONCOUNT, 0, 0), 18);
    EXPECT_EQ(GetDlgCtrlID(toolBar), 44);
    EXPECT_EQ(GetDlgCtrlID(statusBar), 55);
    // TB_BUTTONCOUNT counts separators as well, so the 13 ids in these two lists need not add up
    // to the 18 above.
    for (int id : {2000, 2003, 2020, 2005, 2004, 2037, 2030})
        EXPECT_TRUE(SendMessageA(toolBar, TB_ISBUTTONENABLED, id, 0)) << id;
    for (int id : {2001, 2002, 2022, 2023, 2008, 2038})
        EXPECT_FALSE(SendMessageA(toolBar, TB_ISBUTTONENABLED, id, 0)) << id;
    EXPECT_EQ(tubrix_test::toolbarTooltip(toolBar, 2023), "Units in millimeters");
    EXPECT_EQ(tubrix_test::toolbarTooltip(toolBar, 2038), "Save 3D Image");
    // An id without a tooltip gives null, not an empty text.
    EXPECT_EQ(frame_tooltip(4711), nullptr);

    // Status parts end 36 and 12 average characters before the right edge.
    HDC dc = GetDC(statusBar);
    SIZE extent{};
    // The character width is measured in the status bar's device context instead of being fixed,
    // so the check does not depend on one font.
    GetTextExtentPoint32A(dc, "aaaaaaaaaa", 10, &extent);
    ReleaseDC(statusBar, dc);
    // Ten letters 70 pixels wide give 7. A zero width would make the edge checks below
    // meaningless, so it stops the test.
    const int w = extent.cx / 10;
    ASSERT_GT(w, 0);
    RECT client{};
    GetClientRect(frameWindow, &client);
    int edges[3] = {};
    ASSERT_EQ(SendMessageA(statusBar, SB_GETPARTS, 3, reinterpret_cast<LPARAM>(edges)), 3);
    // SB_GETPARTS returns right edges counted from the left, so the distance to the right border
    // is the client width less the edge.
    EXPECT_EQ(client.right - edges[0], 36 * w);
    EXPECT_EQ(client.right - edges[1], 12 * w);
    // With -1 the status bar extends its last part to the right border.
    EXPECT_EQ(edges[2], -1);
    // At 7 pixels a character the distances are 36 * 7 = 252 and 12 * 7 = 84. At another width
    // these fixed numbers do not apply.
    if (w == 7) {
        EXPECT_EQ(client.right - edges[0], 252);
        EXPECT_EQ(client.right - edges[1], 84);
    }
    // The MDI client lies between the bars.
    RECT tool{}, area{};
    GetWindowRect(toolBar, &tool);
    GetWindowRect(clientWindow, &area);
    // From the toolbar's screen rectangle just the height is used, which must equal the client's
    // top as counted inside the frame.
    EXPECT_EQ(tubrix_test::info(clientWindow).rect.top, tool.bottom - tool.top);
}

TEST_F(FrameTest, StartScreenIsShownCentredWhileNoJointIsOpen)
{
    ASSERT_TRUE(start());
    ASSERT_NE(openScreen, nullptr);
    // A centred rectangle has left + right equal to the client's width, so no halving is needed.
    // The slack of 1 covers an odd remainder: a screen 400 wide at 300 in a client 1001 wide gives
    // 300 + 700 = 1000.
    auto centred = [] {
        RECT area{};
        GetClientRect(clientWindow, &area);
        const RECT r = tubrix_test::info(openScreen).rect;
        EXPECT_LE(std::abs((r.left + r.right) - area.right), 1);
        EXPECT_LE(std::abs((r.top + r.bottom) - area.bottom), 1);
    };
    centred();
    // The screen must be centred again after a change of size, not just when it is made.
    SetWindowPos(frameWindow, nullptr, 0, 0, 1000, 760, SWP_NOZORDER);
    tubrix_test::pump();
    centred();

    JointWindow* joint = newJoint("A");
    ASSERT_NE(joint, nullptr);
    // The client is repainted and the queue emptied before the look at openScreen, which must be
    // null, not merely hidden, once a joint is open.
    InvalidateRect(clientWindow, nullptr, TRUE);
    tubrix_test::pump();
    EXPECT_EQ(openScreen, nullptr);
}

TEST_F(FrameTest, CommandLineFileThatCannotBeOpenedIsReportedWithItsQuotes)
{
    std::string asked;
    // Returns 1 for the path without quotes and 0 for anything else, and never yields a joint. So
    // the opener has to get the bare path while the message below still shows the quotes as typed.
    docfileOpener = [](const char* path, JointWindow** joint, JointWindow*, int) {
        *joint = nullptr;
        return std::string(path) == "/tmp/my joints/a.kxj" ? 1 : 0;
    };
    tubrix_test::ModalScript script;
    script.answer("MessageBox", IDOK, "Error");
    ASSERT_TRUE(start("\"/tmp/my joints/a.kxj\""));
    ASSERT_EQ(script.transcript().size(), 1u);
    EXPECT_EQ(script.transcript()[0].text, "command line file: \"/tmp/my joints/a.kxj\" not found");
    // A file that cannot be opened does not keep the program from starting.
    EXPECT_TRUE(IsWindowVisible(frameWindow));
}

TEST_F(FrameTest, EveryRefusedCommandLineFileIsToldOnceWithWhatIsWrong)
{
    AppTempFolder temp;
    const std::string fifo = temp / "pipe.kxj";
    // Opening a FIFO for reading normally waits for a writer, so a start that opened the path
    // before looking at its kind would hang here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Sparse files: their size without their blocks.
    auto sparse = [&](const std::string& name, off_t bytes) {
        const std::string path = temp / name;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(::ftruncate(fd, bytes), 0);
        ::close(fd);
        return path;
    };
    auto file = [&](const std::string& name, const std::string& bytes) {
        const std::string path = temp / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    };
    const std::string miter = "<tubrix version=\"1.0\" numjoints=\"1\">\r\n<joint class=\"miter\" version=\"1.0\">\r\n"
                              "  <JointName>Cut</JointName>\r\n  <MainOD>6</MainOD>\r\n  <MainThick>0.5</MainThick>\r\n";
    // told is a part of the expected message, looked for inside the whole text.
    struct Case {
        std::string path;
        std::string told;
    };
    // 600 << 20 bytes are 600 MB. 2048 << 20 is 2147483648, one more than a signed 32-bit size can
    // hold, so that case shows that the size is not kept in such a type.
    const Case cases[] = {
        {fifo, "it is not a regular file but a pipe (FIFO)"},
        {temp.path(), "it is not a regular file but a folder"},
        {"/dev/null", "it is not a regular file but a device"},
        {sparse("600.kxj", off_t{600} << 20), "it is too large (600 MB; a joint or project file holds at most 16 MB)"},
        {sparse("2g.kxj", off_t{2048} << 20), "it is too large (2048 MB;"},
        {file("reducer.kxj", "<tubrix>\r\n<joint class=\"conereducer\">\r\n</joint>\r\n</tubrix>\r\n"),
         "its joint is of the unknown joint type \"conereducer\", which this program does not offer"},
        {file("cut.kxj", miter.substr(0, miter.size() - 8)), "it is damaged at line 5 (<MainThick> has no end tag)"},
        {file("empty.kxj", ""), "it is empty"},
        {file("project.kxj", "<tubrix><joint class=\"miter\"></joint><joint class=\"eccrdcr\"></joint></tubrix>"),
         "could not be opened whole: joint 2 is of the class \"eccrdcr\""},
        {temp / "missing.kxj", "command line file: " + (temp / "missing.kxj") + " not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        {
            tubrix_test::ModalScript script;
            script.answer("MessageBox", IDOK, "Error");
            const std::size_t before = script.transcript().size();
            ASSERT_NE(program_start(nullptr, c.path.c_str(), SW_SHOW), 0);
            ASSERT_EQ(script.transcript().size(), before + 1) << "one message, however the file was refused";
            const std::string& text = script.transcript().back().text;
            EXPECT_NE(text.find(c.path), std::string::npos) << text;
            EXPECT_NE(text.find(c.told), std::string::npos) << text;
            // Both searches must agree. For the missing file they find the same position, since
            // told is the message from its start; for the other cases both must find nothing, so
            // no other refusal may be worded as "not found".
            EXPECT_EQ(text.find("not found"), c.told.find("not found")) << text;
        }
        // The next case needs a program started from nothing, so the frame, the test layer and the
        // transcript are all cleared here.
        program_shutdown(true);
        tubrix_test::resetLayer();
        tubrix_test::modalTranscript().clear();
    }
}

TEST_F(FrameTest, OverlongCommandLinePathIsRefusedNotCut)
{
    static int calls = 0;
    // The counter is static so that a lambda without captures can reach it, and a static keeps its
    // value if the test is repeated in one process.
    calls = 0;
    docfileOpener = [](const char*, JointWindow**, JointWindow*, int) {
        ++calls;
        return 0;
    };
    // 300 characters go past the 260 of MAX_PATH. A shortened path could name a different file, so
    // the opener must not be called at all.
    const std::string line(300, 'x');
    tubrix_test::ModalScript script;
    script.answer("MessageBox", IDOK, "Error");
    ASSERT_TRUE(start(line.c_str()));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(script.transcript().size(), 1u);
}

TEST_F(FrameTest, AboutShowsTheProductAndItsTexts)
{
    ASSERT_TRUE(start());
    std::string caption, product, licence, maker, web;
    tubrix_platform::ModalAnswer answer;
    answer.result = -1;
    // The texts are read while the dialog is up, because its controls no longer exist after it has
    // closed.
    answer.onDialog = [&](HWND dialog) {
        caption = tubrix_test::text(dialog);
        product = tubrix_test::text(GetDlgItem(dialog, 1005));
        licence = tubrix_test::text(GetDlgItem(dialog, 1001));
        maker = tubrix_test::text(GetDlgItem(dialog, 1004));
        web = tubrix_test::text(GetDlgItem(dialog, 1003));
    };
    tubrix_test::ModalScript script;
    script.answer("DialogBox", answer, "IDD_DLG_ABOUT");
    frame_command(frameWindow, 2033);
    EXPECT_EQ(caption, "About Tubrix");
    EXPECT_EQ(product, "Tubrix v1.84c");
    EXPECT_FALSE(licence.empty());
    // The maker and web site are those the printed and exported pages carry
    // and the support page lies on.
    EXPECT_EQ(maker, "Made by Quandrel LLC");
    EXPECT_EQ(web, "https://www.tubrix.example");
    EXPECT_EQ(footer_makerline(), "Tubrix by Quandrel LLC");
    EXPECT_EQ(footer_webaddress(), web);
    EXPECT_EQ(support_url(), web + "/support");
    // rfind with position 0 can match at the start alone, so this asks whether the title begins
    // with the name.
    EXPECT_EQ(tubrix_test::text(frameWindow).rfind("Tubrix", 0), 0u);
}

// The Help menu: the manual beside the program and the maker's support page,
// opened through the desktop's opener.
#include "frame_commands_fixture.h"

#include "app/common/frame_windows.h"
#include "app/joint/open_joints.h"
#include "shell/frame_commands.h"
#include "shell/frame_window.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/shell_capture.h"
#include "platform/testing/shell_driving.h"
#include "platform/win.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A null module handle means the running executable, which here is the test program and not the
// frame's own binary.
fs::path ownFolder()
{
    char path[4096] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    return fs::path(path).parent_path();
}

// A file that cannot be opened gives empty text, so a missing manual fails the searches for its
// title.
std::string fileText(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

using HelpCommands = FrameCommandsTest;

}  // namespace

TEST(ManualUrl, TheProgramsFolderAsAFileUrlWithTheManualInDocs)
{
    const struct {
        const char* program;
        const char* url;
    } cases[] = {
        {"/opt/tubrix/tubrix", "file:///opt/tubrix/docs/index.html"},
        {"/home/fitter/my tools/tubrix", "file:///home/fitter/my tools/docs/index.html"},
        {"C:\\Program Files\\Tubrix\\tubrix.exe", "file:///C:/Program Files/Tubrix/docs/index.html"},
        {"/tubrix", "file:///docs/index.html"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(manual_url(c.program), c.url) << c.program;
}

TEST(ManualUrl, TheBuiltProgramHasTheManualBesideIt)
{
    // The tests are built one folder below the program.
    const fs::path programFolder = ownFolder().parent_path();
    ASSERT_TRUE(fs::exists(programFolder / "tubrix"));
    const std::string manual = fileText(programFolder / "docs/index.html");
    EXPECT_NE(manual.find("<title>Tubrix manual</title>"), std::string::npos);
    EXPECT_NE(manual.find("Miter"), std::string::npos);
}

TEST_F(HelpCommands, ManualOpensTheManualBesideTheProgramAndSaysSoWhenItIsMissing)
{
    // This program is the test: its manual would be beside it.
    const fs::path manual = ownFolder() / "docs/index.html";
    // A run that was broken off may have left the manual there. Removing a file that does not
    // exist is no error, and the error code overload keeps other failures from throwing.
    std::error_code ignored;
    fs::remove(manual, ignored);
    {
        tubrix_test::ShellCapture shell;
        tubrix_test::ModalScript script;
        script.answer("MessageBox", IDOK, "Error");
        keys({VK_F1});
        ASSERT_EQ(script.transcript().size(), 1u);
        EXPECT_EQ(script.transcript()[0].text,
                  "The manual could not be opened. It is at:\n" + ownFolder().string() + "/docs/index.html");
        // The missing file has to be noticed before the desktop is asked, or the user would get an
        // opener's error besides the box.
        EXPECT_TRUE(shell.calls().empty());
    }

    fs::create_directories(manual.parent_path());
    // Puts the built manual where this test program will look for it.
    fs::copy_file(ownFolder().parent_path() / "docs/index.html", manual, fs::copy_options::overwrite_existing);
    tubrix_test::ShellCapture shell;
    // Three routes to one command: the key, the Help menu and the toolbar. The capture is a new
    // one, so the three calls counted below are theirs alone.
    keys({VK_F1});
    ASSERT_TRUE(choose(4, 2031));
    tubrix_test::clickToolbarButton(toolBar, 2030);
    tubrix_test::pump();
    const auto opened = shell.callsOf("ShellExecute");
    ASSERT_EQ(opened.size(), 3u);
    for (const auto& call : opened) {
        EXPECT_EQ(call.verb, "open");
        EXPECT_EQ(fs::path(call.target), manual);
    }
    // Leaves the folder without a manual again.
    fs::remove_all(manual.parent_path(), ignored);
}

TEST_F(HelpCommands, OnlineSupportOpensTheMakersSupportPageAlsoFromAbout)
{
    EXPECT_EQ(support_url(), "https://www.tubrix.example/support");
    tubrix_test::ShellCapture shell;
    ASSERT_TRUE(choose(4, 2032));
    // The About dialog's web link asks for the same page.
    tubrix_platform::ModalAnswer about;
    about.result = -1;
    // Runs while the dialog is up and sends what a click on the link sends: the control's id in
    // the low word, notification code 0 in the high word, and the control's handle as the last
    // parameter.
    about.onDialog = [](HWND dialog) {
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(1003, 0), reinterpret_cast<LPARAM>(GetDlgItem(dialog, 1003)));
    };
    tubrix_test::ModalScript script;
    script.answer("DialogBox", about, "IDD_DLG_ABOUT");
    ASSERT_TRUE(choose(4, 2033));
    tubrix_test::pump();
    const auto opened = shell.callsOf("ShellExecute");
    // One call from the menu item and one from the dialog, both of which must name the same page.
    ASSERT_EQ(opened.size(), 2u);
    for (const auto& call : opened) {
        EXPECT_EQ(call.verb, "open");
        EXPECT_EQ(call.target, "https://www.tubrix.example/support");
    }
}

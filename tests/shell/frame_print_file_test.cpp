// Print > component on the built-in PDF file printer of a fresh account (no
// print queue, the printer's default file): the file goes to the documents
// folder the desktop names, or the home folder, made when missing; a file
// that cannot be written is told with its path by the print and the report
// alike, never as too many pages.
#include "print_job_fixture.h"

#include "app/common/frame_windows.h"
#include "app/joint/open_joints.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/shell_driving.h"
#include "platform/win.h"
#include "print/page_metrics.h"
#include "print/page_selection.h"
#include "print/print_job.h"
#include "print/print_layout.h"
#include "print/printer_records.h"
#include "support/current_printer.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

class PrintFile : public PrintJobTest {
protected:
    void SetUp() override
    {
        PrintJobTest::SetUp();
        home = folder / "home";
        fs::create_directories(home);
        homeEnv = std::make_unique<AppScopedEnv>("HOME", home.c_str());
        configEnv = std::make_unique<AppScopedEnv>("XDG_CONFIG_HOME", (home + "/.config").c_str());
    }
    void TearDown() override
    {
        PrintJobTest::TearDown();
        queues.reset();
        configEnv.reset();
        homeEnv.reset();
    }
    // The account's user-dirs file, then the program's printer as on a
    // machine without print queues: the built-in file printer and its
    // default file.
    void startWith(const std::string& userDirs)
    {
        if (!userDirs.empty()) {
            fs::create_directories(home + "/.config");
            std::ofstream(home + "/.config/user-dirs.dirs") << userDirs;
        }
        queues = std::make_unique<tubrix_platform::testing::QueueScope>(std::vector<tubrix_platform::PrinterModel>{});
        tubrix_test::retakeDefaultPrinter();
    }
    static std::string startOf(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::string start(5, '\0');
        in.read(start.data(), 5);
        return start;
    }
    std::string home;
    std::unique_ptr<AppScopedEnv> homeEnv, configEnv;
    std::unique_ptr<tubrix_platform::testing::QueueScope> queues;
};

void printAll(HWND dialog)
{
    UpdateWindow(dialog);
    tubrix_test::clickCenter(GetDlgItem(dialog, IDC_SELECT_PRINT));
}

TEST_F(PrintFile, AFreshAccountPrintsToTheDocumentsFolderTheDesktopNamesMadeWhenMissing)
{
    struct Case {
        const char* what;
        std::string userDirs;
        std::string file;  // below home
    };
    const Case cases[] = {
        {"no user-dirs file: the home folder", "", "/Tubrix.pdf"},
        {"a documents folder not made yet", "XDG_DOCUMENTS_DIR=\"$HOME/Papers/Work\"\n", "/Papers/Work/Tubrix.pdf"},
    };
    JointWindow* joint = miterOf("4.5");
    ASSERT_NE(joint, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startWith(c.userDirs);
        {
            tubrix_test::ModalScript script;
            script.onDialog("IDD_DLG_PRINTSELECT", printAll);
            ASSERT_TRUE(printFromMenu(0));
            for (const auto& shown : script.transcript())
                EXPECT_NE(shown.kind, "MessageBox") << shown.caption << ": " << shown.text;
        }
        const std::string file = home + c.file;
        EXPECT_EQ(startOf(file), "%PDF-");
        EXPECT_FALSE(fs::exists(file + ".part"));
        EXPECT_EQ(joint->messages.find(0, -1, 1), 0);
    }
}

TEST_F(PrintFile, AFileThatCannotBeWrittenIsToldWithItsPathNotAsTooManyPages)
{
    // The documents folder cannot be made: a file stands where its parent goes.
    std::ofstream(home + "/blocker") << "x";
    startWith("XDG_DOCUMENTS_DIR=\"$HOME/blocker/Papers\"\n");
    const std::string file = home + "/blocker/Papers/Tubrix.pdf";
    JointWindow* joint = miterOf("4.5");
    ASSERT_NE(joint, nullptr);
    struct Case {
        const char* what;
        std::function<void(tubrix_test::ModalScript&)> dialog;  // the command's own dialog, answered
        std::function<bool()> command;
    };
    const Case cases[] = {
        {"Print", [](tubrix_test::ModalScript& script) { script.onDialog("IDD_DLG_PRINTSELECT", printAll); },
         [&] { return printFromMenu(0); }},
        {"Report", [](tubrix_test::ModalScript& script) { script.answer("PrintDlg", 1, "Print"); },
         [&] {
             const auto items = tubrix_test::openMenuBarPopup(frameWindow, 1);
             for (std::size_t i = 0; i < items.size(); ++i)
                 if (items[i].text == "&Report")
                     return choose(1, 3300, static_cast<int>(i));
             return false;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tubrix_test::ModalScript script;
        c.dialog(script);
        script.answer("MessageBox", IDOK, PRINT_FILE_FAILED_CAPTION);
        ASSERT_TRUE(c.command());
        ASSERT_FALSE(script.transcript().empty());
        const auto& told = script.transcript().back();
        EXPECT_EQ(told.caption, PRINT_FILE_FAILED_CAPTION);
        EXPECT_NE(told.text.find("could not be written:\n" + file + "\n"), std::string::npos) << told.text;
        for (const auto& shown : script.transcript())
            EXPECT_NE(shown.caption, "Too Many Pages");
        EXPECT_FALSE(fs::exists(home + "/blocker/Papers"));
        EXPECT_EQ(joint->messages.find(0, -1, 1), 0) << "no page was refused";
        EXPECT_EQ(currentPrintLayout, nullptr);
        EXPECT_TRUE(IsWindowEnabled(frameWindow));
    }
}

}  // namespace

// The print dialogs as the user sees them (no script): a PDF printer chosen
// before shows again as the file entry with its file, the report's dialog
// (which asks for no print-to-file box) included, Printer Setup's button
// says OK, and the file printer's default file has its folder.
#include "platform/gdi/internal_print_records.h"
#include "platform/modal_hook.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/virtual_printer.h"
#include "platform/win_commdlg.h"
#include "platform/win_gdi.h"
#include "platform/win_kernel.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>

#include "../system/shell_temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Shown {
    std::string printer, file, ok;
    bool fileEnabled = false;
};

// The dialog shown for the request, read once it is up and then accepted.
Shown shownPrintDialog(PRINTDLGA& request)
{
    tubrix_platform::setModalHook({});
    Shown shown;
    QTimer::singleShot(20, [&] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            if (auto* combo = dialog->findChild<QComboBox*>("printers"))
                shown.printer = combo->currentText().toStdString();
            if (auto* edit = dialog->findChild<QLineEdit*>("filename")) {
                shown.file = edit->text().toStdString();
                shown.fileEnabled = edit->isEnabled() && edit->isVisible();
            }
            if (auto* box = dialog->findChild<QDialogButtonBox*>())
                if (QPushButton* ok = box->button(QDialogButtonBox::Ok))
                    shown.ok = ok->text().toStdString();
            dialog->accept();
        }
    });
    PrintDlgA(&request);
    tubrix_test::installFailingModalHook();
    return shown;
}

TEST(ShownPrintDialog, APdfPrinterChosenBeforeShowsWithItsFileAndSetupSaysOk)
{
    const std::string file = (std::filesystem::temp_directory_path() / "tubrix-shown.pdf").string();
    tubrix_platform::testing::PrinterScope printers({tubrix_platform::testing::pdfPrinter("PDF", file)});
    PRINTDLGA request{};
    request.lStructSize = sizeof request;
    request.Flags = PD_RETURNDEFAULT;
    ASSERT_TRUE(PrintDlgA(&request));

    struct Case {
        const char* what;
        DWORD flags;
        const char* ok;
    };
    const Case cases[] = {
        {"Printer Setup", PD_PRINTSETUP | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE, "OK"},
        {"the report's Print", PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE |
                                   PD_DISABLEPRINTTOFILE | PD_HIDEPRINTTOFILE,
         "&Print"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        request.Flags = c.flags;
        const Shown shown = shownPrintDialog(request);
        EXPECT_EQ(shown.printer, "Print to File (PDF)");
        EXPECT_EQ(shown.file, file);
        EXPECT_TRUE(shown.fileEnabled);
        EXPECT_EQ(shown.ok, c.ok);
        if (request.hDC)
            DeleteDC(request.hDC);
        request.hDC = nullptr;
    }
    GlobalFree(request.hDevMode);
    GlobalFree(request.hDevNames);
}

}  // namespace

namespace {

std::string portOf(const PRINTDLGA& request)
{
    tubrix_platform::PrinterChoice choice;
    tubrix_platform::readPrinterRecords(request.hDevMode, request.hDevNames, choice);
    return choice.port;
}

// A fresh account whose desktop names a documents folder not made yet: the
// dialog, which takes a file only in a folder that exists, finds the folder
// of the file printer's default file there.
TEST(ShownPrintDialog, TheFilePrintersDefaultFileHasItsDocumentsFolderMade)
{
    TempFolder folder;
    ScopedEnv home("HOME", folder.path().c_str());
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    std::filesystem::create_directories(folder / ".config");
    std::ofstream(folder / ".config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n";
    tubrix_platform::testing::QueueScope queues({});

    PRINTDLGA request{};
    request.lStructSize = sizeof request;
    request.Flags = PD_RETURNDEFAULT;
    ASSERT_TRUE(PrintDlgA(&request));
    EXPECT_EQ(portOf(request), folder / "Documents/Tubrix.pdf");

    tubrix_platform::setModalHook({});
    bool folderThere = false;
    QTimer::singleShot(20, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        folderThere = std::filesystem::is_directory(folder / "Documents");
        // Accepting with the folder missing would bring up the dialog's own
        // refusal, which nothing here would answer.
        if (folderThere)
            dialog->accept();
        else
            dialog->reject();
    });
    request.Flags = PD_PRINTSETUP | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE;
    EXPECT_TRUE(PrintDlgA(&request));
    tubrix_test::installFailingModalHook();
    EXPECT_TRUE(folderThere);
    EXPECT_EQ(portOf(request), folder / "Documents/Tubrix.pdf");
    GlobalFree(request.hDevMode);
    GlobalFree(request.hDevNames);
}

}  // namespace

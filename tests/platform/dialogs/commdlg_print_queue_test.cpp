// The built-in PDF file printer beside a print queue that bears its name
// (a PDF queue of the print system is commonly called "PDF"): the file
// entry chosen in Printer Setup stays the file printer all the way to the
// job, which writes the file and sends nothing to the queue, and the queue
// stays reachable by its own name.
#include "platform/gdi/internal_print_records.h"
#include "platform/modal_hook.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/virtual_printer.h"
#include "platform/win_commdlg.h"
#include "platform/win_gdi.h"
#include "platform/win_kernel.h"

#include "../system/shell_temp_folder.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using tubrix_platform::PrinterChoice;
using tubrix_platform::PrinterModel;
using tubrix_platform::testing::letterPrinter;

// The names the records carry, as the program reads them back.
PrinterChoice namesOf(const PRINTDLGA& request)
{
    PrinterChoice choice;
    tubrix_platform::readPrinterRecords(request.hDevMode, request.hDevNames, choice);
    return choice;
}

// One page on a context made from the names, as the page-selection dialog
// makes it (driver "WINSPOOL" whatever the printer).
bool printOnePage(const PrinterChoice& names)
{
    HDC dc = CreateDCA("WINSPOOL", names.device.c_str(), names.port.c_str(), nullptr);
    if (!dc)
        return false;
    DOCINFOA info{};
    info.cbSize = sizeof info;
    info.lpszDocName = "Tubrix";
    bool ok = StartDocA(dc, &info) > 0 && StartPage(dc) > 0;
    if (ok) {
        MoveToEx(dc, 100, 100, nullptr);
        LineTo(dc, 1000, 1000);
        ok = EndPage(dc) > 0 && EndDoc(dc) > 0;
    }
    DeleteDC(dc);
    return ok;
}

// Printer Setup as the user works it: the dialog's file entry chosen, the
// file typed, OK.
bool chooseFileInSetup(PRINTDLGA& request, const std::string& file)
{
    tubrix_platform::setModalHook({});
    bool sawFileEntry = false;
    QTimer::singleShot(20, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (auto* combo = dialog->findChild<QComboBox*>("printers"); combo && combo->count() > 0) {
            combo->setCurrentIndex(combo->count() - 1);  // the file entry is the last
            sawFileEntry = combo->currentText() == "Print to File (PDF)";
        }
        if (auto* edit = dialog->findChild<QLineEdit*>("filename"))
            edit->setText(QString::fromStdString(file));
        dialog->accept();
    });
    request.Flags = PD_PRINTSETUP | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE;
    const BOOL accepted = PrintDlgA(&request);
    tubrix_test::installFailingModalHook();
    return accepted && sawFileEntry;
}

TEST(PrintQueueNamedPdf, TheFileEntryPrintsToItsFileAndTheQueueKeepsItsName)
{
    TempFolder folder;
    ScopedEnv home("HOME", folder.path().c_str());
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    PrinterModel queue = letterPrinter("PDF");  // captures what is sent to it
    queue.port = "cups-pdf:/";
    tubrix_platform::testing::QueueScope queues({queue});

    PRINTDLGA request{};
    request.lStructSize = sizeof request;
    request.Flags = PD_RETURNDEFAULT;
    ASSERT_TRUE(PrintDlgA(&request));
    EXPECT_EQ(namesOf(request).device, "PDF");  // the queue is the default
    EXPECT_EQ(namesOf(request).port, "cups-pdf:/");

    const std::string file = folder / "chosen.pdf";
    ASSERT_TRUE(chooseFileInSetup(request, file));
    const PrinterChoice chosen = namesOf(request);
    EXPECT_EQ(chosen.port, file);
    ASSERT_TRUE(printOnePage(chosen));
    EXPECT_TRUE(std::filesystem::exists(file));
    std::ifstream written(file, std::ios::binary);
    std::string start(4, '\0');
    written.read(start.data(), 4);
    EXPECT_EQ(start, "%PDF");
    EXPECT_EQ(tubrix_platform::capturedDocuments().size(), 0u) << "nothing goes to the queue";

    // The queue, named as it is, still takes a job; the file stays as it was.
    std::filesystem::remove(file);
    PrinterChoice toQueue;
    toQueue.device = "PDF";
    toQueue.port = "cups-pdf:/";
    ASSERT_TRUE(printOnePage(toQueue));
    ASSERT_EQ(tubrix_platform::capturedDocuments().size(), 1u);
    EXPECT_EQ(tubrix_platform::capturedDocuments()[0]->printer, "PDF");
    EXPECT_EQ(tubrix_platform::capturedDocuments()[0]->pages.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(file));

    GlobalFree(request.hDevMode);
    GlobalFree(request.hDevNames);
}

}  // namespace

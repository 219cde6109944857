/*
 * Exercises the global printer state: the device handles, the two dialog records and the page
 * metrics computed from them. Virtual printers supply resolution, paper and unprintable strips,
 * and a modal script answers the dialogs. A printer is taken first, then its metrics are read,
 * which raises margins to the strips; an accepted dialog then replaces or turns the margins and
 * the metrics are computed again. Because this state outlives a test, the fixtures reset it before
 * and after each one.
 */
#include "print/page_metrics.h"
#include "print/print_layout.h"
#include "print/printer_records.h"

#include "platform/testing/modal_script.h"
#include "platform/testing/virtual_printer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

using tubrix_platform::PrinterModel;
using tubrix_platform::testing::letterPrinter;
using tubrix_platform::testing::PrinterScope;

// Margins are zeroed last because the default metrics bring margins of 250 with them. From zero,
// the next metrics call raises each margin to the printer's own strip.
void forgetPrinter()
{
    print_releaseprinter();
    pageMetrics = print_defaultmetrics();
    pageMetrics.margins = RECT{0, 0, 0, 0};
}

// The strip width comes in hundredths of an inch and is turned into pixels at 600 dpi: 50 gives
// 300 pixels, which the metrics report as a margin of 500 thousandths.
PrinterModel rotatedPrinter(const std::string& name, int rotation, int stripInches100 = 25)
{
    PrinterModel p = letterPrinter(name);
    p.landscapeRotation = rotation;
    // Multiplying first matters in integers: 600 * 25 / 100 is 150, whereas 25 / 100 alone would
    // be 0.
    const int s = 600 * stripInches100 / 100;
    p.strips = RECT{s, s, s, s};
    return p;
}

// The program's start: default printer, then its metrics.
class Printer : public ::testing::Test {
protected:
    // The scope member is built before the body runs, so the printers exist when print_initprinter
    // looks for the default one. The metrics call must follow, since it reads the printer just
    // taken.
    explicit Printer(std::vector<PrinterModel> list = {letterPrinter("Alpha"), rotatedPrinter("Beta", 270, 50)})
        : scope(std::move(list))
    {
        forgetPrinter();
        print_initprinter();
        print_getdevicemetrics(nullptr);
    }
    // The body runs before the scope member is destroyed, so the printer is released while the
    // virtual list still exists.
    ~Printer() override { forgetPrinter(); }

    std::string currentDevice()
    {
        // Null is passed for each output that isn't wanted. With no printer the result is an empty
        // string.
        char device[261];
        print_readdevnames(devModeHandle, devNamesHandle, nullptr, device, nullptr, nullptr);
        return device;
    }

    PrinterScope scope;
};

TEST(PageMetricsDefault, LetterSheetWithTilesBeforeAnyPrinter)
{
    const PageMetrics m = print_defaultmetrics();
    EXPECT_FLOAT_EQ(m.dpiX, 600);
    EXPECT_FLOAT_EQ(m.paperWidth, 8.5f);
    EXPECT_EQ(m.margins.left, 250);
    // 8.5 in of paper less two 0.25 in margins leaves 8.0, and a tile is 0.2 in narrower than
    // that.
    EXPECT_NEAR(m.tileWidth, 7.8f, 1e-5);
    EXPECT_GT(m.tileWidthPx, 0);
    EXPECT_GT(m.tileHeightPx, 0);
}

TEST_F(Printer, StripsBecomeMarginsWithNoExtra)
{
    EXPECT_EQ(currentDevice(), "Alpha");
    EXPECT_EQ(printDlg.lStructSize, 66u);
    EXPECT_EQ(printDlg.nCopies, 1);
    EXPECT_EQ(printDlg.Flags, PD_USEDEVMODECOPIESANDCOLLATE);
    EXPECT_EQ(pageSetupDlg.Flags, PSD_MARGINS);
    // Margins are in thousandths of an inch: a strip of 150 pixels at 600 dpi is 0.25 in, hence
    // 250.
    const RECT& m = pageMetrics.margins;
    EXPECT_EQ(m.left, 250);
    EXPECT_EQ(m.top, 250);
    EXPECT_EQ(m.right, 250);
    EXPECT_EQ(m.bottom, 250);
    // The extra is the part of a margin beyond the unprintable strip, so it is zero when the two
    // are equal.
    EXPECT_FLOAT_EQ(print_extraleft(), 0);
    EXPECT_FLOAT_EQ(print_extrabottom(), 0);
    EXPECT_FLOAT_EQ(pageMetrics.printableWidth, 8.0f);
    EXPECT_FLOAT_EQ(pageMetrics.paperHeight, 11.0f);
    EXPECT_EQ(pageMetrics.physOffset.right, 150);
    EXPECT_EQ(pageMetrics.orientation, 1);
}

TEST_F(Printer, InchMarginsLeaveExtrasAndShrinkAreaAndTile)
{
    pageMetrics.margins = RECT{1000, 1000, 1000, 1000};
    print_getdevicemetrics(nullptr);
    // A 1 in margin less the 0.25 in strip leaves 0.75. Both sides together take 1.5 off the
    // printable 8.0, giving an area of 6.5 in, or 3900 pixels.
    EXPECT_NEAR(print_extraleft(), 0.75f, 1e-6);
    EXPECT_NEAR(print_extratop(), 0.75f, 1e-6);
    EXPECT_NEAR(pageMetrics.areaWidth, 8.0f - 1.5f, 1e-5);
    EXPECT_NEAR(pageMetrics.tileWidth, 6.5f - 0.2f, 1e-5);
    EXPECT_NEAR(pageMetrics.areaHeight, 10.5f - 1.5f, 1e-5);
    EXPECT_EQ(pageMetrics.areaWidthPx, 3900);
    // 6.3 has no exact float value, so the expected count is floored from the stored width instead
    // of being written as 3780.
    EXPECT_EQ(pageMetrics.tileWidthPx, static_cast<int>(std::floor(600 * pageMetrics.tileWidth)));
}

class UnevenPrinter : public Printer {
protected:
    UnevenPrinter() : Printer({letterPrinter("Uneven", 600, 300)}) {}
};

TEST_F(UnevenPrinter, EachAxisUsesItsOwnResolution)
{
    EXPECT_FLOAT_EQ(pageMetrics.dpiY, 300);
    // Margins don't depend on resolution: the quarter inch is 250 on this 300 dpi axis too. Only
    // the pixel sizes below change.
    EXPECT_EQ(pageMetrics.margins.top, 250);
    EXPECT_FLOAT_EQ(pageMetrics.areaHeight, 10.5f);
    EXPECT_EQ(pageMetrics.areaHeightPx, static_cast<int>(std::floor(300 * pageMetrics.areaHeight)));
    EXPECT_EQ(pageMetrics.tileHeightPx, static_cast<int>(std::floor(300 * 10.3f)));
}

TEST(MarginTurn, TableOfOrientationChangesAndRotations)
{
    // Four different values, so that a side taken from the wrong place shows up.
    const RECT m{1, 2, 3, 4};  // left, top, right, bottom
    struct Row {
        int before, after, rotation;
        RECT expected;
    } rows[] = {
        {1, 2, 270, {2, 3, 4, 1}}, {1, 2, 90, {4, 1, 2, 3}}, {2, 1, 90, {2, 3, 4, 1}},
        {2, 1, 270, {4, 1, 2, 3}}, {1, 2, 0, {1, 2, 3, 4}},  {1, 1, 90, {1, 2, 3, 4}},
    };
    for (const Row& r : rows) {
        // Going from 1 to 2 at 270, left takes the old top, top the right, right the bottom and
        // bottom the left: {1, 2, 3, 4} becomes {2, 3, 4, 1}. At 90 the shift runs the other way,
        // and going back from 2 to 1 swaps the two, so a turn and its return restore the margins.
        // An equal orientation or a rotation of 0 changes nothing.
        const RECT t = print_turnmargins(m, r.before, r.after, r.rotation);
        EXPECT_EQ(t.left, r.expected.left) << r.before << r.after << r.rotation;
        EXPECT_EQ(t.top, r.expected.top);
        EXPECT_EQ(t.right, r.expected.right);
        EXPECT_EQ(t.bottom, r.expected.bottom);
    }
}

// Answers a dialog as confirmed, with the given fields as the user's choices. An "error" field
// makes the dialog call fail instead.
tubrix_platform::ModalAnswer accept(std::map<std::string, std::string> fields)
{
    tubrix_platform::ModalAnswer a;
    a.result = 1;
    a.fields = std::move(fields);
    return a;
}

TEST_F(Printer, SetupChangingPrinterStartsMarginsFromItsStrips)
{
    // Margins accepted for the old printer must not carry over; these 900s would show if they did.
    pageSetupDlg.rtMargin = RECT{900, 900, 900, 900};
    tubrix_test::ModalScript script;
    script.answer("PrintDlg", accept({{"printer", "Beta"}}));
    EXPECT_EQ(print_setupdialog(), 1);
    EXPECT_EQ(currentDevice(), "Beta");
    EXPECT_EQ(pageMetrics.margins.left, 500);  // Beta's half-inch strips
    EXPECT_EQ(pageMetrics.margins.bottom, 500);
    EXPECT_EQ(pageMetrics.landscapeRotation, 270);
}

TEST_F(Printer, SetupTurningPaperTurnsAcceptedMargins)
{
    // Each side differs and lies above the 250 strip, so raising margins to the strips can't hide
    // a wrong turn.
    pageSetupDlg.rtMargin = RECT{1000, 500, 300, 400};
    tubrix_test::ModalScript script;
    script.answer("PrintDlg", accept({{"orientation", "landscape"}}));
    EXPECT_EQ(print_setupdialog(), 1);
    // Alpha turns by 90: left from bottom, top from left, right from top, bottom from right.
    const RECT& m = pageMetrics.margins;
    EXPECT_EQ(m.left, 400);
    EXPECT_EQ(m.top, 1000);
    EXPECT_EQ(m.right, 500);
    EXPECT_EQ(m.bottom, 300);
    EXPECT_EQ(pageMetrics.orientation, 2);
    EXPECT_FLOAT_EQ(pageMetrics.paperWidth, 11.0f);
}

TEST_F(Printer, SetupWithNoChangeRestoresAcceptedMarginsUnturned)
{
    // The 1234 differs from the accepted margins on purpose: the result shows that the dialog
    // record, not the current metrics, is the source.
    pageMetrics.margins = RECT{1234, 1234, 1234, 1234};
    pageSetupDlg.rtMargin = RECT{1000, 500, 300, 400};
    tubrix_test::ModalScript script;
    script.answer("PrintDlg", accept({}));
    EXPECT_EQ(print_setupdialog(), 1);
    EXPECT_EQ(pageMetrics.margins.left, 1000);
    EXPECT_EQ(pageMetrics.margins.top, 500);
    EXPECT_EQ(pageMetrics.margins.right, 300);
    EXPECT_EQ(pageMetrics.margins.bottom, 400);
}

TEST_F(Printer, CancelledDialogsChangeNothingAndSayNothing)
{
    pageMetrics.margins = RECT{700, 700, 700, 700};
    const HGLOBAL mode = devModeHandle;
    tubrix_test::ModalScript script;
    // A plain 0 is a cancel without an error, which is why no message box is scripted.
    script.answer("PrintDlg", 0).answer("PrintDlg", 0).answer("PageSetupDlg", 0);
    EXPECT_EQ(print_setupdialog(), 0);
    EXPECT_EQ(print_printdialog(0, nullptr, nullptr), nullptr);
    EXPECT_EQ(print_pagesetupdialog(), 0);
    // The same handle as before: a cancelled dialog must not replace the device mode.
    EXPECT_EQ(devModeHandle, mode);
    EXPECT_EQ(pageMetrics.margins.left, 700);
    EXPECT_EQ(script.transcript().size(), 3u);  // the three dialogs, no message box
}

TEST_F(Printer, DialogFailuresShowTheirMessages)
{
    tubrix_test::ModalScript script;
    script.answer("PrintDlg", accept({{"error", "4107"}}))
        .answer("MessageBox", IDOK, "4107")
        .answer("PrintDlg", accept({{"error", "2"}}))
        .answer("MessageBox", IDOK, "Error")
        .answer("PageSetupDlg", accept({{"error", "9"}}))
        .answer("MessageBox", IDOK, "9");
    EXPECT_EQ(print_setupdialog(), 0);
    EXPECT_EQ(print_printdialog(0, nullptr, nullptr), nullptr);
    EXPECT_EQ(print_pagesetupdialog(), 0);
    // Dialogs and message boxes alternate, so the boxes are entries 1, 3 and 5.
    const auto& t = script.transcript();
    ASSERT_EQ(t.size(), 6u);
    EXPECT_EQ(t[1].text, "Error in printer dialog");
    EXPECT_EQ(t[3].text, "Error selecting printer");
    EXPECT_EQ(t[3].flags & MB_ICONINFORMATION, MB_ICONINFORMATION);
    EXPECT_EQ(t[5].text, "Error in page setup dialog");
}

TEST_F(Printer, PageSetupTakesMarginsAndRecomputes)
{
    tubrix_test::ModalScript script;
    script.answer("PageSetupDlg", accept({{"marginLeft", "1000"}, {"marginTop", "100"},
                                          {"marginRight", "250"}, {"marginBottom", "500"}}));
    EXPECT_EQ(print_pagesetupdialog(), 1);
    EXPECT_EQ(script.transcript()[0].flags, 38u);
    EXPECT_EQ(pageMetrics.margins.left, 1000);
    EXPECT_EQ(pageMetrics.margins.top, 250);  // raised to the strip
    // Only the left margin exceeds its strip, by 0.75 in; below, only the bottom one does, by 0.25
    // in.
    EXPECT_NEAR(pageMetrics.areaWidth, 8.0f - 0.75f, 1e-5);
    EXPECT_NEAR(pageMetrics.areaHeight, 10.5f - 0.25f, 1e-5);
}

TEST_F(Printer, ReportDialogReturnsPrinterContextOwnedByCaller)
{
    tubrix_test::ModalScript script;
    script.answer("PrintDlg", accept({{"printer", "Beta"}}));
    int from = 0, to = 0;
    HDC dc = print_printdialog(0, &from, &to);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(script.transcript()[0].flags, 0x1C010Cu);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 1);
    EXPECT_EQ(pageMetrics.margins.left, 500);
    // Deleting succeeds only if the function left the context alive; releasing it is the caller's
    // job.
    EXPECT_TRUE(DeleteDC(dc));
}

class NoPrinter : public Printer {
protected:
    NoPrinter() : Printer({}) {}
};

TEST_F(NoPrinter, MetricsKeepTheDefaultSheet)
{
    EXPECT_EQ(devModeHandle, nullptr);
    EXPECT_GT(pageMetrics.tileWidthPx, 0);
    EXPECT_EQ(currentDevice(), "");
    // Starts at 5 so that a written 0 can be told from a value left untouched.
    int orientation = 5;
    print_readdevnames(nullptr, nullptr, nullptr, nullptr, nullptr, &orientation);
    EXPECT_EQ(orientation, 0);
}

// The page-selection dialog's fields.
class PrinterFields : public Printer {
protected:
    // Builds a plain window with one edit control for each field the printer code reads or fills.
    // For a child window the menu argument carries the control id, which is how the dialog item
    // calls find it.
    PrinterFields()
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "printfields";
        RegisterClassA(&wc);
        dialog = CreateWindowExA(0, "printfields", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                                 nullptr, nullptr);
        for (int id : {IDC_PRINTER_NAME, IDC_PRINTER_WHERE, IDC_PRINT_COPIES})
            CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, dialog,
                            reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
    }
    // Destroying the parent also destroys its edit controls.
    ~PrinterFields() override { DestroyWindow(dialog); }
    HWND dialog = nullptr;
};

TEST_F(PrinterFields, CopiesBelowOneOrNotANumberGiveOneAndHugeCountsAreCapped)
{
    // nCopies is a 16-bit field: stored without the cap, 70000 would wrap to 4464.
    const std::pair<const char*, int> cases[] = {{"0", 1}, {"-3", 1}, {"word", 1}, {"7", 7}, {"70000", 9999}};
    for (auto [text, copies] : cases) {
        SetDlgItemTextA(dialog, IDC_PRINT_COPIES, text);
        print_readcopies(dialog);
        EXPECT_EQ(printDlg.nCopies, copies) << text;
    }
}

TEST_F(PrinterFields, ShowPrinterSetsOnlyDifferingFields)
{
    char port[261];
    print_readdevnames(devModeHandle, devNamesHandle, nullptr, nullptr, port, nullptr);
    // Returns 1 when it had to change a field. The second call below finds both texts already
    // right and returns 0.
    EXPECT_EQ(print_showprinter(dialog), 1);
    char shown[261];
    GetDlgItemTextA(dialog, IDC_PRINTER_NAME, shown, sizeof shown);
    EXPECT_STREQ(shown, "Alpha");
    GetDlgItemTextA(dialog, IDC_PRINTER_WHERE, shown, sizeof shown);
    EXPECT_STREQ(shown, port);
    EXPECT_EQ(print_showprinter(dialog), 0);
}

}  // namespace

namespace {

// Start-up defers the printer; the first layout takes it with its metrics,
// as start-up took it before; the program's release leaves none deferred.
class DeferredPrinter : public ::testing::Test {
protected:
    // The printer has 300 dpi where the default sheet has 600, so dpiX alone tells which of the
    // two the metrics came from. Nothing is taken here.
    DeferredPrinter() : scope({letterPrinter("Alpha", 300, 300)}) { forgetPrinter(); }
    ~DeferredPrinter() override
    {
        print_releaseprinter();
        forgetPrinter();
    }
    PrinterScope scope;
};

TEST_F(DeferredPrinter, TheFirstLayoutTakesThePrinterAndReleaseLeavesNoneToTake)
{
    // Deferring only notes that a printer is wanted; the handle stays null until a layout is
    // constructed.
    print_deferprinter();
    EXPECT_EQ(devModeHandle, nullptr);
    EXPECT_EQ(pageMetrics.dpiX, 600.0f);  // the default sheet until then
    { PrintLayout first(nullptr); }
    ASSERT_NE(devModeHandle, nullptr);
    // The dialog record shares this handle, so both have to change together.
    EXPECT_EQ(printDlg.hDevMode, devModeHandle);
    EXPECT_EQ(pageMetrics.dpiX, 300.0f);
    EXPECT_EQ(pageMetrics.margins.left, 250);  // zero margins became the strips
    const HGLOBAL taken = devModeHandle;
    { PrintLayout second(nullptr); }
    EXPECT_EQ(devModeHandle, taken);  // taken once

    // A deferral still pending at release must be dropped, or the next layout would take a printer
    // after the program had let go of it.
    print_deferprinter();
    print_releaseprinter();
    EXPECT_EQ(devModeHandle, nullptr);
    // Put back to 600 dpi so that a printer taken by the next layout would show as 300.
    pageMetrics = print_defaultmetrics();
    { PrintLayout after(nullptr); }
    EXPECT_EQ(devModeHandle, nullptr);
    EXPECT_EQ(pageMetrics.dpiX, 600.0f);  // what a caller set stays
}

}  // namespace

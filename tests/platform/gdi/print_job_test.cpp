/*
 * Runs print jobs against virtual printers and checks both the values the calls return and the
 * document captured from them. The fixture installs two printers for each test, and the scope
 * keeps the captured pages readable after the device context is deleted. A job goes through
 * StartDoc, StartPage, drawing, EndPage and EndDoc, and the tests also break that order or cancel
 * midway. The abort procedures steer cancellation through file-level variables, because a plain
 * function pointer can carry no state.
 */
#include "platform/testing/virtual_printer.h"
#include "platform/win_print.h"

#include <gtest/gtest.h>

using namespace tubrix_platform;
using tubrix_platform::testing::letterPrinter;
using tubrix_platform::testing::PrinterScope;

namespace {
int abortCalls = 0;
int cancelAfter = -1;  // the call that answers "cancel"; -1 never

BOOL countingAbortProc(HDC, int)
{
    // The call is counted before it is judged. With cancelAfter at 3, calls 1 and 2 return true
    // and call 3 returns false, which cancels the job.
    ++abortCalls;
    return cancelAfter < 0 || abortCalls < cancelAfter;
}

struct PrintJobTest : ::testing::Test {
    void SetUp() override
    {
        // These variables outlive a test, so a count or a cancel limit left by the previous one
        // would upset the next.
        abortCalls = 0;
        cancelAfter = -1;
        // Unequal resolutions make a swap of the axes visible; the rotation of 270 differs from
        // the 90 that "Office" reports.
        PrinterModel anisotropic = letterPrinter("Draft 600x300", 600, 300);
        anisotropic.landscapeRotation = 270;
        scope = std::make_unique<PrinterScope>(std::vector<PrinterModel>{letterPrinter("Office"), anisotropic});
    }
    void TearDown() override { scope.reset(); }
    std::unique_ptr<PrinterScope> scope;
};

DOCINFOA docInfo(const char* name)
{
    DOCINFOA info{};
    info.cbSize = sizeof info;
    info.lpszDocName = name;
    return info;
}
}  // namespace

TEST_F(PrintJobTest, TwoPageJobIsCapturedWithCapsOfThePaper)
{
    HDC dc = CreateDCA("WINSPOOL", "Office", "virtual:", nullptr);
    ASSERT_NE(dc, nullptr);
    // Letter at 600 dpi with 0.25-inch strips.
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 600);
    // 8.5 by 11 inches at 600 dpi is 5100 by 6600. A strip of 150 on both sides leaves 5100 - 300
    // = 4800 across and 6600 - 300 = 6300 down.
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 5100);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), 6600);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), 150);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETY), 150);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 4800);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 6300);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);

    ASSERT_GT(SetAbortProc(dc, countingAbortProc), 0);
    DOCINFOA info = docInfo("Tubrix");
    ASSERT_GT(StartDocA(dc, &info), 0);
    // The mapping is set once, before the first page, so the second page comes out scaled only if
    // StartPage leaves it alone.
    SetMapMode(dc, MM_ANISOTROPIC);  // state persists across pages
    SetWindowExtEx(dc, 1000, 1000, nullptr);
    SetViewportExtEx(dc, 600, 600, nullptr);
    for (int page = 0; page < 2; ++page) {
        ASSERT_GT(StartPage(dc), 0);
        MoveToEx(dc, 0, 0, nullptr);
        LineTo(dc, 1000 * (page + 1), 0);
        ASSERT_GT(EndPage(dc), 0);
    }
    ASSERT_GT(EndDoc(dc), 0);
    // Two pages with a start and an end each give at least four calls; more polls are allowed.
    EXPECT_GE(abortCalls, 4);  // inside each StartPage and EndPage
    DeleteDC(dc);

    ASSERT_EQ(scope->documentCount(), 1u);
    const CapturedDocument& doc = scope->document(0);
    EXPECT_EQ(doc.name, "Tubrix");
    EXPECT_EQ(doc.printer, "Office");
    EXPECT_TRUE(doc.ended);
    EXPECT_FALSE(doc.aborted);
    ASSERT_EQ(doc.pages.size(), 2u);
    // The last record of page two is its line, and index 1 is the end point: logical 2000 times
    // 600/1000 gives device 1200.
    EXPECT_EQ(doc.pages[1].records.back().device[1].x, 1200);
    EXPECT_EQ(doc.pages[1].records.back().logical[1].x, 2000);
}

TEST_F(PrintJobTest, LandscapeTurnsPaperResolutionAndStrips)
{
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    mode.dmFields = DM_ORIENTATION;
    mode.dmOrientation = DMORIENT_LANDSCAPE;
    HDC dc = CreateDCA("WINSPOOL", "Draft 600x300", "virtual:", &mode);
    ASSERT_NE(dc, nullptr);
    // Turning the paper swaps the resolutions, so 11 inches across at 300 dpi is 3300 and 8.5
    // inches down at 600 dpi is 5100. A quarter-inch strip across is now 75 pixels.
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 600);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 3300);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), 5100);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 3300 - 75 - 75);
    EXPECT_EQ(DeviceCapabilitiesA("Draft 600x300", "virtual:", DC_ORIENTATION, nullptr, nullptr), 270);
    EXPECT_EQ(DeviceCapabilitiesA("Office", "virtual:", DC_ORIENTATION, nullptr, nullptr), 90);
    EXPECT_EQ(DeviceCapabilitiesA("No such printer", "", DC_ORIENTATION, nullptr, nullptr), -1);
    EXPECT_EQ(CreateDCA("WINSPOOL", "No such printer", "", nullptr), nullptr);
    // Back to portrait between jobs.
    mode.dmOrientation = DMORIENT_PORTRAIT;
    // The reset returns the same handle with new measures: 8.5 inches at 600 dpi is 5100 again.
    EXPECT_EQ(ResetDCA(dc, &mode), dc);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 5100);
    DeleteDC(dc);
}

TEST_F(PrintJobTest, CancelInTheAbortProcedureDiscardsTheJobAndLaterCallsFailQuietly)
{
    HDC dc = CreateDCA("WINSPOOL", "Office", "virtual:", nullptr);
    SetAbortProc(dc, countingAbortProc);
    DOCINFOA info = docInfo("Tubrix");
    StartDocA(dc, &info);
    ASSERT_GT(StartPage(dc), 0);  // abort call 1
    // StartPage made call 1, so the poll after 64 lines is call 2 and the one after about 128
    // lines is call 3, which cancels. The rest of the 200 lines must be refused.
    cancelAfter = 3;              // the user cancels during the drawing
    int refused = 0;
    for (int i = 0; i < 200; ++i)
        if (!LineTo(dc, i, i))
            ++refused;
    EXPECT_EQ(abortCalls, 3);  // polled every 64 drawing calls, then no more
    EXPECT_GT(refused, 0);
    EXPECT_EQ(EndPage(dc), SP_ERROR);
    EXPECT_EQ(StartPage(dc), SP_ERROR);
    EXPECT_EQ(EndDoc(dc), SP_ERROR);
    // The three refused calls above must not ask the abort procedure again.
    EXPECT_EQ(abortCalls, 3);
    DeleteDC(dc);

    const CapturedDocument& doc = scope->document(0);
    EXPECT_TRUE(doc.aborted);
    EXPECT_FALSE(doc.ended);
    // The page begun before the cancel stays in the capture, with only the lines accepted until
    // then.
    EXPECT_EQ(doc.pages.size(), 1u);
    EXPECT_LT(doc.pages[0].records.size(), 200u);
}

namespace {
// Holds the context under test so that the procedure deletes that one and no other.
HDC selfDeletingDc = nullptr;
BOOL deletingAbortProc(HDC dc, int)
{
    // A program that tears its printer context down from inside the job.
    if (dc == selfDeletingDc)
        DeleteDC(dc);
    return FALSE;
}
}  // namespace

TEST_F(PrintJobTest, ContextDeletedByItsOwnAbortProcedureIsSafe)
{
    selfDeletingDc = CreateDCA("WINSPOOL", "Office", "virtual:", nullptr);
    SetAbortProc(selfDeletingDc, deletingAbortProc);
    DOCINFOA info = docInfo("Tubrix");
    StartDocA(selfDeletingDc, &info);
    // The first poll happens inside StartPage, so the context disappears while that call is still
    // using it. The call must return an error, and so must the later ones made with the stale
    // handle.
    EXPECT_EQ(StartPage(selfDeletingDc), SP_ERROR);
    for (int i = 0; i < 100; ++i)
        EXPECT_FALSE(LineTo(selfDeletingDc, i, i));
    EXPECT_EQ(EndDoc(selfDeletingDc), SP_ERROR);
    // The abort procedure has already deleted the context, so a second delete is refused.
    EXPECT_FALSE(DeleteDC(selfDeletingDc));
    EXPECT_TRUE(scope->document(0).aborted);
}

TEST_F(PrintJobTest, RasterPagesShowWhatWasPrinted)
{
    PrinterModel raster = letterPrinter("Raster", 100, 100);
    raster.rasterPages = true;
    // This scope is opened while the fixture's is still alive, so the document is read from
    // printers and not from scope.
    PrinterScope printers({raster});
    HDC dc = CreateDCA("WINSPOOL", "Raster", "", nullptr);
    DOCINFOA info = docInfo("Tubrix");
    StartDocA(dc, &info);
    StartPage(dc);
    // FillRect leaves out the right and bottom edges, so columns and rows 10 to 19 turn black: 15
    // lies inside and 25 outside.
    RECT r{10, 10, 20, 20};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EndPage(dc);
    EndDoc(dc);
    DeleteDC(dc);
    const CapturedPage& page = printers.document(0).pages.at(0);
    EXPECT_EQ(tubrix_platform::testing::capturedPixel(page, 15, 15), RGB(0, 0, 0));
    EXPECT_EQ(tubrix_platform::testing::capturedPixel(page, 25, 15), RGB(255, 255, 255));
    // At 100 dpi the width is 850 less two strips of 25, which leaves columns 0 to 799.
    EXPECT_EQ(tubrix_platform::testing::capturedPixel(page, 800, 15), CLR_INVALID);  // beyond the printable width
}

TEST_F(PrintJobTest, AbortDocAndMisuseOfPrinterCalls)
{
    HDC dc = CreateDCA("WINSPOOL", "Office", "virtual:", nullptr);
    EXPECT_EQ(StartPage(dc), SP_ERROR);  // no document yet
    DOCINFOA info = docInfo("first");
    ASSERT_GT(StartDocA(dc, &info), 0);
    EXPECT_EQ(StartDocA(dc, &info), SP_ERROR);  // one document at a time
    StartPage(dc);
    EXPECT_GT(AbortDoc(dc), 0);
    // The abort has already closed the document, so there is nothing left to end.
    EXPECT_EQ(EndDoc(dc), SP_ERROR);
    // A context keeps working for a new document after a cancelled one.
    DOCINFOA second = docInfo("second");
    ASSERT_GT(StartDocA(dc, &second), 0);
    EXPECT_GT(StartPage(dc), 0);
    EXPECT_GT(EndPage(dc), 0);
    EXPECT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    // A cancelled job keeps its place in the capture, so the second document is at index 1.
    ASSERT_EQ(scope->documentCount(), 2u);
    EXPECT_TRUE(scope->document(0).aborted);
    EXPECT_TRUE(scope->document(1).ended);

    // A memory context is no printer, so both job calls are refused.
    HDC memory = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SetAbortProc(memory, countingAbortProc), SP_ERROR);
    EXPECT_EQ(StartDocA(memory, &info), SP_ERROR);
    DeleteDC(memory);
}

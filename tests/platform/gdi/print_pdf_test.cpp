// Printing to a PDF file at true scale, measured independently: the page is
// rasterised by poppler's pdftoppm and the printed line is measured in pixels.
#include "pdf_pages.h"
#include "platform/win_print.h"

#include <cstdlib>
#include <string>

using namespace tubrix_platform;
using namespace pdf_pages;

namespace {
struct DarkRun {
    int length = 0, start = 0, row = 0;
};

// The longest horizontal run of dark pixels of any row.
DarkRun longestDarkRun(const GreyImage& image)
{
    DarkRun best;
    for (int y = 0; y < image.height; ++y) {
        int start = -1;
        for (int x = 0; x <= image.width; ++x) {
            bool dark = x < image.width && image.at(x, y) < 128;
            if (dark && start < 0)
                start = x;
            if (!dark && start >= 0) {
                if (x - start > best.length)
                    best = DarkRun{x - start, start, y};
                start = -1;
            }
        }
    }
    return best;
}
}  // namespace

TEST_F(PdfTest, HundredMillimetreLineMeasuresHundredMillimetres)
{
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils (pdftoppm, pdfinfo) not installed";
    HDC dc = CreateDCA("WINSPOOL", "PDF", file.c_str(), nullptr);
    ASSERT_NE(dc, nullptr);
    ASSERT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 600);
    ASSERT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 5100);
    DOCINFOA info{};
    info.cbSize = sizeof info;
    info.lpszDocName = "Tubrix";
    ASSERT_GT(StartDocA(dc, &info), 0);
    for (int page = 0; page < 2; ++page) {
        ASSERT_GT(StartPage(dc), 0);
        // Tenths of a millimetre, y up: a 100 mm line one inch from the left
        // and two inches down, as the template drawing sets its own mapping.
        SetMapMode(dc, MM_LOMETRIC);
        MoveToEx(dc, 254, -508, nullptr);
        LineTo(dc, 1254, -508);
        ASSERT_GT(EndPage(dc), 0);
    }
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(file + ".part"));

    std::string pdfInfo = run("pdfinfo '" + file + "'");
    std::size_t pages = pdfInfo.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << pdfInfo;
    EXPECT_EQ(std::atoi(pdfInfo.c_str() + pages + 6), 2) << pdfInfo;
    EXPECT_NE(pdfInfo.find("612 x 792 pts"), std::string::npos) << pdfInfo;  // Letter, not fitted

    GreyImage image;
    ASSERT_TRUE(rasterise(file, folder, image));
    ASSERT_EQ(image.width, 5100);

    DarkRun line = longestDarkRun(image);
    int bestLength = line.length, bestStart = line.start, bestRow = line.row;
    double millimetres = bestLength * 25.4 / 600.0;
    EXPECT_NEAR(millimetres, 100.0, 0.1);
    EXPECT_NEAR(bestStart * 25.4 / 600.0, 25.4, 0.1);  // one inch from the paper's edge
    EXPECT_NEAR(bestRow * 25.4 / 600.0, 50.8, 0.1);
}

TEST_F(PdfTest, DeviceOriginIsTheCornerOfThePrintableAreaAndTextIsDrawnInItsCell)
{
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils (pdftoppm, pdfinfo) not installed";
    PrinterModel stripped = tubrix_platform::testing::pdfPrinter("PDF strips", file);
    stripped.strips = RECT{150, 300, 150, 300};  // 0.25 in left and right, 0.5 in top and bottom
    tubrix_platform::testing::PrinterScope printers({stripped});
    HDC dc = CreateDCA("WINSPOOL", "PDF strips", "", nullptr);
    ASSERT_EQ(GetDeviceCaps(dc, HORZRES), 4800);
    ASSERT_EQ(GetDeviceCaps(dc, VERTRES), 6000);
    ASSERT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETY), 300);
    DOCINFOA info{};
    info.cbSize = sizeof info;
    info.lpszDocName = "Tubrix";
    ASSERT_GT(StartDocA(dc, &info), 0);
    ASSERT_GT(StartPage(dc), 0);
    HPEN pen = CreatePen(PS_SOLID, 0, 0);
    SelectObject(dc, pen);
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 1200, 0);  // two inches from the device origin
    LOGFONTA lf{};
    lf.lfHeight = 108;
    lf.lfPitchAndFamily = 0x20;
    HFONT font = CreateFontIndirectA(&lf);
    SelectObject(dc, font);
    TextOutA(dc, 600, 600, "Quandrel", 8);
    EndPage(dc);
    EndDoc(dc);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(pen);
    DeleteObject(font);
    DeleteDC(dc);

    GreyImage image;
    ASSERT_TRUE(rasterise(file, folder, image));
    DarkRun line = longestDarkRun(image);
    EXPECT_NEAR(line.start, 150, 2);
    EXPECT_NEAR(line.row, 300, 2);
    EXPECT_NEAR(line.length, 1200, 3);
    // The text stands in its cell below and right of its reference point.
    int dark = 0;
    for (int y = 900; y < 900 + 108; ++y)
        for (int x = 750; x < 750 + 400; ++x)
            dark += image.at(x, y) < 128;
    EXPECT_GT(dark, 500);
    int above = 0;
    for (int y = 800; y < 900; ++y)
        for (int x = 750; x < 750 + 400; ++x)
            above += image.at(x, y) < 128;
    EXPECT_EQ(above, 0);
}

TEST_F(PdfTest, LandscapePageMatchesTheTurnedCaps)
{
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils (pdftoppm, pdfinfo) not installed";
    PrinterModel stripped = tubrix_platform::testing::pdfPrinter("PDF strips", file);
    stripped.strips = RECT{150, 300, 150, 300};
    stripped.landscapeRotation = 90;
    tubrix_platform::testing::PrinterScope printers({stripped});
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    mode.dmFields = DM_ORIENTATION;
    mode.dmOrientation = DMORIENT_LANDSCAPE;
    HDC dc = CreateDCA("WINSPOOL", "PDF strips", "", &mode);
    ASSERT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 6600);
    ASSERT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), 300);  // the portrait bottom strip turned left
    ASSERT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETY), 150);
    ASSERT_EQ(GetDeviceCaps(dc, HORZRES), 6000);
    DOCINFOA info{};
    info.cbSize = sizeof info;
    info.lpszDocName = "Tubrix";
    StartDocA(dc, &info);
    StartPage(dc);
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 3000, 0);
    EndPage(dc);
    EndDoc(dc);
    DeleteDC(dc);
    EXPECT_NE(run("pdfinfo '" + file + "'").find("792 x 612 pts"), std::string::npos);
    GreyImage image;
    ASSERT_TRUE(rasterise(file, folder, image));
    ASSERT_EQ(image.width, 6600);
    DarkRun line = longestDarkRun(image);
    EXPECT_NEAR(line.start, 300, 2);
    EXPECT_NEAR(line.row, 150, 2);
    EXPECT_NEAR(line.length, 3000, 3);
}

TEST_F(PdfTest, CancelledJobLeavesNoFile)
{
    HDC dc = CreateDCA("WINSPOOL", "PDF", file.c_str(), nullptr);
    DOCINFOA info{};
    info.cbSize = sizeof info;
    info.lpszDocName = "Tubrix";
    ASSERT_GT(StartDocA(dc, &info), 0);
    ASSERT_GT(StartPage(dc), 0);
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 100, 100);
    AbortDoc(dc);
    EXPECT_EQ(EndDoc(dc), SP_ERROR);
    DeleteDC(dc);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(file + ".part"));
}

// The page is what was drawn, once: a clip region in force over many
// strokes (and a turned text among them) is put on the page when it is
// selected, not again at every stroke, and the strokes after the text
// still land where they were drawn.
TEST_F(PdfTest, ClipIsWrittenOncePerPageWhateverIsDrawnUnderIt)
{
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils (pdftoppm, pdfinfo) not installed";
    HDC dc = CreateDCA("WINSPOOL", "PDF", file.c_str(), nullptr);
    ASSERT_NE(dc, nullptr);
    DOCINFOA info{};
    info.cbSize = sizeof info;
    ASSERT_GT(StartDocA(dc, &info), 0);
    HRGN clip = CreateRectRgn(100, 100, 4000, 6000);
    LOGFONTA request{};
    request.lfHeight = -120;
    request.lfEscapement = 900;
    HFONT font = CreateFontIndirectA(&request);
    for (int page = 0; page < 2; ++page) {
        ASSERT_GT(StartPage(dc), 0);
        SelectClipRgn(dc, clip);
        HGDIOBJ before = SelectObject(dc, font);
        for (int i = 0; i < 200; ++i) {
            MoveToEx(dc, 200, 200 + 10 * i, nullptr);
            LineTo(dc, 3000, 200 + 10 * i);
            if (i == 100)
                TextOutA(dc, 3500, 3000, "turned", 6);
        }
        // Past the clip: nothing of it may show.
        MoveToEx(dc, 4500, 3000, nullptr);
        LineTo(dc, 4900, 3000);
        SelectObject(dc, before);
        ASSERT_GT(EndPage(dc), 0);
    }
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    DeleteObject(clip);
    DeleteObject(font);

    const std::string contents = inflatedContents(file);
    ASSERT_GE(occurrences(contents, " l\n"), 400);
    EXPECT_LE(occurrences(contents, "W* n") + occurrences(contents, "W n"), 2) << "one clip path per page";

    GreyImage image;
    ASSERT_TRUE(rasterise(file, folder, image));
    DarkRun line = longestDarkRun(image);
    EXPECT_EQ(line.start, 200);
    EXPECT_EQ(line.length, 2801);
    for (int y = 200; y < 2200; y += 10)
        EXPECT_LT(image.at(2000, y), 128) << "stroke at row " << y;
    for (int x = 4500; x <= 4900; ++x)
        ASSERT_GT(image.at(x, 3000), 128) << "drawn outside the clip at " << x;
}

// Text goes on the page as text in its face, not as outlines of every glyph:
// a reader finds it, and the page stays small.
TEST_F(PdfTest, TextIsWrittenAsTextInItsFace)
{
    if (!havePoppler() || std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "poppler-utils (pdftotext) not installed";
    HDC dc = CreateDCA("WINSPOOL", "PDF", file.c_str(), nullptr);
    ASSERT_NE(dc, nullptr);
    DOCINFOA info{};
    info.cbSize = sizeof info;
    ASSERT_GT(StartDocA(dc, &info), 0);
    ASSERT_GT(StartPage(dc), 0);
    LOGFONTA request{};
    request.lfHeight = -100;
    request.lfWidth = 30;  // stretched narrower than the face
    HFONT font = CreateFontIndirectA(&request);
    HGDIOBJ before = SelectObject(dc, font);
    for (int i = 0; i < 50; ++i)
        TextOutA(dc, 300, 300 + 120 * i, "Branch 12.750 OD", 16);
    SelectObject(dc, before);
    DeleteObject(font);
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);

    const std::string text = run("pdftotext '" + file + "' -");
    EXPECT_EQ(occurrences(text, "Branch 12.750 OD"), 50) << text;
    EXPECT_LT(occurrences(inflatedContents(file), " c\n"), 100) << "glyphs written as curves";
}

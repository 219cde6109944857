// One report line on a printer page, with a fixed text metric of 10 pixels
// per character: trailing spaces, the page turned with its header, text
// broken at spaces over the following lines, an over-wide word, and a line
// height that leaves no room on the page.
#include "layout_fixture.h"

#include "platform/gdi/internal_gdi_recording.h"
#include "platform/testing/virtual_printer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tubrix_platform::DrawOp;
using tubrix_platform::testing::letterPrinter;
using tubrix_platform::testing::PrinterScope;

// One Text record read back from the printer: the zero-based page it landed on and its first
// logical point.
struct Drawn {
    std::size_t page;
    int x, y;
    std::string text;
};

class ReportLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        tubrix_platform::setFakeFontMetrics(true);
        // The page header is built from this value, which is why the turned pages are expected to
        // start with "name".
        on.test.joint.paramMap.add(new Param("JointName", -1, "name", PV_TEXT, CK_NONE, 0));
        // The page metrics are shared beyond the fixture, so they are kept here and put back in
        // TearDown.
        saved = pageMetrics;
        pageMetrics.areaWidthPx = 300;  // 30 characters
        pageMetrics.areaHeightPx = 900;
        // Differs from the area height of 900 on purpose: a turned page takes its last line from
        // this value and its page height from the area.
        pageMetrics.vertRes = 1000;
        dc = CreateDCA("WINSPOOL", "Printer", "", nullptr);
        DOCINFOA info{};
        info.cbSize = sizeof info;
        info.lpszDocName = "report";
        StartDocA(dc, &info);
        StartPage(dc);
        LOGFONTA lf{};
        lf.lfHeight = 20;
        lf.lfWidth = 10;
        font = CreateFontIndirectA(&lf);
        before = SelectObject(dc, font);
        PrintLayout& l = *on.layout;
        l.hdc = dc;
        l.reportPageWidth = 300;
        l.reportLineHeight = 20;
        l.reportLastLine = 40;
        l.reportPage = 1;
        l.reportCurrentLine = 1;
    }
    void TearDown() override
    {
        // The layout outlives this device context, so it must let go of the handle before
        // DeleteDC. The font is likewise deselected before it is deleted.
        on.layout->hdc = nullptr;
        SelectObject(dc, before);
        DeleteObject(font);
        EndPage(dc);
        EndDoc(dc);
        DeleteDC(dc);
        pageMetrics = saved;
        tubrix_platform::setFakeFontMetrics(false);
    }
    // Collects the text of all pages in page and drawing order, so a header comes before the text
    // below it.
    std::vector<Drawn> drawn() const
    {
        std::vector<Drawn> out;
        const auto& pages = printers.document(0).pages;
        for (std::size_t p = 0; p < pages.size(); ++p)
            for (const auto& r : pages[p].records)
                if (r.op == DrawOp::Text)
                    out.push_back({p, r.logical[0].x, r.logical[0].y, r.text});
        return out;
    }

    // Declared before the layout, so the printer exists first and is destroyed last.
    PrinterScope printers{{letterPrinter("Printer")}};
    LayoutOn on{pipePart(1), "in", {}};
    PageMetrics saved;
    HDC dc = nullptr;
    HFONT font = nullptr;
    HGDIOBJ before = nullptr;
};

TEST_F(ReportLine, SpacesOnlyDrawNothingAndAnEmptyTextOnlyTurnsAPageItIsPast)
{
    PrintLayout& l = *on.layout;
    l.reportLine(0, "    ");
    l.reportLine(0, "");
    EXPECT_TRUE(drawn().empty());
    EXPECT_EQ(l.reportCurrentLine, 1);
    EXPECT_EQ(printers.document(0).pages.size(), 1u);
    l.reportCurrentLine = 41;
    l.reportLine(0, "");
    ASSERT_EQ(printers.document(0).pages.size(), 2u);
    const std::vector<Drawn> d = drawn();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].text, "name (Page 2)");
    EXPECT_EQ(l.reportCurrentLine, 2);
}

TEST_F(ReportLine, PastTheLastLineThePageTurnsWithItsHeaderAndTheTextTwoLinesBelow)
{
    PrintLayout& l = *on.layout;
    l.reportCurrentLine = 41;
    l.reportLine(30, "text  ");
    const std::vector<Drawn> d = drawn();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].page, 1u);
    EXPECT_EQ(d[0].text, "name (Page 2)");
    EXPECT_EQ(d[0].x, 0);
    EXPECT_EQ(d[0].y, 0);
    EXPECT_EQ(d[1].text, "text") << "trailing spaces go";
    EXPECT_EQ(d[1].x, 30);
    EXPECT_EQ(d[1].y, 40);
    EXPECT_EQ(l.reportPage, 2);
    EXPECT_EQ(l.reportLastLine, 1000 / 20 - 1) << "the printable height, not the area";
    EXPECT_EQ(l.reportPageHeight, 900);
}

TEST_F(ReportLine, WideTextBreaksAtTheLastSpaceThatFits)
{
    PrintLayout& l = *on.layout;
    // 3 x 30 characters of five-letter words.
    std::string text;
    for (int i = 0; i < 15; ++i)
        text += "word" + std::to_string(i % 10) + " ";
    l.reportLine(0, text.c_str());
    const std::vector<Drawn> d = drawn();
    ASSERT_EQ(d.size(), 3u);
    // 29 characters fit below the 300-pixel width: five words and their spaces.
    EXPECT_EQ(d[0].text, "word0 word1 word2 word3 word4");
    EXPECT_EQ(d[1].text, "word5 word6 word7 word8 word9");
    EXPECT_EQ(d[2].text, "word0 word1 word2 word3 word4");
    for (std::size_t i = 0; i < d.size(); ++i)
        EXPECT_EQ(d[i].y, static_cast<int>(1 + i) * 20);
    EXPECT_EQ(l.reportCurrentLine, 3) << "on the third line: the caller's next line follows it";
}

// The only space comes after 45 characters, or 450 pixels, so no break fits in 300. The text is
// drawn in one piece, and the current line stays where it was.
TEST_F(ReportLine, ASingleOverWideWordIsDrawnWhole)
{
    PrintLayout& l = *on.layout;
    const std::string word(45, 'x');
    l.reportLine(0, (word + " ").c_str());
    const std::vector<Drawn> d = drawn();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].text, word + " ") << "untrimmed, past the right edge";
    EXPECT_EQ(l.reportCurrentLine, 1);
}

TEST_F(ReportLine, ALineTallerThanThePageStillTurnsItOnce)
{
    for (const int height : {0, 5000}) {
        SCOPED_TRACE(height);
        PrintLayout& l = *on.layout;
        l.reportLineHeight = height;
        l.reportLastLine = -3;
        l.reportCurrentLine = 0;
        // Both heights print into the same document, so pages are counted from here.
        const std::size_t pages = printers.document(0).pages.size();
        l.reportLine(0, "after");
        EXPECT_EQ(printers.document(0).pages.size(), pages + 1) << "one new page, no endless turning";
        EXPECT_GE(l.reportLastLine, 2);
        EXPECT_GE(l.reportLineHeight, 1);
        EXPECT_EQ(l.reportCurrentLine, 2);
        EXPECT_EQ(drawn().back().text, "after");
    }
}

}  // namespace

/*
 * Checks how text is measured, placed and broken into lines, through extents, metrics, recorded
 * calls and pixels read back. Most tests select a font into a recording context and measure with
 * extentOf, which reports logical units, so the map mode matters as much as the font. Two tests
 * switch on fake metrics, a setting outside any context, and switch it off again at the end so
 * that later tests measure real fonts. The last test bypasses the drawing calls and compares a
 * realised font directly with the same file opened by Qt.
 */
#include "platform/gdi/internal_gdi_dc.h"
#include "platform/gdi/internal_gdi_fonts.h"
#include "platform/gdi/internal_gdi_recording.h"
#include "platform/win_gdi.h"

#include <gtest/gtest.h>

#include <QRawFont>

#include <cstring>

using tubrix_platform::createRecordingDC;
using tubrix_platform::recordsOf;
using tubrix_platform::RecordingOptions;

namespace {
LOGFONTA layoutFont(LONG height)
{
    // The print layout's request: swiss, no face name, condensed.
    LOGFONTA lf{};
    lf.lfHeight = height;
    // The cast cuts the fraction off: height 60 asks for width 22, height 600 for 222.
    lf.lfWidth = static_cast<LONG>(height / 2.7);
    lf.lfPitchAndFamily = 0x20;
    return lf;
}

SIZE extentOf(HDC dc, const char* text)
{
    SIZE size{};
    GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
    return size;
}
}  // namespace

TEST(GdiText, ExtentsAreRepeatableAndIndependentOfTheContext)
{
    const char* label = "page 12 of 40 - Tubrix by Quandrel LLC";
    LOGFONTA lf = layoutFont(108);  // 0.18 in at 600 dpi
    SIZE first{}, second{};
    // Context and font are made anew in each pass, so equal extents cannot come from reusing the
    // same objects.
    for (SIZE* out : {&first, &second}) {
        HDC dc = createRecordingDC(RecordingOptions{100, 100, 600, 600, false});
        HFONT font = CreateFontIndirectA(&lf);
        HGDIOBJ old = SelectObject(dc, font);
        *out = extentOf(dc, label);
        SelectObject(dc, old);
        DeleteObject(font);
        DeleteDC(dc);
    }
    EXPECT_EQ(first.cx, second.cx);
    EXPECT_EQ(first.cy, 108);
    EXPECT_GT(first.cx, 0);
    // A condensed font of width h / 2.7 averages about that width per character.
    double perChar = static_cast<double>(first.cx) / std::strlen(label);
    // The requested width is 40, so the average may lie between 26 and 54; the real width depends
    // on the letters in the label.
    EXPECT_NEAR(perChar, 108 / 2.7, 108 / 2.7 * 0.35);
}

TEST(GdiText, ExtentsAreInLogicalUnitsOfTheCurrentMapping)
{
    HDC dc = createRecordingDC(RecordingOptions{100, 100, 600, 600, false});
    LOGFONTA lf = layoutFont(60);
    HFONT font = CreateFontIndirectA(&lf);
    SelectObject(dc, font);
    SIZE pixels = extentOf(dc, "Degrees ");
    // Ten logical units per device pixel: the font is realised ten times
    // smaller in pixels, its extent reported back in logical units.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 1000, 1000, nullptr);
    SetViewportExtEx(dc, 100, 100, nullptr);
    // 600 logical units at ten per pixel give a 60 pixel font, the same height as the first one,
    // so the two widths can be compared.
    LOGFONTA big = layoutFont(600);
    HFONT logical = CreateFontIndirectA(&big);
    SelectObject(dc, logical);
    SIZE units = extentOf(dc, "Degrees ");
    EXPECT_EQ(units.cy, 600);
    // The tolerance of 30 logical units is three device pixels, since any rounding in pixels is
    // multiplied by ten on the way back.
    EXPECT_NEAR(units.cx, pixels.cx * 10, 10 * 3);
    // Selecting the stock font releases the last created font, so that both can be deleted.
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
    DeleteObject(logical);
    DeleteDC(dc);
}

TEST(GdiText, MetricsMatchTheExtentsAndNegativeHeightsAreCharacterHeights)
{
    HDC dc = createRecordingDC();
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(dc, &tm));
    EXPECT_EQ(tm.tmHeight, 16);  // the system font's cell
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_EQ(extentOf(dc, "aaaaaaaaaa").cy, tm.tmHeight);

    LOGFONTA lf{};
    // 10 * 96 / 72 is 13.3, cut to 13. The minus sign makes it the height without internal
    // leading, which is why the leading must equal tmHeight - 13 below.
    lf.lfHeight = -13;  // 10 points at 96 dpi, character height
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    lf.lfWeight = FW_NORMAL;
    HFONT tab = CreateFontIndirectA(&lf);
    SelectObject(dc, tab);
    GetTextMetricsA(dc, &tm);
    EXPECT_GT(tm.tmHeight, 13);  // the cell adds the internal leading
    EXPECT_EQ(tm.tmInternalLeading, tm.tmHeight - 13);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(tab);
    DeleteDC(dc);
}

TEST(GdiText, AlignmentPlacesTheReferencePoint)
{
    HDC dc = createRecordingDC(RecordingOptions{400, 100, 96, 96, true});
    SIZE size = extentOf(dc, "12345");
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(0, 255, 0));
    SetTextAlign(dc, TA_RIGHT);
    TextOutA(dc, 200, 10, "12345", 5);
    // The opaque cell ends at the reference point and starts one extent left.
    EXPECT_EQ(GetPixel(dc, 200 - size.cx, 10), RGB(0, 255, 0));
    // The right edge is exclusive: the cell fills 200 - cx up to 199, and pixel 200 keeps the
    // white background.
    EXPECT_EQ(GetPixel(dc, 200, 10), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 200 - size.cx - 1, 10), RGB(255, 255, 255));
    SetTextAlign(dc, TA_CENTER);
    TextOutA(dc, 200, 50, "12345", 5);
    EXPECT_EQ(GetPixel(dc, 200 - size.cx / 2, 50), RGB(0, 255, 0));
    // Written as cx - cx / 2 so that odd widths come out right: a width of 35 starts at 183 and
    // its first free pixel is 218.
    EXPECT_EQ(GetPixel(dc, 200 + size.cx - size.cx / 2, 50), RGB(255, 255, 255));
    DeleteDC(dc);
}

TEST(GdiText, FakeMetricGivesFixedWidths)
{
    tubrix_platform::setFakeFontMetrics(true);
    HDC dc = createRecordingDC();
    LOGFONTA lf = layoutFont(20);
    // layoutFont asked for a width of 7 here; zero drops that request and leaves the width to
    // follow from the height.
    lf.lfWidth = 0;
    HFONT font = CreateFontIndirectA(&lf);
    SelectObject(dc, font);
    EXPECT_EQ(extentOf(dc, "abc").cx, 30);  // half the cell per character
    EXPECT_EQ(extentOf(dc, "abc").cy, 20);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
    DeleteDC(dc);
    tubrix_platform::setFakeFontMetrics(false);
}

TEST(GdiText, DrawTextBreaksAtNewlinesAndWords)
{
    tubrix_platform::setFakeFontMetrics(true);
    HDC dc = createRecordingDC();  // system font: 16-pixel cell, 8 pixels a character
    RECT rect{0, 0, 100, 200};     // 12 characters per line
    // "one two three" would need 13 * 8 = 104 pixels, more than 100, so the line breaks after
    // "two" and the space at the break is not drawn. Three lines of 16 pixels make the height 48.
    int height = DrawTextA(dc, "one two three four\nfive", -1, &rect, DT_WORDBREAK);
    const auto& records = *recordsOf(dc);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].text, "one two");
    EXPECT_EQ(records[1].text, "three four");
    EXPECT_EQ(records[2].text, "five");
    EXPECT_EQ(records[1].device[0].y, 16);
    EXPECT_EQ(height, 48);
    RECT calc{0, 0, 100, 0};
    // Emptied first, so that the check for no records covers the measuring call alone.
    tubrix_platform::clearRecords(dc);
    DrawTextA(dc, "one two three four\nfive", -1, &calc, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(calc.bottom, 48);
    EXPECT_TRUE(recordsOf(dc)->empty());  // measuring draws nothing
    DeleteDC(dc);
    tubrix_platform::setFakeFontMetrics(false);
}

// Every size of a face is made from the face opened once; it must measure
// and draw as the face file opened at that very size does.
TEST(GdiText, AFontAtAnySizeIsTheFaceFileOpenedAtThatSize)
{
    HDC dc = CreateCompatibleDC(nullptr);
    const tubrix_platform::DeviceContext* context = tubrix_platform::findDc(dc);
    ASSERT_NE(context, nullptr);
    const QString text = "Cut template 1:1, seam at 0 deg";
    // Negative values ask for a character height and positive ones for a cell height, so both ways
    // of arriving at a pixel size are covered.
    for (LONG height : {-8, -11, -13, 16, -20, 37, -108}) {
        for (bool bold : {false, true}) {
            LOGFONTA lf{};
            lf.lfHeight = height;
            lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
            std::strcpy(lf.lfFaceName, "Arial");
            const tubrix_platform::RealisedFont font = tubrix_platform::realiseFont(*context, lf);
            ASSERT_TRUE(font.raw.isValid()) << height;
            // The reference takes its file and pixel size from the realised font, so this compares
            // how the font was made, not which face or size was chosen.
            const QRawFont opened(font.file, font.pixelSize, QFont::PreferNoHinting);
            EXPECT_EQ(font.raw.ascent(), opened.ascent()) << height << bold;
            EXPECT_EQ(font.raw.descent(), opened.descent()) << height << bold;
            EXPECT_EQ(font.raw.averageCharWidth(), opened.averageCharWidth()) << height << bold;
            // One glyph list serves both fonts below, which is valid only because the next check
            // demands the same indexes from each.
            const QVector<quint32> glyphs = opened.glyphIndexesForString(text);
            EXPECT_EQ(font.raw.glyphIndexesForString(text), glyphs);
            EXPECT_EQ(font.raw.advancesForGlyphIndexes(glyphs, QRawFont::SeparateAdvances),
                      opened.advancesForGlyphIndexes(glyphs, QRawFont::SeparateAdvances))
                << height << bold;
            // Equal advances do not prove equal shapes, so the rendered coverage of each glyph is
            // compared too.
            for (quint32 glyph : glyphs)
                EXPECT_EQ(font.raw.alphaMapForGlyph(glyph), opened.alphaMapForGlyph(glyph)) << height << bold;
        }
    }
    DeleteDC(dc);
}

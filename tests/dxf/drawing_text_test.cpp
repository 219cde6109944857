// TEXT on the device: the font asked for, its size from the view, the
// control sequences expanded, and the anchor and alignment by justification.
#include "dxf/render_pass.h"

#include "render_fixture.h"

#include <cmath>
#include <cstring>

namespace {

class TextRender : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        tubrix_platform::setFakeFontMetrics(true);
    }
    void TearDown() override
    {
        tubrix_platform::setFakeFontMetrics(false);
        RenderFixture::TearDown();
    }

    DxfText text(const char* value, std::uint16_t justification = 0) const
    {
        DxfText t;
        t.x = 2;
        t.y = 3;
        t.alignX = 5;
        t.alignY = 5;
        t.height = 1;
        t.justification = justification;
        t.text = value;
        return t;
    }

    DrawRecord onlyText()
    {
        paint();
        const auto texts = recorded(DrawOp::Text);
        EXPECT_EQ(texts.size(), 1u);
        return texts.empty() ? DrawRecord{} : texts[0];
    }

    // The extent of the text in the font the record was drawn with, as the
    // platform measures it.
    SIZE extentOf(const DrawRecord& r)
    {
        HFONT font = CreateFontIndirectA(&r.font.request);
        HGDIOBJ previous = SelectObject(dc, font);
        SIZE size{0, 0};
        GetTextExtentPoint32A(dc, r.text.c_str(), static_cast<int>(r.text.size()), &size);
        SelectObject(dc, previous);
        DeleteObject(font);
        return size;
    }
};

TEST_F(TextRender, FontIsTimesNewRomanSizedByTheViewAndTurnedByTheRotation)
{
    DxfText t = text("Label");
    t.rotation = 30;
    t.widthFactor = 0.8;
    add(t, 1);
    const DrawRecord r = onlyText();
    const LOGFONTA& f = r.font.request;
    EXPECT_STREQ(f.lfFaceName, "Times New Roman");
    EXPECT_EQ(f.lfHeight, -27); // -MulDiv(1 * 20 * 1, 96, 72)
    EXPECT_EQ(f.lfWidth, 10);   // 27 * 0.8 / 2
    EXPECT_EQ(f.lfEscapement, 300);
    EXPECT_EQ(f.lfOrientation, 300);
    EXPECT_EQ(f.lfWeight, 0);
    EXPECT_EQ(f.lfOutPrecision, OUT_TT_PRECIS);
    EXPECT_EQ(f.lfCharSet, ANSI_CHARSET);
    EXPECT_EQ(f.lfQuality, NONANTIALIASED_QUALITY);
    EXPECT_EQ(f.lfPitchAndFamily, 0);
    EXPECT_EQ(r.textColor, RGB(255, 0, 0));
    EXPECT_EQ(r.bkMode, TRANSPARENT);
    EXPECT_EQ(r.text, "Label");

    // Twice the zoom, twice the size; a text of a pixel or less is not drawn.
    setZoom(2);
    EXPECT_EQ(onlyText().font.request.lfHeight, -53); // -MulDiv(40, 96, 72)
    setZoom(0.05);
    paint();
    EXPECT_TRUE(recorded(DrawOp::Text).empty());
}

TEST_F(TextRender, HeightZeroTakesTheStylesLastHeight)
{
    DxfTextStyle style;
    style.name = "Standard";
    style.lastHeight = 2;
    DxfText t = text("x");
    t.height = 0;
    t.style = static_cast<std::uint32_t>(drawing_addtable(drawing, DXF_TABLE_STYLE, style));
    add(t);
    EXPECT_EQ(onlyText().font.request.lfHeight, -53);
}

TEST_F(TextRender, ControlSequencesAreDrawnAsTheirSigns)
{
    add(text("45%%d %%c10 %%p1 100%%% %%uA"));
    EXPECT_EQ(onlyText().text, "45\xC2\xB0 \xC3\x98" "10 \xC2\xB1" "1 100% A");
}

TEST_F(TextRender, JustificationChoosesTheAlignmentAndTheAnchor)
{
    // The alignment point (5, 5) is the pixel (100, 120); the position (2, 3) is (40, 160).
    struct Case {
        std::uint16_t justification;
        UINT align;
        double dx, dy; // the anchor from the point, in cell heights (and widths for 2 and 4)
        bool fromPosition;
    };
    const Case cases[] = {
        {0x0000, TA_BOTTOM, 0, 0.2, true},
        {0x0003, TA_BOTTOM, 0, 0.2, true},
        {0x0001, TA_CENTER | TA_BOTTOM, 0, 0.2, false},
        {0x0100, TA_BOTTOM, 0, 0, false},
        {0x0101, TA_CENTER | TA_BOTTOM, 0, 0, false},
        {0x0102, TA_RIGHT | TA_BOTTOM, 0, 0, false},
        {0x0200, TA_LEFT | TA_TOP, 0, -0.5, false},
        {0x0201, TA_CENTER, 0, -0.5, false},
        {0x0202, TA_RIGHT, 0, -0.5, false},
        {0x0300, TA_LEFT | TA_TOP, 0, -0.17, false},
        {0x0301, TA_CENTER, 0, -0.17, false},
        {0x0302, TA_RIGHT, 0, -0.17, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.justification);
        drawing->entities = EntityStore{};
        add(text("Wide", c.justification));
        const DrawRecord r = onlyText();
        const SIZE size = extentOf(r);
        ASSERT_GT(size.cy, 10);
        EXPECT_EQ(r.textAlign, c.align);
        const int x = c.fromPosition ? 40 : 100, y = c.fromPosition ? 160 : 120;
        // Halves are whole pixels before the offset.
        const double offset = c.dy == -0.5 ? -(size.cy / 2) : c.dy * size.cy;
        EXPECT_EQ(r.logical[0].x, x);
        EXPECT_EQ(r.logical[0].y, static_cast<int>(y + offset));
    }
    // Right on the baseline and middle: the top left corner worked out from the text's size.
    drawing->entities = EntityStore{};
    add(text("Wide", 0x0002));
    DrawRecord r = onlyText();
    SIZE size = extentOf(r);
    EXPECT_EQ(r.textAlign, static_cast<UINT>(TA_LEFT | TA_TOP));
    EXPECT_EQ(r.logical[0].x, 100 - size.cx);
    EXPECT_EQ(r.logical[0].y, static_cast<int>(120 - 0.8 * size.cy));
    drawing->entities = EntityStore{};
    add(text("Wide", 0x0004));
    r = onlyText();
    size = extentOf(r);
    EXPECT_EQ(r.logical[0].x, 100 - size.cx / 2);
    EXPECT_EQ(r.logical[0].y, 120 - size.cy / 2);
}

TEST_F(TextRender, ARotatedTextMovesItsAnchorAlongItsOwnDownDirection)
{
    DxfText t = text("Up", 0x0201);
    t.rotation = 90; // reading upward: its bottom faces the right of the screen
    add(t);
    const DrawRecord r = onlyText();
    const SIZE size = extentOf(r);
    EXPECT_EQ(r.font.request.lfEscapement, 900);
    EXPECT_EQ(r.logical[0].x, 100 - size.cy / 2);
    EXPECT_NEAR(r.logical[0].y, 120, 1); // cos 90 degrees is not exactly 0, and anchors are truncated
}

TEST_F(TextRender, TextsTurnWithTheirInsertAndHideOnAnOffLayer)
{
    const auto block = addBlock("Label");
    add(text("In", 0x0100), 7, 0, block);
    DxfInsert insert;
    insert.xScale = insert.yScale = 1;
    insert.rotation = 90;
    insert.block = block;
    add(insert);
    const DrawRecord r = onlyText();
    EXPECT_EQ(r.font.request.lfEscapement, 900);
    // (5, 5) turned a quarter about the origin is (-5, 5): outside the view on the left.
    EXPECT_NEAR(r.logical[0].x, -100, 1);
    EXPECT_NEAR(r.logical[0].y, 120, 1);

    drawing->entities = EntityStore{};
    add(text("Hidden"), 7, addLayer("Off", -1));
    paint();
    EXPECT_TRUE(recorded(DrawOp::Text).empty());
}

} // namespace

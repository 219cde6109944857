/*
 * Checks how a linear dimension is turned into drawable parts (points, lines, text, arrowheads),
 * comparing them with coordinates worked out by hand. The geometry tests build a dimension and a
 * style, pass them to dimension_parts and pick the result apart by payload type and colour. The
 * last test goes through a whole Drawing instead: it fills the tables, stores a dimension and
 * reads the parts back from the block that storing it creates. Part order matters throughout,
 * since several checks index into the results.
 */
#include "dxf/dimension_block.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The four values must stay distinct: linesOf tells the dimension line from the extension lines by
// colour alone.
constexpr std::int16_t ownColor = 7, lineColor = 1, textColor = 2, extColor = 3;

// The default style breaks the line around the text (dimtad 0) and has the same arrowhead at both
// ends. The expected numbers in the tests are derived from these sizes, so changing one here means
// reworking them.
DxfDimStyle style(std::uint8_t dimtad = 0, const std::string& arrow = "ClosedFilled")
{
    DxfDimStyle s;
    s.name = "Dim";
    s.dimasz = 0.18;
    s.dimblk1 = s.dimblk2 = arrow;
    s.dimclrd = lineColor;
    s.dimclrt = textColor;
    s.dimclre = extColor;
    s.dimexe = 0.18;
    s.dimexo = 0.0625;
    s.dimgap = 0.09;
    s.dimtxt = 0.18;
    s.dimtad = dimtad;
    s.dimtxsty = 42;
    return s;
}

// Takes the two measured points, then a point the dimension line passes through, then its angle in
// degrees. The text is fixed and not computed from the distance; its four characters enter into
// the expected gap width.
DxfDimension dimension(double x1, double y1, double x2, double y2, double dx, double dy, double angle)
{
    DxfDimension d;
    d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
    d.dimLineX = dx, d.dimLineY = dy;
    d.angle = angle;
    d.text = "4.00";
    return d;
}

// Copies the matching lines in part order, so it may be called on a temporary, and callers can
// rely on index 0 belonging to the first measured point.
std::vector<DxfLine> linesOf(const std::vector<DimensionPart>& parts, std::int16_t color)
{
    std::vector<DxfLine> lines;
    for (const auto& p : parts)
        if (const auto* l = std::get_if<DxfLine>(&p.payload); l && p.color == color)
            lines.push_back(*l);
    return lines;
}

std::vector<DxfSolid> solidsOf(const std::vector<DimensionPart>& parts)
{
    std::vector<DxfSolid> solids;
    for (const auto& p : parts)
        if (const auto* s = std::get_if<DxfSolid>(&p.payload))
            solids.push_back(*s);
    return solids;
}

// Returns a pointer into the given vector, or null if there is no text. The caller must keep the
// parts in a named variable for as long as it uses the result.
const DxfText* textOf(const std::vector<DimensionPart>& parts)
{
    for (const auto& p : parts)
        if (const auto* t = std::get_if<DxfText>(&p.payload))
            return t;
    return nullptr;
}

constexpr double eps = 1e-9;

// The ends are compared in order, so a line with the right position but drawn the other way round
// fails.
void expectLine(const DxfLine& l, double x1, double y1, double x2, double y2)
{
    EXPECT_NEAR(l.x1, x1, eps);
    EXPECT_NEAR(l.y1, y1, eps);
    EXPECT_NEAR(l.x2, x2, eps);
    EXPECT_NEAR(l.y2, y2, eps);
}

TEST(DimensionGeometry, HorizontalDimensionWithTheTextInTheLine)
{
    const auto parts = dimension_parts(dimension(0, 0, 4, 0, 2, 1, 0), ownColor, style(0));
    std::vector<std::uint16_t> kinds;
    std::vector<std::int16_t> colors;
    for (const auto& p : parts) {
        kinds.push_back(dxf_payload_kind(p.payload));
        colors.push_back(p.color);
    }
    // The order is part of what is checked: points, dimension line, text, arrowheads, extension
    // lines. The block test below relies on it when it reads records 7 and 8 as extension lines.
    EXPECT_EQ(kinds, (std::vector<std::uint16_t>{DXF_POINT, DXF_POINT, DXF_LINE, DXF_LINE, DXF_TEXT, DXF_SOLID,
                                                 DXF_SOLID, DXF_LINE, DXF_LINE}));
    EXPECT_EQ(colors, (std::vector<std::int16_t>{ownColor, ownColor, lineColor, lineColor, textColor, lineColor,
                                                lineColor, extColor, extColor}));
    // Gap half-width w = 4 * 0.18 * 0.3 + 2 * 0.09 = 0.396 around M = (2, 1).
    const auto dimLine = linesOf(parts, lineColor);
    ASSERT_EQ(dimLine.size(), 2u);
    expectLine(dimLine[0], 0, 1, 2 - 0.396, 1);
    expectLine(dimLine[1], 2 + 0.396, 1, 4, 1);
    const auto ext = linesOf(parts, extColor);
    ASSERT_EQ(ext.size(), 2u);
    // An extension line starts dimexe beyond the dimension line (1 + 0.18 = 1.18) and stops dimexo
    // short of the measured point (0 + 0.0625).
    expectLine(ext[0], 0, 1.18, 0, 0.0625);
    expectLine(ext[1], 4, 1.18, 4, 0.0625);
    const DxfText* text = textOf(parts);
    ASSERT_NE(text, nullptr);
    EXPECT_NEAR(text->x, 2, eps);
    EXPECT_NEAR(text->alignY, 1, eps);
    EXPECT_EQ(text->justification, 4);
    EXPECT_EQ(text->height, 0.18);
    EXPECT_EQ(text->widthFactor, 0);
    EXPECT_EQ(text->style, 42u);
    EXPECT_EQ(text->text, "4.00");
}

TEST(DimensionGeometry, ExtensionLinesFollowTheSideOfTheDimensionLine)
{
    // With the dimension line at y = -1 both the overshoot and the offset must change sign, giving
    // -1.18 and -0.0625.
    const auto ext = linesOf(dimension_parts(dimension(0, 0, 4, 0, 2, -1, 0), ownColor, style()), extColor);
    ASSERT_EQ(ext.size(), 2u);
    expectLine(ext[0], 0, -1.18, 0, -0.0625);
    expectLine(ext[1], 4, -1.18, 4, -0.0625);
}

TEST(DimensionGeometry, TextAboveTheUnbrokenLine)
{
    const auto parts = dimension_parts(dimension(0, 0, 4, 0, 2, 1, 0), ownColor, style(1));
    const auto dimLine = linesOf(parts, lineColor);
    ASSERT_EQ(dimLine.size(), 1u);
    expectLine(dimLine[0], 0, 1, 4, 1);
    const DxfText* text = textOf(parts);
    ASSERT_NE(text, nullptr);
    EXPECT_NEAR(text->x, 2, eps);
    // The two terms equal dimgap and half of dimtxt (0.18 / 2), which puts the text at y = 1.18.
    EXPECT_NEAR(text->y, 1 + 0.09 + 0.09, eps);
    EXPECT_NEAR(text->alignY, text->y, eps);
}

TEST(DimensionGeometry, OtherTextPlacementDrawsNoLineAndNoText)
{
    // With dimtad 2 the filled arrowheads remain; they share the line colour but are solids, so
    // linesOf does not count them.
    const auto parts = dimension_parts(dimension(0, 0, 4, 0, 2, 1, 0), ownColor, style(2));
    EXPECT_TRUE(linesOf(parts, lineColor).empty());
    EXPECT_EQ(textOf(parts), nullptr);
    EXPECT_EQ(solidsOf(parts).size(), 2u);
    EXPECT_EQ(linesOf(parts, extColor).size(), 2u);
}

// Every arrowhead's triangle must lie on the dimension line between its ends.
TEST(DimensionGeometry, ClosedFilledArrowsLieBetweenTheEnds)
{
    // a and b are the expected arrow tips, the feet of the measured points on the dimension line.
    // They must be 4 apart, because the loop divides by 4 to get a unit direction.
    struct Case {
        const char* name;
        DxfDimension dim;
        double ax, ay, bx, by;
    };
    const Case cases[] = {
        {"B right of A", dimension(0, 0, 4, 0, 2, 1, 0), 0, 1, 4, 1},
        {"B left of A", dimension(4, 0, 0, 0, 2, 1, 0), 4, 1, 0, 1},
        // Far from the origin both feet get the very same x.
        {"vertical, B above A", dimension(99, 0, 99, 4, 100, 2, 90), 100, 0, 100, 4},
        {"vertical, B below A", dimension(99, 4, 99, 0, 100, 2, 90), 100, 4, 100, 0},
        {"vertical near the origin", dimension(0, 0, 0, 4, 1, 2, 90), 1, 0, 1, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto solids = solidsOf(dimension_parts(c.dim, ownColor, style()));
        ASSERT_EQ(solids.size(), 2u);
        const double tips[2][2] = {{c.ax, c.ay}, {c.bx, c.by}};
        for (int i = 0; i < 2; ++i) {
            const auto& corners = solids[static_cast<std::size_t>(i)].corners;
            EXPECT_NEAR(corners[0].x, tips[i][0], eps);
            EXPECT_NEAR(corners[0].y, tips[i][1], eps);
            // The base of the triangle lies 0.18 from the tip towards the other end.
            const double ux = (tips[1 - i][0] - tips[i][0]) / 4, uy = (tips[1 - i][1] - tips[i][1]) / 4;
            // Corner 0 is the tip, and corners 1 and 2 span the base. For "vertical, B below A"
            // the first tip is (100, 4) and the direction (0, -1), so the base is centred on (100,
            // 3.82).
            const double midX = (corners[1].x + corners[2].x) / 2, midY = (corners[1].y + corners[2].y) / 2;
            EXPECT_NEAR(midX, tips[i][0] + 0.18 * ux, 1e-6);
            EXPECT_NEAR(midY, tips[i][1] + 0.18 * uy, 1e-6);
            EXPECT_NEAR(std::hypot(corners[1].x - corners[2].x, corners[1].y - corners[2].y), 2 * 0.1667 * 0.18, 1e-6);
            // A solid has four corners; a triangle repeats its third one.
            EXPECT_EQ(corners[2].x, corners[3].x);
            EXPECT_EQ(corners[2].y, corners[3].y);
        }
    }
}

TEST(DimensionGeometry, ObliqueTicksAndUnknownArrowKinds)
{
    const auto oblique = dimension_parts(dimension(0, 0, 4, 0, 2, 1, 0), ownColor, style(0, "Oblique"));
    const auto ticks = linesOf(oblique, lineColor);
    ASSERT_EQ(ticks.size(), 4u); // two halves of the dimension line, then the ticks
    expectLine(ticks[2], 0.09, 1.09, -0.09, 0.91); // at A, turned by pi
    // Each tick reaches 0.09, half of dimasz, to either side of its foot in x and y. The half turn
    // at A shows only as swapped ends, compared with the tick at B.
    expectLine(ticks[3], 3.91, 0.91, 4.09, 1.09);

    // Kind names are matched by exact case, and an unknown one yields no arrowhead rather than a
    // default; the two halves of the dimension line stay.
    for (const char* kind : {"", "closedfilled", "Dot"}) {
        SCOPED_TRACE(kind);
        const auto parts = dimension_parts(dimension(0, 0, 4, 0, 2, 1, 0), ownColor, style(0, kind));
        EXPECT_TRUE(solidsOf(parts).empty());
        EXPECT_EQ(linesOf(parts, lineColor).size(), 2u);
        EXPECT_TRUE(dimension_arrow(0, 0, 0, 1, kind, 1, 1).empty());
    }
    // Even a known kind gives no parts when the sixth argument is 3.
    EXPECT_TRUE(dimension_arrow(0, 0, 0, 1, "ClosedFilled", 3, 1).empty());
}

TEST(DimensionGeometry, RotatedDimensionUsesTheFeetOnTheDimensionLine)
{
    // Dimension line y = x + 2 at 45 degrees: feet A = (-1, 1), B = (0, 2).
    const auto parts = dimension_parts(dimension(0, 0, 2, 0, 0, 2, 45), ownColor, style(1));
    const auto dimLine = linesOf(parts, lineColor);
    ASSERT_EQ(dimLine.size(), 1u);
    expectLine(dimLine[0], -1, 1, 0, 2);
    // (-k, k) is the unit vector from the measured points towards the dimension line. The second
    // extension line thus runs from about (-0.127, 2.127) to (1.956, 0.044).
    const double k = 1 / std::sqrt(2.0);
    const auto ext = linesOf(parts, extColor);
    ASSERT_EQ(ext.size(), 2u);
    expectLine(ext[0], -1 - 0.18 * k, 1 + 0.18 * k, -0.0625 * k, 0.0625 * k);
    expectLine(ext[1], 0 - 0.18 * k, 2 + 0.18 * k, 2 - 0.0625 * k, 0.0625 * k);
}

TEST(DimensionGeometry, HalfTurnTakesTheGeneralFormulas)
{
    // tan(180 degrees) is not exactly 0; the result is the horizontal one.
    const auto parts = dimension_parts(dimension(0, 0, 4, 0, 2, 1, 180), ownColor, style(1));
    const auto ext = linesOf(parts, extColor);
    ASSERT_EQ(ext.size(), 2u);
    expectLine(ext[0], 0, 1.18, 0, 0.0625);
    expectLine(ext[1], 4, 1.18, 4, 0.0625);
    const DxfText* text = textOf(parts);
    ASSERT_NE(text, nullptr);
    // The text keeps the angle as given; it is not turned back to 0.
    EXPECT_EQ(text->rotation, 180);
}

TEST(DimensionGeometry, DegenerateInputsLeaveOutThePartsTheyCannotPlace)
{
    // Adding the coordinates tests them together, as one NaN or infinity leaves the sum
    // non-finite. Only lines and solids are looked at.
    auto allFinite = [](const std::vector<DimensionPart>& parts) {
        for (const auto& p : parts) {
            if (const auto* l = std::get_if<DxfLine>(&p.payload))
                if (!std::isfinite(l->x1 + l->y1 + l->x2 + l->y2))
                    return false;
            if (const auto* s = std::get_if<DxfSolid>(&p.payload))
                for (const auto& c : s->corners)
                    if (!std::isfinite(c.x + c.y))
                        return false;
        }
        return true;
    };
    // The first measured point lies on the rotated dimension line.
    const auto onLine = dimension_parts(dimension(0, 2, 2, 0, 0, 2, 45), ownColor, style());
    EXPECT_TRUE(allFinite(onLine));
    // The point (0, 2) has no distance to the line and so no direction for an extension line; (2,
    // 0) still gets its own.
    EXPECT_EQ(linesOf(onLine, extColor).size(), 1u);
    // Both measured points have one foot: no direction for the arrowheads.
    const auto oneFoot = dimension_parts(dimension(1, 1, 1, 1, 0, 2, 45), ownColor, style());
    EXPECT_TRUE(allFinite(oneFoot));
    EXPECT_TRUE(solidsOf(oneFoot).empty());
}

TEST(DimensionBlock, StoredDimensionFillsItsBlockWithHeaderCopies)
{
    // Tables are filled in order of dependence, since each handle is needed by a later record:
    // line type before layer, text style before dimension style.
    Drawing* d = drawing_create();
    DxfLineType lt;
    lt.name = "Continuous";
    DxfLayer layer;
    layer.name = "Dims";
    layer.lineType = static_cast<std::uint32_t>(drawing_addtable(d, DXF_TABLE_LTYPE, lt));
    const auto layerHandle = static_cast<std::uint32_t>(drawing_addtable(d, DXF_TABLE_LAYER, layer));
    DxfTextStyle ts;
    ts.name = "Standard";
    DxfDimStyle ds = style();
    ds.dimtxsty = static_cast<std::uint32_t>(drawing_addtable(d, DXF_TABLE_STYLE, ts));
    DxfDimension dim = dimension(0, 0, 4, 0, 2, 1, 0);
    dim.dimStyle = static_cast<std::uint32_t>(drawing_addtable(d, DXF_TABLE_DIMSTYLE, ds));

    EntityHeader h;
    h.kind = DXF_DIMENSION;
    h.layer = layerHandle;
    h.color = ownColor;
    h.lineTypeScale = 2.5;
    // Storing the dimension is enough to create its block; no separate call fills it.
    ASSERT_NE(drawing_addentity(d, 0, h, dim), 0);
    ASSERT_EQ(drawing_blockcount(d), 1);
    const auto& block = *d->blocks[0];
    EXPECT_EQ(block.record.layer, layerHandle);
    ASSERT_EQ(block.entities.count(), 9u);
    // Parts inherit layer and line type scale from the dimension's header, while kind follows the
    // payload and colour follows the part's role.
    for (const auto& e : block.entities.records) {
        EXPECT_EQ(e.header.kind, dxf_payload_kind(e.payload));
        EXPECT_EQ(e.header.layer, layerHandle);
        EXPECT_EQ(e.header.lineTypeScale, 2.5);
    }
    EXPECT_EQ(block.entities.records[0].header.color, ownColor);
    EXPECT_EQ(block.entities.records[8].header.color, extColor);
    expectLine(std::get<DxfLine>(block.entities.records[7].payload), 0, 1.18, 0, 0.0625);

    // An arrow added by hand takes the header's colour as it is.
    EntityHeader arrow = h;
    // 5 is used by no part above, so finding it proves that the style's line colour was not
    // applied. The header's kind is still DXF_DIMENSION here and must become DXF_LINE in the
    // record.
    arrow.color = 5;
    drawing_dimarrow(*d, block.record.handle, arrow, 0, 0, 0, 1, "Oblique", 1);
    EXPECT_EQ(block.entities.records.back().header.color, 5);
    EXPECT_EQ(block.entities.records.back().header.kind, DXF_LINE);
    // block refers into the drawing, so this has to come after its last use.
    drawing_destroy(d);
}

} // namespace

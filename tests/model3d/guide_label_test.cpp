/*
 * Checks the guide label, a flat symbol with a small letter on it, drawn by model3d_addguidelabel
 * into mesh 6 of a scene. draw() empties the scene, draws one label and returns how many vertices
 * belong to the symbol; the letter's vertices follow from that index. The tests project either
 * part onto the unit axes u, v and n with along(), or compare two drawings vertex by vertex. Sizes
 * and offsets are expected as multiples of s.
 */
#include "model3d/axes_labels.h"

#include "model3d/scene_model.h"
#include "model3d/text3d.h"
#include "support/geometry/line_joint.h"

#include "scene_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A code without a glyph counts as 0 triangles, whereas glyphHeight() needs a code that has one.
int glyphTriangles(int code)
{
    int n = 0;
    for (const float* t = text3d_glyph(code); t && t[0] < TEXT3D_GLYPH_END; t += 9)
        ++n;
    return n;
}

float glyphHeight(int code)
{
    float lo = 1e9f, hi = -1e9f;
    for (const float* t = text3d_glyph(code); t[0] < TEXT3D_GLYPH_END; t += 9)
        for (int k = 0; k < 3; ++k) {
            lo = std::min(lo, t[3 * k + 1]);
            hi = std::max(hi, t[3 * k + 1]);
        }
    return hi - lo;
}

float dot(const CutPoint& a, const CutPoint& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

CutPoint minus(const CutPoint& a, const CutPoint& b)
{
    return xyz(a.x - b.x, a.y - b.y, a.z - b.z);
}

// With no value added, the span is -2e9 but the middle is 0, so a check of the middle means
// something only beside one of the span.
struct Range {
    float lo = 1e9f, hi = -1e9f;
    void add(float v)
    {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    float span() const { return hi - lo; }
    float middle() const { return (lo + hi) / 2; }
};

// A label in the plane of U = (1, 1, 0) and V = (0, 0, 2), of size 50: s = 0.72.
class GuideLabelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        line.joint.scene = &scene;
        scene.setJoint(&line.joint);
        line.settings.insert_or_assign("LineColorGuidelines", std::string("909030"));
    }
    // Draws one label into a fresh mesh 6; gives the number of its symbol's vertices.
    size_t draw(int symbol, int hole, int plug, int dir2, int dir1, int colour = 0)
    {
        scene.clearMesh(-1);
        model3d_addguidelabel(&scene, 6, O, U, V, 50, colour, symbol, hole, plug, dir2, dir1);
        // Holds because the symbol is written before the letter.
        return 3 * static_cast<size_t>(glyphTriangles(symbol));
    }
    const std::vector<CutPoint>& mesh() { return scene.meshAt(6); }
    // Measures vertices [from, to) as distances along a unit axis, counted from the point from0.
    Range along(size_t from, size_t to, const CutPoint& axis, const CutPoint& from0)
    {
        Range r;
        for (size_t i = from; i < to; ++i)
            r.add(dot(minus(mesh()[i], from0), axis));
        return r;
    }

    SceneModel scene;
    LineJoint line{{}};
    const CutPoint O = xyz(1, 2, 3);
    // Neither axis has unit length, so a label that scaled with them would miss the expected
    // sizes.
    CutPoint U = xyz(1, 1, 0), V = xyz(0, 0, 2);
    // Must stay declared before u and n, which are initialised from it in declaration order.
    const float r = std::sqrt(0.5f);
    const CutPoint u = xyz(r, r, 0), v = xyz(0, 0, 1), n = xyz(-r, r, 0);  // n = unit(V x U)
    const float s = 0.12f * (50.0f / 50 * 6);
};

TEST_F(GuideLabelTest, TheFlagsChooseTheLetter)
{
    // The flags are ranked hole, plug, direction 2, so the second row with all of them set still
    // gives 'H'; '1' is left when none of these is set.
    const struct {
        int hole, plug, dir2, dir1;
        char letter;
    } rows[] = {{1, 0, 0, 0, 'H'}, {1, 1, 1, 1, 'H'}, {0, 1, 1, 0, 'P'}, {0, 0, 1, 1, '2'},
                {0, 0, 0, 1, '1'}, {0, 0, 0, 0, '1'}};
    for (const auto& k : rows) {
        const size_t symbol = draw(1, k.hole, k.plug, k.dir2, k.dir1);
        // The letter is recognised by its number of triangles.
        EXPECT_EQ(mesh().size(), symbol + 3 * static_cast<size_t>(glyphTriangles(k.letter))) << k.letter;
    }
}

// The symbol lies at O in the plane of U and V with its own relief toward
// V x U; the letter, 0.35 of the symbol's size, stands across it (reading
// along V, up along U) centred on its anchor.
TEST_F(GuideLabelTest, SymbolAndLetterSitWhereTheirSizesSay)
{
    const size_t symbol = draw(1, 1, 0, 0, 0);
    const Range symbolAlong = along(0, symbol, u, O);
    EXPECT_NEAR(symbolAlong.hi, 1.1555f * s, 1e-4f);
    const Range relief = along(0, symbol, n, O);
    EXPECT_GE(relief.lo, 0.0025f * s - 1e-5f);
    EXPECT_LE(relief.hi, 0.111f * s + 1e-5f);

    // With s = 0.72 the letter is 0.252 high, and its anchor lies 0.0288 along n, 0.504 along u
    // and -0.0072 along v from O.
    const float letterSize = 0.35f * s;
    CutPoint anchor = O;
    for (const auto& [axis, d] : {std::pair{n, 0.04f * s}, std::pair{u, 0.7f * s}, std::pair{v, -0.01f * s}}) {
        anchor.x += axis.x * d;
        anchor.y += axis.y * d;
        anchor.z += axis.z * d;
    }
    const size_t end = mesh().size();
    const Range up = along(symbol, end, u, anchor);
    EXPECT_NEAR(up.span(), letterSize, 1e-5f);  // 'H' runs from 0 to the cap height
    EXPECT_NEAR(up.middle(), 0, 1e-5f);
    const Range reading = along(symbol, end, v, anchor);
    Text3D text;
    // Centring splits the whole advance, which runs 0.05 of the letter size past the ink, so the
    // ink ends that much before the half advance.
    EXPECT_NEAR(reading.hi, text.charWidth('H', letterSize) / 2 - 0.05f * letterSize, 1e-5f);
    const Range depth = along(symbol, end, n, anchor);
    // Half the depth is 0.0252, less than the anchor's 0.0288 along n, so the letter's back stays
    // 0.0036 above the plane of U and V.
    EXPECT_NEAR(depth.lo, -0.1f * letterSize, 1e-5f);
    EXPECT_NEAR(depth.hi, 0.1f * letterSize, 1e-5f);
}

TEST_F(GuideLabelTest, APlugIsThirtyPercentSmaller)
{
    const size_t symbol = draw(1, 1, 0, 0, 0);
    // Has to be measured before the next draw, which clears the mesh.
    const Range hole = along(0, symbol, u, O);
    draw(1, 0, 1, 0, 0);
    const Range plug = along(0, symbol, u, O);
    EXPECT_NEAR(plug.span(), 0.7f * hole.span(), 1e-5f);
    EXPECT_NEAR(plug.hi, 1.1555f * 0.7f * s, 1e-4f);
    // The start index from the first drawing still applies, since both draw symbol 1. The letter
    // shrinks with the symbol, to 0.35 x 0.504 = 0.1764 times the glyph's own height.
    const Range letter = along(symbol, mesh().size(), u, O);
    EXPECT_NEAR(letter.span(), 0.35f * 0.7f * s * glyphHeight('P'), 1e-5f);
}

TEST_F(GuideLabelTest, SymbolTwoMovesTheLetterAlongU)
{
    const size_t one = draw(1, 0, 0, 1, 0);
    // A copy is needed because the second draw replaces the mesh. Each drawing keeps its own start
    // index, as the two symbols may differ in vertex count.
    const std::vector<CutPoint> first(mesh().begin() + static_cast<long>(one), mesh().end());
    const size_t two = draw(2, 0, 0, 1, 0);
    ASSERT_EQ(mesh().size() - two, first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        const CutPoint d = minus(mesh()[two + i], first[i]);
        // The shift is 0.02 x 0.72 = 0.0144 along u, or 0.0102 in x and in y.
        EXPECT_NEAR(d.x, 0.02f * s * u.x, 1e-5f);
        EXPECT_NEAR(d.y, 0.02f * s * u.y, 1e-5f);
        EXPECT_NEAR(d.z, 0.02f * s * u.z, 1e-5f);
    }
}

// Direction 1 turns the letter half a turn about the normal through its
// anchor: each vertex p goes to anchor + 2 ((p - anchor) . n) n - (p - anchor).
TEST_F(GuideLabelTest, DirectionOneTurnsTheLetterHalfATurnAndLeavesTheCallersAxes)
{
    const CutPoint callerU = U, callerV = V;
    // No flag at all also gives the letter '1', so both drawings hold the same vertices in the
    // same order and can be compared by index.
    const size_t symbol = draw(1, 0, 0, 0, 0);
    const std::vector<CutPoint> plain(mesh().begin() + static_cast<long>(symbol), mesh().end());
    draw(1, 0, 0, 0, 1);
    // U and V are the very objects passed to the call, so an axis reversed in place would show
    // here.
    EXPECT_EQ(U.x, callerU.x);
    EXPECT_EQ(U.y, callerU.y);
    EXPECT_EQ(V.z, callerV.z);
    ASSERT_EQ(mesh().size() - symbol, plain.size());
    CutPoint anchor = O;
    for (const auto& [axis, d] : {std::pair{n, 0.04f * s}, std::pair{u, 0.7f * s}, std::pair{v, -0.01f * s}}) {
        anchor.x += axis.x * d;
        anchor.y += axis.y * d;
        anchor.z += axis.z * d;
    }
    for (size_t i = 0; i < plain.size(); ++i) {
        const CutPoint p = minus(plain[i], anchor);
        // The part of p along the normal survives the half turn and the rest changes sign: 0.1
        // along u becomes -0.1, while 0.02 along n stays 0.02.
        const float h = dot(p, n);
        const CutPoint turned = xyz(anchor.x + 2 * h * n.x - p.x, anchor.y + 2 * h * n.y - p.y,
                                    anchor.z + 2 * h * n.z - p.z);
        const CutPoint& got = mesh()[symbol + i];
        EXPECT_NEAR(got.x, turned.x, 1e-5f) << i;
        EXPECT_NEAR(got.y, turned.y, 1e-5f) << i;
        EXPECT_NEAR(got.z, turned.z, 1e-5f) << i;
    }
}

TEST_F(GuideLabelTest, ColourZeroTakesTheGuidelineSetting)
{
    draw(2, 0, 1, 0, 0);
    // The loop covers symbol and letter alike, both in the one colour.
    for (const CutPoint& p : mesh())
        EXPECT_EQ(static_cast<unsigned>(scene_vertex_colour(p)), 0xFF909030u);
    // Any colour other than 0 is used as given, ahead of the setting.
    draw(2, 0, 1, 0, 0, static_cast<int>(0xFF010203u));
    for (const CutPoint& p : mesh())
        EXPECT_EQ(static_cast<unsigned>(scene_vertex_colour(p)), 0xFF010203u);
    line.settings.clear();  // no setting: transparent black
    draw(2, 0, 1, 0, 0);
    // Without this the loop below would pass on an empty mesh.
    ASSERT_FALSE(mesh().empty());
    for (const CutPoint& p : mesh())
        EXPECT_EQ(scene_vertex_colour(p), 0);
}

}  // namespace

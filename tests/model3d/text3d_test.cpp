/*
 * Draws short texts with Text3D into mesh 3 of a scene and measures the vertices that arrive
 * there. The fixture links the scene to a joint and the joint to the text, so what drawText writes
 * can be read straight back. Expected vertex counts come from the glyph tables, expected positions
 * from widths worked out by hand. drawText appends to the mesh and leaves its size, alignment and
 * colour in the text object, so tests that draw repeatedly clear the mesh or note its size first,
 * and later calls such as charWidth rely on the last drawing.
 */
#include "model3d/text3d.h"

#include "model3d/scene_model.h"
#include "support/geometry/line_joint.h"

#include "scene_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float kTol = 1e-4f;

float dot(const CutPoint& a, const CutPoint& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

CutPoint minus(const CutPoint& a, const CutPoint& b)
{
    return xyz(a.x - b.x, a.y - b.y, a.z - b.z);
}

// Walks the glyph's table nine floats at a time, three corners of x, y and z, until a first value
// reaches the end mark. A code without a glyph has a null table and counts 0. Each triangle
// becomes three mesh vertices, hence the factor 3 in the tests.
int glyphTriangles(int code)
{
    int n = 0;
    for (const float* t = text3d_glyph(code); t && t[0] < TEXT3D_GLYPH_END; t += 9)
        ++n;
    return n;
}

// Starts inside out, so the first value added sets both ends. If nothing is added, lo stays above
// hi.
struct Range {
    float lo = 1e9f, hi = -1e9f;
    void add(float v)
    {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
};

class Text3DTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The joint needs its scene before init, which takes the scene from the joint.
        line.joint.scene = &scene;
        text.init(&line.joint, 3);
    }
    // Looked up afresh on each call, so no test keeps a reference across a drawing or a clear.
    const std::vector<CutPoint>& mesh() { return scene.meshAt(3); }
    // The along-u range of vertices [from, to) of the mesh.
    Range along(size_t from, size_t to, const CutPoint& u)
    {
        Range r;
        for (size_t i = from; i < to; ++i)
            r.add(dot(mesh()[i], u));
        return r;
    }

    // Declared before the joint and the text that point to it, so it is destroyed after them.
    SceneModel scene;
    LineJoint line{{}};
    Text3D text;
    const CutPoint origin = xyz(0, 0, 0);
    const CutPoint x = xyz(1, 0, 0), y = xyz(0, 1, 0);
};

TEST_F(Text3DTest, InitAimsAtTheJointsSceneWithTheDefaultDepth)
{
    EXPECT_EQ(text.scene, &scene);
    EXPECT_EQ(text.meshIndex, 3);
    EXPECT_FLOAT_EQ(text.depth, 0.075f);
    EXPECT_EQ(text.size, 0);
    EXPECT_EQ(text.colour, 0);
    // The sign is dropped: a depth of -0.1 is kept as 0.1.
    text.setDepth(-0.1f);
    EXPECT_FLOAT_EQ(text.depth, 0.1f);
}

TEST_F(Text3DTest, LetterAOnScaledAxesLiesInItsBoxWithFacesAtTheDepth)
{
    // The axes are 2 and 3 long and the height is 5, yet the letter must keep the box of size 1:
    // axes give direction only, and a size other than 0 overrides the height.
    text.drawText("A", origin, xyz(2, 0, 0), xyz(0, 3, 0), 5, 1, 0, static_cast<int>(0xFF0A0A5Au));
    ASSERT_EQ(mesh().size(), static_cast<size_t>(3 * glyphTriangles('A')));
    EXPECT_FLOAT_EQ(text.normal.z, -1);  // (0,1,0) x (1,0,0)
    bool front = false, back = false;
    for (const CutPoint& v : mesh()) {
        EXPECT_GE(v.x, -kTol);
        EXPECT_LE(v.x, 0.9802f + kTol);
        EXPECT_GE(v.y, -0.5f - kTol);
        EXPECT_LE(v.y, 0.5059f + kTol);
        EXPECT_NEAR(std::fabs(v.z), 0.075f, 1e-6f);
        front |= v.z > 0;
        back |= v.z < 0;
        EXPECT_EQ(static_cast<unsigned>(scene_vertex_colour(v)), 0xFF0A0A5Au);
    }
    EXPECT_TRUE(front && back);
    // The glyph's width 0.9802 plus a gap of 0.05. A size of 0 asks for the size of the last
    // drawing, here 1.
    EXPECT_NEAR(text.charWidth('A', 0), 1.0302f, kTol);
    EXPECT_NEAR(text.drawChar('A', 0), 1.0302f, kTol);  // the pen after the character
}

// Any two axes: every vertex sits at +-size*depth off the plane of u and v
// along v x u, inside the line's extent from textWidth.
TEST_F(Text3DTest, TextLiesInThePlaneOfItsAxesAlongTheirCrossProduct)
{
    const CutPoint at = xyz(5, -1, 2);
    const CutPoint u = xyz(0, 0, 2), v = xyz(1, 1, 0);
    const float size = 0.5f;
    text.drawText("Pipe 12", at, u, v, 10, size, 0, 0);
    const float r = std::sqrt(0.5f);
    const CutPoint unitU = xyz(0, 0, 1), unitV = xyz(r, r, 0);
    const CutPoint n = xyz(r, -r, 0);  // v x u by hand
    EXPECT_NEAR(text.normal.x, n.x, 1e-6f);
    EXPECT_NEAR(text.normal.y, n.y, 1e-6f);
    EXPECT_NEAR(text.normal.z, n.z, 1e-6f);
    ASSERT_FALSE(mesh().empty());
    Range a, up;
    for (const CutPoint& p : mesh()) {
        // Taken from the text's origin, so that each dot product with a unit axis is a distance
        // along that axis.
        const CutPoint d = minus(p, at);
        EXPECT_NEAR(std::fabs(dot(d, n)), 0.075f * size, 1e-5f);
        a.add(dot(d, unitU));
        up.add(dot(d, unitV));
    }
    EXPECT_GE(a.lo, -kTol);
    // The last glyph's widest point ends the gap short of the line's width.
    EXPECT_NEAR(a.hi, text.textWidth("Pipe 12", size) - 0.05f * size - 0.3f * size, 1e-4f);
    // Glyph heights run from -0.3372 to 1.0689 of the size and are lowered by half of it to centre
    // the line. At size 0.5 that allows -0.4186 to 0.2845.
    EXPECT_GE(up.lo, (-0.3372f - 0.5f) * size - kTol);
    EXPECT_LE(up.hi, (1.0689f - 0.5f) * size + kTol);
}

TEST_F(Text3DTest, ZeroDepthKeepsTheGlyphsOwnThickness)
{
    text.setDepth(0);
    text.drawText("I", origin, x, y, 0, 2, 0, 0);
    // The glyph's own faces lie at 0.04 either side and scale with the size, giving 0.08 here. A
    // depth other than 0 takes their place.
    for (const CutPoint& v : mesh())
        EXPECT_NEAR(std::fabs(v.z), 0.04f * 2, 1e-6f);
}

TEST_F(Text3DTest, VerticesTakeTheOriginsExtraFieldsAndTheColour)
{
    CutPoint at = xyz(0, 0, 0);
    // The colour takes over this field in the vertices; radius, angle and tag come through from
    // the origin.
    at.param = 3;
    at.radius = 4;
    at.angle = 5;
    at.tag = 6;
    text.drawText("-", at, x, y, 0, 1, 0, static_cast<int>(0xFF123456u));
    ASSERT_EQ(mesh().size(), 36u);  // the bar's twelve triangles
    for (const CutPoint& v : mesh()) {
        EXPECT_EQ(static_cast<unsigned>(scene_vertex_colour(v)), 0xFF123456u);
        EXPECT_EQ(v.radius, 4);
        EXPECT_EQ(v.angle, 5);
        EXPECT_EQ(v.tag, 6);
    }
}

TEST_F(Text3DTest, SizeZeroIsAFifthOfTheHeight)
{
    text.drawText("I", origin, x, y, 10, 0, 0, 0);
    // 10 / 5 = 2. The height counts only because the size passed is 0.
    EXPECT_FLOAT_EQ(text.size, 2);
    EXPECT_FLOAT_EQ(text.height, 10);
    Range up;
    for (const CutPoint& v : mesh())
        up.add(v.y);
    EXPECT_NEAR(up.lo, -1, kTol);  // cap height 2, centred on the line
    EXPECT_NEAR(up.hi, 1, kTol);
}

TEST_F(Text3DTest, EmptyTextDrawsNothingAndChangesNothing)
{
    text.drawText("I", origin, x, y, 0, 1, TEXT3D_RIGHT, 7);
    const size_t before = mesh().size();
    // Every argument differs from the first drawing's, so state written before the check for empty
    // text would show below.
    text.drawText("", xyz(9, 9, 9), y, x, 0, 4, TEXT3D_CENTRE, 8);
    text.drawText(nullptr, xyz(9, 9, 9), y, x, 0, 4, TEXT3D_CENTRE, 8);
    EXPECT_EQ(mesh().size(), before);
    EXPECT_EQ(text.size, 1);
    EXPECT_EQ(text.rightAlign, 1);
    EXPECT_EQ(text.colour, 7);
}

// Axes of no length, or parallel ones, give no plane: nothing is written
// (every vertex would be NaN or flat) and the text's state stays as it was.
// Short but sound axes still write.
TEST_F(Text3DTest, AxesWithoutAPlaneWriteNothing)
{
    const float nan = std::nanf("");
    const float inf = INFINITY;
    // As floats, 1e-30 squared is already 0, while the 1e-6 of the sound axes below squares to
    // 1e-12 and still gives a usable length.
    struct Case {
        CutPoint u, v;
    } degenerate[] = {
        {xyz(0, 0, 0), y},       {x, xyz(0, 0, 0)},        {xyz(0, 0, 0), xyz(0, 0, 0)},
        {xyz(1e-30f, 0, 0), y},  {x, xyz(0, 1e-40f, 0)},   // the second is a denormal
        {x, xyz(3, 0, 0)},       {x, xyz(-1, 1e-8f, 0)},   // parallel, near enough
        {xyz(nan, 0, 0), y},     {x, xyz(0, inf, 0)},
    };
    text.drawText("I", origin, x, y, 0, 1, TEXT3D_RIGHT, 7);
    const size_t before = mesh().size();
    for (const Case& k : degenerate) {
        text.drawText("AB", xyz(9, 9, 9), k.u, k.v, 0, 4, TEXT3D_CENTRE, 8);
        EXPECT_EQ(mesh().size(), before) << k.u.x << ' ' << k.v.x << ' ' << k.v.y;
        EXPECT_EQ(text.size, 1);
        EXPECT_EQ(text.rightAlign, 1);
        EXPECT_EQ(text.colour, 7);
        // Still the axis of the first drawing; none of the rejected ones may be left half stored.
        EXPECT_EQ(text.axisU.x, 1);
    }
    // Very short axes at a right angle, then full-length ones about a thousandth of a radian
    // apart: both still span a plane.
    const struct {
        CutPoint u, v;
    } sound[] = {{xyz(1e-6f, 0, 0), xyz(0, 1e-6f, 0)}, {x, xyz(1, 1e-3f, 0)}};
    for (const auto& k : sound) {
        scene.clearMesh(3);
        text.drawText("I", origin, k.u, k.v, 0, 1, 0, 0);
        ASSERT_EQ(mesh().size(), static_cast<size_t>(3 * glyphTriangles('I')));
        // The count alone would not reveal a failed normalisation, since NaN vertices are counted
        // too.
        for (const CutPoint& p : mesh())
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
}

TEST_F(Text3DTest, RightAlignedTextEndsAtTheOrigin)
{
    // Right alignment works leftwards from the origin, last character first. B advances 0.8480 and
    // A 1.0302, so A starts at -1.8782, the whole width. Each glyph's ink stops 0.05 short of its
    // advance: B ends at -0.05, A at -0.8480 - 0.05 = -0.8980.
    text.drawText("AB", origin, x, y, 0, 1, TEXT3D_RIGHT, 0);
    const size_t b = static_cast<size_t>(3 * glyphTriangles('B'));
    ASSERT_EQ(mesh().size(), b + static_cast<size_t>(3 * glyphTriangles('A')));
    const Range first = along(0, b, x);  // B is drawn first
    const Range second = along(b, mesh().size(), x);
    EXPECT_NEAR(first.hi, -0.0500f, kTol);
    EXPECT_NEAR(first.lo, -0.7378f, kTol);
    EXPECT_NEAR(second.hi, -0.8980f, kTol);
    EXPECT_NEAR(second.lo, -1.8782f, kTol);
    EXPECT_NEAR(text.textWidth("AB", 1), 1.8782f, kTol);
}

TEST_F(Text3DTest, CentringWinsOverRightAlignment)
{
    text.drawText("Ab", origin, x, y, 0, 1, TEXT3D_CENTRE | TEXT3D_RIGHT, 0);
    EXPECT_EQ(text.centred, 1);
    EXPECT_EQ(text.rightAlign, 0);
    // A copy, because the clear below empties the mesh itself.
    const std::vector<CutPoint> both = mesh();
    scene.clearMesh(3);
    text.drawText("Ab", origin, x, y, 0, 1, TEXT3D_CENTRE, 0);
    ASSERT_EQ(mesh().size(), both.size());
    for (size_t i = 0; i < both.size(); ++i)
        EXPECT_EQ(mesh()[i].x, both[i].x);
    // Centred on the origin: the line's advances run from -w/2.
    const float w = text.textWidth("Ab", 1);
    EXPECT_NEAR(along(0, mesh().size(), x).hi, w / 2 - 0.05f, kTol);
}

// A space advances half the size when drawn but counts 0.8 in textWidth, so
// centred text with spaces sits 0.15 of the size per space left of centre.
TEST_F(Text3DTest, SpacesAndCodesWithoutGlyphsAdvanceHalfTheSize)
{
    struct Case {
        const char* text;
        // The second text is split in two because a hex escape takes in every hex digit after it,
        // and the letter A is one.
        int gaps;
    } cases[] = {{"A A", 1}, {"A\x80\x7f" "A", 2}, {"A\tA", 1}};
    for (const Case& k : cases) {
        scene.clearMesh(3);
        text.drawText(k.text, origin, x, y, 0, 1, TEXT3D_CENTRE, 0);
        const float w = text.textWidth(k.text, 1);
        EXPECT_NEAR(w, 2 * 1.0302f + 0.8f * static_cast<float>(k.gaps), kTol) << k.text;
        const size_t a = static_cast<size_t>(3 * glyphTriangles('A'));
        // Gaps add no vertices, so the second half of the mesh is the second A.
        ASSERT_EQ(mesh().size(), 2 * a) << k.text;
        const float start = -w / 2;
        // With one gap the width is 2.8604 and the start -1.4302, so the second A starts at
        // -1.4302 + 1.0302 + 0.5 = 0.1 and its ink ends at 1.0802.
        const float secondStart = start + 1.0302f + 0.5f * static_cast<float>(k.gaps);
        EXPECT_NEAR(along(a, 2 * a, x).hi, secondStart + 0.9802f, kTol) << k.text;
        // Exactly centred ink would end at w/2 - 0.05 less what the gaps lost.
        EXPECT_NEAR(along(a, 2 * a, x).hi, w / 2 - 0.05f - 0.3f * static_cast<float>(k.gaps), kTol) << k.text;
    }
    EXPECT_FLOAT_EQ(text.charWidth(' ', 2), 1.6f);
    EXPECT_FLOAT_EQ(text.charWidth(200, 2), 1.6f);
    // The second argument is the pen's position, not a size: from 1, a space at the current size 1
    // moves it to 1.5.
    EXPECT_NEAR(text.drawChar(' ', 1), 1.5f, 1e-6f);
}

TEST_F(Text3DTest, FrontOnlyDropsBackFacesAndTheReliefSymbols)
{
    text.drawText("-", origin, x, y, 0, 1, TEXT3D_FRONTONLY, 0);
    // The bar without its two back-face triangles, the front toward +z.
    ASSERT_EQ(mesh().size(), 30u);
    for (size_t i = 0; i < mesh().size(); i += 3) {
        // Side faces join front to back and so have corners on both sides of z = 0; a triangle
        // wholly behind belongs to the back face.
        const bool allBack = mesh()[i].z < 0 && mesh()[i + 1].z < 0 && mesh()[i + 2].z < 0;
        EXPECT_FALSE(allBack);
    }
    scene.clearMesh(3);
    text.setDepth(0);
    text.drawText("\x01\x02", origin, x, y, 0, 1, TEXT3D_FRONTONLY, 0);
    EXPECT_TRUE(mesh().empty());
    // The same codes without the flag write all their triangles, which shows that the empty mesh
    // above came from the flag and not from missing glyphs.
    text.drawText("\x01\x02", origin, x, y, 0, 1, 0, 0);
    EXPECT_EQ(mesh().size(), static_cast<size_t>(3 * (glyphTriangles(1) + glyphTriangles(2))));
}

}  // namespace

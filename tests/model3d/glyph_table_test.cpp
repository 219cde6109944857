/*
 * Reads the glyph table directly and checks which codes have a glyph, how large the glyphs are and
 * whether each is a closed solid. A glyph is a run of triangles, nine floats each as three x, y, z
 * corners, ended by a first float of TEXT3D_GLYPH_END or more. measure() reduces such a run to a
 * triangle count and a bounding box for the size tests, while the closure test walks the edges
 * itself.
 */
#include "model3d/text3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

namespace {

struct Box {
    int triangles = 0;
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, minZ = 1e9f, maxZ = -1e9f;
};

// The glyph must not be null, as its first float is read at once. A glyph without triangles would
// leave the minima above the maxima.
Box measure(const float* glyph)
{
    Box b;
    // Only the first x of each triangle is compared with the end mark, so x values in the table
    // have to stay below it.
    for (const float* t = glyph; t[0] < TEXT3D_GLYPH_END; t += 9) {
        ++b.triangles;
        for (int k = 0; k < 3; ++k) {
            b.minX = std::min(b.minX, t[3 * k]);
            b.maxX = std::max(b.maxX, t[3 * k]);
            b.minY = std::min(b.minY, t[3 * k + 1]);
            b.maxY = std::max(b.maxY, t[3 * k + 1]);
            b.minZ = std::min(b.minZ, t[3 * k + 2]);
            b.maxZ = std::max(b.maxZ, t[3 * k + 2]);
        }
    }
    return b;
}

TEST(GlyphTable, OnlyCodesOneTwoAndThePrintableOnesHaveGlyphs)
{
    int count = 0;
    for (int code = 0; code < 256; ++code) {
        const bool expected = code == 1 || code == 2 || (code >= 33 && code <= 126);
        EXPECT_EQ(text3d_glyph(code) != nullptr, expected) << code;
        count += expected;
    }
    // Two symbols and the 94 codes from 33 to 126; the space, 32, has no glyph.
    EXPECT_EQ(count, 96);
}

TEST(GlyphTable, TellingGlyphsHaveTheirWidestPoint)
{
    const struct {
        int code;
        float widest;
    } rows[] = {{'-', 0.4159f}, {'I', 0.2557f}, {'1', 0.4409f}, {'A', 0.9802f}, {'W', 1.5298f},
                {'g', 0.6187f}, {'@', 1.4416f}, {'m', 1.0463f}, {'.', 0.2483f}, {1, 1.1555f},
                {2, 1.0499f}};
    for (const auto& r : rows)
        EXPECT_NEAR(measure(text3d_glyph(r.code)).maxX, r.widest, 1e-5f) << r.code;
}

TEST(GlyphTable, TheHyphenIsABarOfTwelveTriangles)
{
    const Box b = measure(text3d_glyph('-'));
    // Two triangles for each of the six sides of a box.
    EXPECT_EQ(b.triangles, 12);
    EXPECT_NEAR(b.minX, 0.0588f, 1e-5f);
    EXPECT_NEAR(b.maxX, 0.4159f, 1e-5f);
    EXPECT_NEAR(b.minY, 0.2551f, 1e-5f);
    EXPECT_NEAR(b.maxY, 0.3915f, 1e-5f);
}

TEST(GlyphTable, LettersSitInTheFontsBoxWithTwoFacesEach)
{
    for (int code = 33; code <= 126; ++code) {
        const float* g = text3d_glyph(code);
        const Box b = measure(g);
        EXPECT_GE(b.minX, -0.0911f) << code;
        EXPECT_LE(b.maxX, 1.5298f) << code;
        EXPECT_GE(b.minY, -0.3372f - 1e-5f) << code;
        EXPECT_LE(b.maxY, 1.0689f) << code;
        bool front = false, back = false;
        for (const float* t = g; t[0] < TEXT3D_GLYPH_END; t += 9) {
            for (int k = 0; k < 3; ++k) {
                const float z = t[3 * k + 2];
                // Exact comparison is intended: letters have vertices on the two face planes only,
                // with nothing in between.
                EXPECT_TRUE(z == -0.04f || z == 0.04f) << code;
                front |= z < 0;
                back |= z > 0;
            }
        }
        EXPECT_TRUE(front && back) << code;
    }
    // Capitals and 'l' rise from the baseline 0 to the cap height 1, so a text's size equals its
    // capital height; 'x' stops at 0.66.
    const struct {
        int code;
        float minY, maxY;
    } caps[] = {{'H', 0, 1}, {'E', 0, 1}, {'l', 0, 1}, {'x', 0, 0.66f}};
    for (const auto& c : caps) {
        const Box b = measure(text3d_glyph(c.code));
        EXPECT_NEAR(b.minY, c.minY, 1e-5f) << c.code;
        EXPECT_NEAR(b.maxY, c.maxY, 1e-5f) << c.code;
    }
    // The two symbols lie wholly on the positive side of z = 0, whereas letters straddle it.
    for (const int code : {1, 2}) {
        const Box b = measure(text3d_glyph(code));
        EXPECT_GE(b.minZ, 0.0025f) << code;
        EXPECT_LE(b.maxZ, 0.111f) << code;
    }
}

// Every glyph is closed and consistently wound: each directed edge a->b is
// matched by as many edges b->a, so no face is missing and none turned.
TEST(GlyphTable, EveryGlyphIsAClosedConsistentlyWoundSolid)
{
    for (int code = 1; code < 127; ++code) {
        const float* g = text3d_glyph(code);
        if (!g)
            continue;
        // Edges are keyed by exact coordinates without welding, so neighbouring triangles must
        // repeat a shared corner with equal values.
        std::map<std::array<float, 6>, int> edges;
        for (const float* t = g; t[0] < TEXT3D_GLYPH_END; t += 9) {
            for (int k = 0; k < 3; ++k) {
                const int m = (k + 1) % 3;
                ++edges[{t[3 * k], t[3 * k + 1], t[3 * k + 2], t[3 * m], t[3 * m + 1], t[3 * m + 2]}];
            }
        }
        int unmatched = 0;
        for (const auto& [e, n] : edges) {
            const auto back = edges.find({e[3], e[4], e[5], e[0], e[1], e[2]});
            // Counts are compared because an edge may be shared by more than two triangles: two
            // uses one way need two the other way.
            if (back == edges.end() || back->second != n)
                ++unmatched;
        }
        EXPECT_EQ(unmatched, 0) << code;
    }
}

TEST(GlyphTable, CodesAreTakenAsBytes)
{
    EXPECT_EQ(text3d_glyph('A' + 256), text3d_glyph('A'));
    EXPECT_EQ(text3d_glyph(-1), nullptr);  // 255
}

}  // namespace

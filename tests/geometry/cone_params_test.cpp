// The cone surface: normalizing, the development about the apex checked
// against the frustum formulas, and lengths the development must keep.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"
#include "shape_fixtures.h"

namespace {

TEST(ConeParams, NormalizeCylinderThreshold)
{
    const ConeParams nearly = make_cone(1.0f, 1.0019f, 5.0f);
    EXPECT_EQ(nearly.radius2, 1.0f);
    EXPECT_EQ(nearly.radiusMax, 1.0f);
    EXPECT_EQ(nearly.apexHeight, 0.0f);
    EXPECT_EQ(nearly.halfAngle, 0.0f);
    EXPECT_EQ(nearly.sectorHalfAngle, 0.0f);
    const ConeParams cone = make_cone(1.0f, 1.0021f, 5.0f);
    EXPECT_FLOAT_EQ(cone.radius2, 1.0021f);
    EXPECT_NE(cone.apexHeight, 0.0f);
}

TEST(ConeParams, NormalizeBothApexSides)
{
    struct Case {
        const char* name;
        float r1, r2;
        float apexHeight, halfAngle, slope;
    } cases[] = {
        // radius 1 to 2 over length 1: the apex lies 2 before the larger end.
        {"widening", 1.0f, 2.0f, 2.0f, GEOM_PI / 4.0f, 1.0f},
        {"narrowing", 2.0f, 1.0f, -2.0f, -GEOM_PI / 4.0f, -1.0f},
    };
    for (const Case& c : cases) {
        const ConeParams cone = make_cone(c.r1, c.r2, 1.0f);
        EXPECT_FLOAT_EQ(cone.apexHeight, c.apexHeight) << c.name;
        EXPECT_FLOAT_EQ(cone.halfAngle, c.halfAngle) << c.name;
        EXPECT_FLOAT_EQ(cone.slope, c.slope) << c.name;
        EXPECT_FLOAT_EQ(std::tan(cone.halfAngle), cone.slope) << c.name;
        EXPECT_FLOAT_EQ(cone.sectorHalfAngle, GEOM_PI / std::sqrt(2.0f)) << c.name;
        // The radius vanishes at the apex and is radius2 at the far end.
        EXPECT_FLOAT_EQ(cone.eval(4, 1.0f), c.r2) << c.name;
        EXPECT_FLOAT_EQ(cone.eval(0, cone.eval(1, 0.0f)), 0.0f) << c.name;
    }
}

TEST(ConeParams, EvalCodesInvertEachOther)
{
    for (const ConeParams& cone : {make_cone(1.0f, 3.0f, 4.0f, 0.5f), make_cone(3.0f, 1.0f, 4.0f, -0.7f)}) {
        for (float x : {-1.0f, 0.0f, 1.3f, 3.9f}) {
            EXPECT_NEAR(cone.eval(1, cone.eval(0, x)), x, 1e-5f);
            EXPECT_NEAR(cone.eval(12, cone.eval(11, x)), x, 1e-5f);
        }
        EXPECT_EQ(cone.eval(9, 0.0f), -cone.axialOffset);
        EXPECT_EQ(cone.eval(10, 0.0f), cone.length - cone.axialOffset);
        EXPECT_FLOAT_EQ(cone.eval(4, cone.eval(9, 0.0f)), cone.radius1);
        EXPECT_FLOAT_EQ(cone.eval(4, cone.eval(10, 0.0f)), cone.radius2);
    }
    // Beyond the apex the radius is 0.
    const ConeParams cone = make_cone(1.0f, 2.0f, 1.0f);
    EXPECT_EQ(cone.eval(4, -1.5f), 0.0f);
    const ConeParams back = make_cone(2.0f, 1.0f, 1.0f);
    EXPECT_EQ(back.eval(4, 2.5f), 0.0f);
}

// The frustum D 200, d 100, h 150: slant 158.114, outer pattern radius
// 316.228, sector angle 113.84 degrees.
TEST(ConeParams, ConcentricFrustumMatchesClosedForm)
{
    const double slant = std::sqrt(150.0 * 150.0 + 50.0 * 50.0);
    const double outer = slant * 200.0 / 100.0;
    const double sectorDeg = 360.0 * 100.0 / outer;
    EXPECT_NEAR(slant, 158.114, 1e-3);
    EXPECT_NEAR(outer, 316.228, 1e-3);
    EXPECT_NEAR(sectorDeg, 113.84, 1e-2);

    for (bool largeFirst : {true, false}) {
        const ConeParams cone = largeFirst ? make_cone(100.0f, 50.0f, 150.0f) : make_cone(50.0f, 100.0f, 150.0f);
        EXPECT_NEAR(std::fabs(cone.apexHeight), 300.0, 1e-3);
        EXPECT_NEAR(2.0 * cone.sectorHalfAngle * 180.0 / M_PI, sectorDeg, 1e-3);
        const float largeEnd = largeFirst ? cone.eval(9, 0.0f) : cone.eval(10, 0.0f);
        const float smallEnd = largeFirst ? cone.eval(10, 0.0f) : cone.eval(9, 0.0f);
        // The apex in template coordinates.
        const float apexX = cone.eval(12, 0.0f);
        float minPsi = 10, maxPsi = -10;
        for (int k = 0; k <= 64; ++k) {
            const float a = -GEOM_PI + GEOM_TWO_PI * static_cast<float>(k) / 64.0f;
            CutPoint big, small, fb, fs;
            cone.makePoint(&big, cone.radius1, largeEnd, a);
            cone.makePoint(&small, cone.radius1, smallEnd, a);
            cone.toFlat(&big, &fb);
            cone.toFlat(&small, &fs);
            EXPECT_NEAR(std::hypot(fb.x - apexX, fb.y), outer, 2e-3) << "large rim at " << a;
            EXPECT_NEAR(std::hypot(fs.x - apexX, fs.y), outer - slant, 2e-3) << "small rim at " << a;
            const float psi = std::atan2(fb.y, std::fabs(fb.x - apexX));
            minPsi = std::min(minPsi, psi);
            maxPsi = std::max(maxPsi, psi);
        }
        EXPECT_NEAR((maxPsi - minPsi) * 180.0 / M_PI, sectorDeg, 1e-3) << largeFirst;
        // Along the top generator the rims lie one slant apart.
        EXPECT_NEAR(std::fabs(cone.eval(16, 0.0f) - cone.eval(15, 0.0f)), slant, 1e-3) << largeFirst;
    }
}

TEST(ConeParams, DevelopmentKeepsGeneratorAndRimLengths)
{
    for (const ConeParams& cone : {make_cone(2.0f, 5.0f, 6.0f, 1.0f), make_cone(5.0f, 2.0f, 6.0f, -1.0f)}) {
        // Along a generator: flat distance equals the distance in space.
        for (float a : {-2.5f, 0.0f, 1.1f}) {
            CutPoint p0, p1, f0, f1;
            cone.makePoint(&p0, cone.radius1, cone.eval(9, 0.0f), a);
            cone.makePoint(&p1, cone.radius1, cone.eval(9, 0.0f) + 4.5f, a);
            cone.toFlat(&p0, &f0);
            cone.toFlat(&p1, &f1);
            EXPECT_NEAR(distance3(f0, f1), distance3(p0, p1), 1e-4f) << "generator at " << a;
        }
        // Around each rim: the flat arc equals the rim circumference.
        for (float axial : {cone.eval(9, 0.0f), cone.eval(10, 0.0f)}) {
            const int n = 2000;
            double flatArc = 0.0;
            CutPoint prev;
            for (int k = 0; k <= n; ++k) {
                const float a = -GEOM_PI + GEOM_TWO_PI * static_cast<float>(k) / n;
                CutPoint p, f;
                cone.makePoint(&p, cone.radius1, axial, a);
                cone.toFlat(&p, &f);
                if (k > 0)
                    flatArc += distance3(prev, f);
                prev = f;
            }
            const double rim = 2.0 * M_PI * cone.eval(4, axial);
            EXPECT_NEAR(flatArc, rim, rim * 1e-5) << "rim at " << axial;
        }
    }
}

TEST(ConeParams, FlatAndBackReturnsThePoint)
{
    struct Case {
        const char* name;
        float r1, r2, length, axialOffset;
    } cones[] = {
        {"widening", 2.0f, 5.0f, 6.0f, 0.0f},
        {"narrowing", 5.0f, 2.0f, 6.0f, 0.0f},
        {"widening, shifted origin", 2.0f, 5.0f, 6.0f, 1.5f},
        {"narrowing, shifted origin", 5.0f, 2.0f, 6.0f, -2.0f},
        {"cylinder-like", 3.0f, 3.001f, 6.0f, 0.0f},
    };
    for (const Case& c : cones) {
        const ConeParams cone = make_cone(c.r1, c.r2, c.length, c.axialOffset, 0.3f);
        for (float depth : {0.0f, 0.3f}) {
            for (float axial : {0.5f, 2.0f, 4.5f}) {
                for (float a : {-3.0f, -1.0f, 0.0f, 0.7f, 2.9f}) {
                    CutPoint p, flat, back;
                    cone.makePoint(&p, cone.radius1 - depth, axial - cone.axialOffset, a);
                    cone.toFlat(&p, &flat);
                    EXPECT_EQ(flat.z, 0.0f);
                    cone.toSpace(&back, &flat, flat.radius);
                    EXPECT_NEAR(back.x, p.x, 2e-5f) << c.name << " depth " << depth << " a " << a;
                    EXPECT_NEAR(back.y, p.y, 2e-5f) << c.name << " depth " << depth << " a " << a;
                    EXPECT_NEAR(back.z, p.z, 2e-5f) << c.name << " depth " << depth << " a " << a;
                    EXPECT_NEAR(cone.flatAngle(&flat, 1), a, 2e-5f) << c.name << " a " << a;
                }
            }
        }
    }
}

TEST(ConeParams, InsideSurfaceLiesOneWallBelow)
{
    // A point at radius1 - t lies at normal distance t inside the outer
    // surface, moved along the axis by sin(halfAngle) t.
    for (const ConeParams& cone : {make_cone(2.0f, 5.0f, 6.0f, 0.0f, 0.4f), make_cone(5.0f, 2.0f, 6.0f, 0.0f, 0.4f)}) {
        const float t = cone.thickness;
        const float axial = 3.0f;
        CutPoint outer, inner;
        cone.makePoint(&outer, cone.radius1, axial, 0.5f);
        cone.makePoint(&inner, cone.radius1 - t, axial, 0.5f);
        EXPECT_NEAR(inner.z - outer.z, std::sin(cone.halfAngle) * t, 1e-6f);
        // Distance of the inner point from the outer generator at its angle
        // (a line in the plane through the axis).
        const float rOuter0 = cone.eval(4, 0.0f), rOuter1 = cone.eval(4, 6.0f);
        const float rInner = std::hypot(inner.x, inner.y);
        const float d = line_signed_distance(inner.z, rInner, 0.0f, rOuter0, 6.0f, rOuter1);
        EXPECT_NEAR(std::fabs(d), t, 1e-5f);
        EXPECT_LT(rInner, cone.eval(4, inner.z));  // on the inner side
    }
}

TEST(ConeParams, OffsetCopyIsTheParallelSurface)
{
    for (const ConeParams& cone : {make_cone(2.0f, 5.0f, 6.0f, 0.0f, 0.4f), make_cone(5.0f, 2.0f, 6.0f, 0.0f, 0.4f)}) {
        ConeParams inside = make_cone(1.0f, 1.0f, 1.0f);
        cone.offsetCopy(cone.radius1 - 0.4f, &inside);
        EXPECT_EQ(inside.getType(), SHAPE_CONE);
        EXPECT_FLOAT_EQ(inside.halfAngle, cone.halfAngle);
        // A point of the offset surface lies 0.4 inside the original.
        CutPoint p;
        inside.makePoint(&p, inside.radius1, 2.0f, 0.0f);
        // Both surfaces share the joint's axial coordinate.
        const float d = line_signed_distance(p.z, p.y, 0.0f, cone.eval(4, 0.0f), 6.0f, cone.eval(4, 6.0f));
        EXPECT_NEAR(std::fabs(d), 0.4f, 1e-5f);
    }
}

TEST(ConeParams, WrapRotateAndShift)
{
    const ConeParams cone = make_cone(2.0f, 5.0f, 6.0f);
    CutPoint p, flat;
    cone.makePoint(&p, cone.radius1, 3.0f, 1.0f);
    cone.toFlat(&p, &flat);

    // Rotating the flat point equals unrolling the turned point.
    CutPoint turned = flat, p2, flat2;
    EXPECT_EQ(cone.rotate(&turned, 0.0f), 0);
    EXPECT_EQ(cone.rotate(&turned, 0.8f), 1);
    cone.makePoint(&p2, cone.radius1, 3.0f, 1.8f);
    cone.toFlat(&p2, &flat2);
    EXPECT_NEAR(turned.x, flat2.x, 1e-5f);
    EXPECT_NEAR(turned.y, flat2.y, 1e-5f);
    EXPECT_FLOAT_EQ(turned.angle, 1.8f);

    // Ten turns away comes back onto the reference turn, as one rotation.
    CutPoint far = flat;
    cone.rotate(&far, 10.0f * GEOM_TWO_PI);
    const float shift = cone.wrapNearAngle(&far, 1.0f);
    EXPECT_NEAR(shift, -10.0f * GEOM_TWO_PI, 1e-4f);
    EXPECT_NEAR(far.angle, 1.0f, 1e-4f);
    EXPECT_NEAR(far.x, flat.x, 1e-3f);
    EXPECT_NEAR(far.y, flat.y, 1e-3f);
    CutPoint near = flat;
    EXPECT_EQ(cone.wrapNearAngle(&near, 1.0f + 3.1f), 0.0f);

    // A reference that is not finite changes nothing.
    CutPoint still = flat;
    EXPECT_EQ(cone.wrapNearAngle(&still, std::numeric_limits<float>::infinity()), 0.0f);
    EXPECT_EQ(still.x, flat.x);
    EXPECT_EQ(still.y, flat.y);

    // Shifting along the axis moves the point along its generator.
    CutPoint moved = flat, p3, flat3;
    EXPECT_EQ(cone.shiftAxial(&moved, 0.0f), 1);
    EXPECT_EQ(cone.shiftAxial(&moved, 0.5f), 1);
    const float slant = 0.5f / std::cos(cone.halfAngle);
    EXPECT_NEAR(distance3(moved, flat), slant, 1e-5f);
    cone.makePoint(&p3, cone.radius1, 3.0f + 0.5f, 1.0f);
    cone.toFlat(&p3, &flat3);
    EXPECT_NEAR(moved.x, flat3.x, 1e-4f);
    EXPECT_NEAR(moved.y, flat3.y, 1e-4f);
}

TEST(ConeParams, FlatArcIsTheDevelopmentAngle)
{
    // Around the axis by phi is phi sin(halfAngle) around the apex of the development.
    for (const ConeParams& cone : {make_cone(2.0f, 5.0f, 6.0f, 0.5f), make_cone(5.0f, 2.0f, 6.0f, -0.5f)}) {
        for (float phi : {-3.0f, -1.2f, 0.0f, 0.4f, 2.8f}) {
            CutPoint p, flat;
            cone.makePoint(&p, cone.radius1, 2.0f, phi);
            cone.toFlat(&p, &flat);
            EXPECT_NEAR(cone.flatArc(&flat), phi * std::sin(cone.halfAngle), 1e-5f) << phi;
        }
    }
}

TEST(ConeParams, ClassQuirks)
{
    const ConeParams cone = make_cone(2.0f, 5.0f, 6.0f);
    CutPoint flat, p;
    flat.x = 1.0f;
    flat.angle = 0.5f;
    cone.toSpace(&p, &flat, 0.0f);  // radius 0 is not replaced
    EXPECT_EQ(p.radius, 0.0f);
    const ConeParams cyl = make_cone(2.0f, 2.0f, 6.0f);
    cyl.toSpace(&p, &flat, 0.0f);
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.y, 0.0f);
    CutPoint f;
    EXPECT_EQ(cyl.rotate(&f, 0.0f), 0);
    EXPECT_EQ(cyl.shiftAxial(&f, 0.0f), 1);
    // The cylinder-like cone's flat arc is an angle, not a length.
    f.y = 3.0f;
    EXPECT_FLOAT_EQ(cyl.flatArc(&f), 1.5f);
    EXPECT_FLOAT_EQ(cyl.flatAngle(&f, 0), 1.5f);
}

TEST(ConeParams, RimFlatPositionsAndInchesAgainstMillimetres)
{
    const ConeParams inches = make_cone(2.0f, 5.0f, 6.0f, 0.5f, 0.25f);
    ConeParams mm = make_cone(1.0f, 1.0f, 1.0f);
    mm.scaleFrom(&inches, 25.4f);
    EXPECT_EQ(mm.getType(), SHAPE_CONE);
    EXPECT_FLOAT_EQ(mm.halfAngle, inches.halfAngle);
    for (float a : {-2.0f, 0.0f, 1.5f}) {
        EXPECT_NEAR(mm.eval(15, a), inches.eval(15, a) * 25.4f, 1e-3f);
        EXPECT_NEAR(mm.eval(16, a), inches.eval(16, a) * 25.4f, 1e-3f);
        CutPoint pi, pm, fi, fm;
        inches.makePoint(&pi, inches.radius1, 2.0f, a);
        mm.makePoint(&pm, mm.radius1, 2.0f * 25.4f, a);
        inches.toFlat(&pi, &fi);
        mm.toFlat(&pm, &fm);
        EXPECT_NEAR(fm.x, fi.x * 25.4f, 1e-3f);
        EXPECT_NEAR(fm.y, fi.y * 25.4f, 1e-3f);
    }
    // The end-1 rim starts the template at flat x 0 on the top generator.
    const ConeParams plain = make_cone(2.0f, 5.0f, 6.0f);
    EXPECT_NEAR(plain.eval(15, 0.0f), 0.0f, 1e-5f);
}

}  // namespace

// The generator-plane cut and the least-squares fit of the near-parallel
// simplification.
#include "geometry/generator_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry/cone_params.h"
#include "geometry/geom_constants.h"

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

void emptyRecords(FitSample* r, int n)
{
    for (int i = 0; i < n; ++i) {
        r[i] = FitSample{};
        r[i].angle = NaN;
        r[i].t = NaN;
    }
}

double polyAt(const double c[5], double x)
{
    return c[0] + x * (c[1] + x * (c[2] + x * (c[3] + x * c[4])));
}

ConeParams coneOf(float r1, float r2, float length, float axialOffset)
{
    ConeParams c(nullptr, 1);
    c.radius1 = r1;
    c.radius2 = r2;
    c.radiusMin = std::min(r1, r2);
    c.radiusMax = std::max(r1, r2);
    c.length = length;
    c.axialOffset = axialOffset;
    c.normalize();
    return c;
}

}  // namespace

// A polynomial of degree 4 sampled at enough distinct angles comes back;
// two coefficients fit a straight line and leave the rest 0; the centre
// record is the phase origin.
TEST(GeneratorFit, RecoversPolynomialsThroughTheCentre)
{
    const double c[5] = {0.3, -0.2, 0.15, 0.05, -0.02};
    const float ref = 0.4f;
    FitSample r[FIT_RECORDS_READ];
    emptyRecords(r, FIT_RECORDS_READ);
    const float offsets[] = {-1.2f, -0.8f, -0.5f, -0.2f, 0.0f, 0.3f, 0.6f, 1.1f};
    for (int i = 0; i < 8; ++i) {
        r[i].angle = ref + offsets[i];
        r[i].t = static_cast<float>(polyAt(c, offsets[i]));
        r[i].kind = offsets[i] == 0.0f ? 't' : 'o';
        r[i].side = offsets[i] == 0.0f ? 'b' : 'l';
    }
    float got[6];
    ASSERT_TRUE(conebranch_fitcurve(r, got, 5));
    EXPECT_EQ(got[5], ref);
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(got[k], c[k], 1e-4) << k;

    // Points of a straight line.
    for (int i = 0; i < 8; ++i)
        r[i].t = static_cast<float>(0.7 - 0.25 * offsets[i]);
    ASSERT_TRUE(conebranch_fitcurve(r, got, 2));
    EXPECT_NEAR(got[0], 0.7, 1e-5);
    EXPECT_NEAR(got[1], -0.25, 1e-5);
    for (int k = 2; k < 5; ++k)
        EXPECT_EQ(got[k], 0.0f);
}

// Angles fold about ref into [-pi, pi]: ref 3.1 and a sample at -3.1 lie
// 0.0831855 apart, so a line through it and the centre has that run.
TEST(GeneratorFit, FoldsAnglesAcrossTheSeam)
{
    FitSample r[FIT_RECORDS_READ];
    emptyRecords(r, FIT_RECORDS_READ);
    r[0].angle = 3.1f;
    r[0].t = 0.0f;
    r[0].kind = 't';
    r[0].side = 'b';
    r[1].angle = -3.1f;
    r[1].t = 1.0f;
    r[1].kind = 'o';
    float got[6];
    ASSERT_TRUE(conebranch_fitcurve(r, got, 2));
    EXPECT_NEAR(got[0], 0.0, 1e-5);
    EXPECT_NEAR(1.0 / got[1], -3.1 - 3.1 + 6.2831855, 1e-5);
}

// Too few distinct angles for the coefficients, or no sample at all: the
// equations are singular, the fit says so and every coefficient is 0.
TEST(GeneratorFit, SingularEquationsGiveZeros)
{
    FitSample r[FIT_RECORDS_READ];
    emptyRecords(r, FIT_RECORDS_READ);
    float got[6] = {9, 9, 9, 9, 9, 9};
    EXPECT_FALSE(conebranch_fitcurve(r, got, 5));
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(got[k], 0.0f) << k;
    for (int i = 0; i < 3; ++i) {
        r[i].angle = 0.5f + 0.1f * i;
        r[i].t = 0.2f;
    }
    r[0].kind = 't';
    r[0].side = 'b';
    EXPECT_FALSE(conebranch_fitcurve(r, got, 5));
    for (int k = 0; k < 5; ++k)
        EXPECT_FALSE(std::isnan(got[k]));
    EXPECT_EQ(got[5], 0.5f);
}

// A plane through a rim point cuts the generator there (t = 1 at end 1,
// 0 at end 2); without a normal t is the foot of the perpendicular; a
// filled cache is used whatever the angle.
TEST(GeneratorFit, GeneratorCutMeasuresAlongTheGenerator)
{
    const ConeParams cone = coneOf(2.0f, 1.0f, 6.0f, 1.0f);
    const float theta = 0.6f, sx = 0.3f, sy = -0.2f;
    CutPoint rim1, rim2;
    rim1.param = CUTPOINT_NONE;
    const CutPoint normal = [] {
        CutPoint n;
        n.x = 0.2f;
        n.y = 0.4f;
        n.z = 1.0f;
        return n;
    }();
    CutPoint probe;
    conebranch_generatorcut(0.8f, &cone, &probe, &normal, theta, sx, sy, &rim2, &rim1);
    // The rims are the cone's own rim points at 0.8, placed.
    CutPoint own1;
    cone.makePoint(&own1, 2.0f, -1.0f, 0.8f);
    EXPECT_NEAR(rim1.x, own1.x + sx, 1e-5f);
    EXPECT_NEAR(rim1.y, own1.y * std::cos(theta) + own1.z * std::sin(theta) + sy, 1e-5f);
    EXPECT_NEAR(rim1.z, -own1.y * std::sin(theta) + own1.z * std::cos(theta), 1e-5f);
    EXPECT_NEAR(conebranch_generatorcut(0.8f, &cone, &rim1, &normal, theta, sx, sy, &rim2, &rim1), 1.0f, 1e-5f);
    CutPoint r1 = rim1, r2 = rim2;
    EXPECT_NEAR(conebranch_generatorcut(0.8f, &cone, &r2, &normal, theta, sx, sy, &rim2, &rim1), 0.0f, 1e-5f);
    // The foot of the perpendicular from a point off the line.
    CutPoint off;
    off.x = r2.x + 0.25f * (r1.x - r2.x) + 0.5f;
    off.y = r2.y + 0.25f * (r1.y - r2.y);
    off.z = r2.z + 0.25f * (r1.z - r2.z);
    const float dx = r1.x - r2.x, dy = r1.y - r2.y, dz = r1.z - r2.z;
    const float foot = 0.25f + 0.5f * dx / (dx * dx + dy * dy + dz * dz);
    EXPECT_NEAR(conebranch_generatorcut(-2.0f, &cone, &off, nullptr, theta, sx, sy, &rim2, &rim1), foot, 1e-5f);
    EXPECT_EQ(rim1.x, r1.x);  // the cached rims, not those at -2
    EXPECT_EQ(rim1.param, 0.8f);
}

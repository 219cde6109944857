// Point rotations against an independent axis-angle rotation, and the pool
// single points come from.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <thread>
#include <vector>

#include "geometry/cut_point.h"

namespace {

CutPoint P(float x, float y, float z)
{
    CutPoint p;
    p.x = x;
    p.y = y;
    p.z = z;
    p.param = 1.25f;
    p.radius = 3.5f;
    p.angle = -0.5f;
    p.tag = 17;
    return p;
}

// Rodrigues' rotation of v by a about the unit vector k, in double.
void rodrigues(double out[3], const double v[3], double kx, double ky, double kz, double a)
{
    const double n = std::sqrt(kx * kx + ky * ky + kz * kz);
    kx /= n;
    ky /= n;
    kz /= n;
    const double c = std::cos(a), s = std::sin(a);
    const double dot = kx * v[0] + ky * v[1] + kz * v[2];
    const double cx = ky * v[2] - kz * v[1], cy = kz * v[0] - kx * v[2], cz = kx * v[1] - ky * v[0];
    out[0] = v[0] * c + cx * s + kx * dot * (1 - c);
    out[1] = v[1] * c + cy * s + ky * dot * (1 - c);
    out[2] = v[2] * c + cz * s + kz * dot * (1 - c);
}

void expectCarried(const CutPoint& r)
{
    EXPECT_EQ(r.param, 1.25f);
    EXPECT_EQ(r.radius, 3.5f);
    EXPECT_EQ(r.angle, -0.5f);
    EXPECT_EQ(r.tag, 17);
}

TEST(CutPointRotate, AxisTurnsMatchAxisAngleRotation)
{
    const CutPoint src = P(1.5f, -2.0f, 0.75f);
    const double v[3] = {1.5, -2.0, 0.75};
    const float a = 0.8f;
    struct Case {
        const char* name;
        CutPoint (*turn)(const CutPoint&, float);
        double kx, ky, kz;
    } cases[] = {
        {"x", [](const CutPoint& s, float t) { CutPoint r; r.rotateX(s, t); return r; }, 1, 0, 0},
        {"y", [](const CutPoint& s, float t) { CutPoint r; r.rotateY(s, t); return r; }, 0, 1, 0},
        {"z", [](const CutPoint& s, float t) { CutPoint r; r.rotateZ(s, t); return r; }, 0, 0, 1},
    };
    for (const Case& c : cases) {
        const CutPoint r = c.turn(src, a);
        double e[3];
        rodrigues(e, v, c.kx, c.ky, c.kz, a);
        EXPECT_NEAR(r.x, e[0], 1e-5) << c.name;
        EXPECT_NEAR(r.y, e[1], 1e-5) << c.name;
        EXPECT_NEAR(r.z, e[2], 1e-5) << c.name;
        expectCarried(r);
    }
}

TEST(CutPointRotate, RotateAboutGeneralAxes)
{
    const CutPoint src = P(0.3f, 1.7f, -2.2f);
    const double v[3] = {0.3, 1.7, -2.2};
    // Each branch of the rotation: axis along y, axis in the x-y plane, and
    // axes with a z component of either sign. The turn is the right-handed one
    // about the axis taken with a positive z (else x) component.
    struct Case {
        const char* name;
        float ax, ay, az;
        double kx, ky, kz;
    } cases[] = {
        {"along y", 0, 2, 0, 0, 1, 0},
        {"along -y", 0, -2, 0, 0, 1, 0},
        {"in x-y plane", 1, 2, 0, 1, 2, 0},
        {"in x-y plane, negative x", -1, -2, 0, 1, 2, 0},
        {"general", 0.5f, -1.0f, 2.0f, 0.5, -1.0, 2.0},
        {"general, opposite", -0.5f, 1.0f, -2.0f, 0.5, -1.0, 2.0},
        {"along z", 0, 0, 3, 0, 0, 1},
    };
    for (float a : {0.4f, -2.5f}) {
        for (const Case& c : cases) {
            CutPoint r;
            r.rotateAbout(src, P(c.ax, c.ay, c.az), a);
            double e[3];
            rodrigues(e, v, c.kx, c.ky, c.kz, a);
            EXPECT_NEAR(r.x, e[0], 1e-5) << c.name << " a=" << a;
            EXPECT_NEAR(r.y, e[1], 1e-5) << c.name << " a=" << a;
            EXPECT_NEAR(r.z, e[2], 1e-5) << c.name << " a=" << a;
            EXPECT_NEAR(r.norm(), src.norm(), 1e-5) << c.name;
            expectCarried(r);
        }
    }
    CutPoint same;
    same.rotateAbout(src, P(1, 1, 1), 0.0f);
    EXPECT_EQ(same.x, src.x);
    EXPECT_EQ(same.y, src.y);
    EXPECT_EQ(same.z, src.z);
}

TEST(CutPointRotate, InPlaceEqualsOutOfPlace)
{
    const CutPoint src = P(1, 2, 3);
    CutPoint out, in = src;
    out.rotateAbout(src, P(0.2f, 0.4f, 1.0f), 1.1f);
    in.rotateAbout(in, P(0.2f, 0.4f, 1.0f), 1.1f);
    EXPECT_EQ(in.x, out.x);
    EXPECT_EQ(in.y, out.y);
    EXPECT_EQ(in.z, out.z);
}

TEST(CutPointNorm, UnitAndZeroVector)
{
    CutPoint u;
    u.unit(P(3, 0, 4));
    EXPECT_FLOAT_EQ(u.x, 0.6f);
    EXPECT_FLOAT_EQ(u.z, 0.8f);
    EXPECT_FLOAT_EQ(u.norm(), 1.0f);
    expectCarried(u);
    CutPoint z;
    z.unit(P(0, 0, 0));  // stays zero, no NaN
    EXPECT_EQ(z.norm(), 0.0f);
}

}  // namespace

// Single points come from a pool: points alive together never share a slot
// and keep their values while others come and go, on one thread or
// dropped on another; containers and arrays of points are left to the heap.
TEST(CutPointPool, PointsAliveTogetherKeepTheirOwnSlots)
{
    std::vector<CutPoint*> alive;
    for (int i = 0; i < 5000; ++i) {
        alive.push_back(new CutPoint{static_cast<float>(i), 0, 0, 0, 0, 0, i});
        if (i % 3 == 0) {
            delete alive[static_cast<size_t>(i / 2)];
            alive[static_cast<size_t>(i / 2)] = new CutPoint{static_cast<float>(i / 2), 0, 0, 0, 0, 0, i / 2};
        }
    }
    std::set<const CutPoint*> slots(alive.begin(), alive.end());
    EXPECT_EQ(slots.size(), alive.size());
    for (size_t i = 0; i < alive.size(); ++i)
        ASSERT_EQ(alive[i]->tag, static_cast<int>(i));
    // Dropped on another thread: its slots serve that thread's next points.
    std::thread([&alive] {
        for (CutPoint* p : alive)
            delete p;
        auto* p = new CutPoint{1, 2, 3, 4, 5, 6, 7};
        EXPECT_EQ(p->tag, 7);
        delete p;
    }).join();
    auto* many = new CutPoint[3]{};
    many[2].tag = 9;
    EXPECT_EQ(many[2].tag, 9);
    delete[] many;
}

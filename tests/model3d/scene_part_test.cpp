#include "model3d/scene_model.h"
#include "model3d/scene_part.h"
#include "platform/math3d.h"

#include "scene_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTol = 1e-5f;

CutPoint placed(const ScenePart& part, CutPoint p)
{
    part.place(&p);
    return p;
}

void expectAt(const CutPoint& p, float x, float y, float z, const char* what)
{
    EXPECT_NEAR(p.x, x, kTol) << what;
    EXPECT_NEAR(p.y, y, kTol) << what;
    EXPECT_NEAR(p.z, z, kTol) << what;
}

TEST(ScenePart, OpsAreRecordsOfTheirCodeAndValues)
{
    ScenePart part(nullptr, 0);
    part.addRotate(0.1f, 0.2f, 0.3f);
    part.addTranslate(4, 5, 6);
    ASSERT_EQ(part.ops.size(), 2u);
    EXPECT_EQ(scene_op_code(part.ops[0]), 114);
    EXPECT_EQ(scene_op_code(part.ops[1]), 116);
    EXPECT_EQ(part.ops[0].y, 0.2f);
    EXPECT_EQ(part.ops[1].z, 6);
    for (const CutPoint& op : part.ops) {
        EXPECT_EQ(op.radius, 0);
        EXPECT_EQ(op.angle, 0);
        EXPECT_EQ(op.tag, 0);
    }

    ScenePart other(nullptr, 0);
    other.addTranslate(1, 0, 0);
    other.appendOps(part.ops);
    ASSERT_EQ(other.ops.size(), 3u);
    EXPECT_EQ(scene_op_code(other.ops[1]), 114);
    EXPECT_EQ(scene_op_code(other.ops[2]), 116);
    other.clearOps();
    EXPECT_TRUE(other.ops.empty());
    expectAt(placed(other, xyz(1, 2, 3)), 1, 2, 3, "no ops");
}

// Each angle alone, by hand: about Z (1,0,0) goes to (cos, sin, 0); about X
// (0,1,0) to (0, cos, sin); about Y (0,0,1) to (sin, 0, cos).
TEST(ScenePart, EachAngleTurnsAboutItsOwnAxis)
{
    const float a = 0.7f, c = std::cos(a), s = std::sin(a);
    struct Case {
        float rx, ry, rz;
        CutPoint in;
        CutPoint out;
        const char* what;
    } cases[] = {
        {0, 0, a, xyz(1, 0, 0), xyz(c, s, 0), "z on x"},
        {0, 0, a, xyz(0, 1, 0), xyz(-s, c, 0), "z on y"},
        {a, 0, 0, xyz(0, 1, 0), xyz(0, c, s), "x on y"},
        {a, 0, 0, xyz(0, 0, 1), xyz(0, -s, c), "x on z"},
        {0, a, 0, xyz(0, 0, 1), xyz(s, 0, c), "y on z"},
        {0, a, 0, xyz(1, 0, 0), xyz(c, 0, -s), "y on x"},
        {a, a, a, xyz(0, 0, 0), xyz(0, 0, 0), "origin stays"},
    };
    for (const Case& k : cases) {
        ScenePart part(nullptr, 0);
        part.addRotate(k.rx, k.ry, k.rz);
        expectAt(placed(part, k.in), k.out.x, k.out.y, k.out.z, k.what);
    }
}

// All three at once: first about Z, then X, then Y, as the 3D view's
// yaw-pitch-roll matrix turns row vectors.
TEST(ScenePart, ThreeAnglesComposeAsTheViewsYawPitchRoll)
{
    const float pitch = 0.4f, yaw = -1.1f, roll = 2.3f;
    ScenePart part(nullptr, 0);
    part.addRotate(pitch, yaw, roll);
    D3DXMATRIX m;
    D3DXMatrixRotationYawPitchRoll(&m, yaw, pitch, roll);
    const CutPoint samples[] = {xyz(1, 0, 0), xyz(0, 1, 0), xyz(0, 0, 1), xyz(0.3f, -2, 5)};
    for (const CutPoint& p : samples) {
        const D3DXVECTOR3 v(p.x, p.y, p.z);
        D3DXVECTOR3 out;
        D3DXVec3TransformCoord(&out, &v, &m);
        expectAt(placed(part, p), out.x, out.y, out.z, "yaw pitch roll");
    }
    // The same chain written as three separate turns, Z then X then Y.
    ScenePart steps(nullptr, 0);
    steps.addRotate(0, 0, roll);
    steps.addRotate(pitch, 0, 0);
    steps.addRotate(0, yaw, 0);
    const CutPoint q = xyz(0.3f, -2, 5);
    const CutPoint a = placed(part, q), b = placed(steps, q);
    expectAt(a, b.x, b.y, b.z, "one op against three");
}

TEST(ScenePart, OpsApplyInListOrder)
{
    struct Case {
        const char* order;
        CutPoint in;
        CutPoint out;
    } cases[] = {
        // translate then rotate: (1,0,0) turned a quarter about Z
        {"tr", xyz(0, 0, 0), xyz(0, 1, 0)},
        // rotate then translate: the origin stays, then moves
        {"rt", xyz(0, 0, 0), xyz(1, 0, 0)},
        // (1,0,0) turned to (0,1,0), then moved to (1,1,0)
        {"rt", xyz(1, 0, 0), xyz(1, 1, 0)},
        // (1,0,0) moved to (2,0,0), then turned to (0,2,0)
        {"tr", xyz(1, 0, 0), xyz(0, 2, 0)},
    };
    for (const Case& k : cases) {
        ScenePart part(nullptr, 0);
        for (const char* c = k.order; *c; ++c) {
            if (*c == 't')
                part.addTranslate(1, 0, 0);
            else
                part.addRotate(0, 0, kPi / 2);
        }
        expectAt(placed(part, k.in), k.out.x, k.out.y, k.out.z, k.order);
    }
}

// A half turn about Z then a tilt by -theta about X: the pipe axis (0,0,1)
// goes to (0, sin theta, cos theta), and a plane through the origin
// containing the X axis and bisecting the two axes maps onto itself.
TEST(ScenePart, HalfTurnAndTiltMapsTheAxisAndTheBisectingPlane)
{
    for (const float degrees : {90.0f, 120.0f, 150.0f}) {
        const float theta = degrees * kPi / 180;
        ScenePart part(nullptr, 0);
        part.addRotate(0, 0, kPi);
        part.addRotate(-theta, 0, 0);
        expectAt(placed(part, xyz(0, 0, 1)), 0, std::sin(theta), std::cos(theta), "axis");
        // The plane z = y cot(theta/2): its points stay on it.
        const float cot = 1 / std::tan(theta / 2);
        for (const float y : {-1.0f, 0.5f, 2.0f}) {
            const CutPoint p = placed(part, xyz(0.7f, y, y * cot));
            EXPECT_NEAR(p.z, p.y * cot, 1e-4f) << degrees;
        }
    }
}

}  // namespace

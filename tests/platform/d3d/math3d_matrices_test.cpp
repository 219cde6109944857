// Matrix helpers against hand-computed closed forms, with row vectors
// (p x M) and the first matrix of a product applied first.
#include "platform/math3d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTol = 1e-5f;

D3DXVECTOR3 apply(const D3DXMATRIX& m, D3DXVECTOR3 p)
{
    D3DXVECTOR4 r;
    D3DXVec3Transform(&r, &p, &m);
    return {r.x, r.y, r.z};
}

void expectNear(const D3DXVECTOR3& got, const D3DXVECTOR3& want, float tol = kTol)
{
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

void expectIdentity(const D3DXMATRIX& m, float tol)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(m.m[r][c], r == c ? 1.0f : 0.0f, tol) << r << "," << c;
}

struct RotationCase {
    const char* name;
    D3DXMATRIX* (*rotate)(D3DXMATRIX*, float);
    D3DXVECTOR3 in;
    D3DXVECTOR3 out;  // after a quarter turn, right-handed
};

TEST(Math3dRotation, QuarterTurnsAboutEachAxis)
{
    const RotationCase cases[] = {
        {"x takes y to z", D3DXMatrixRotationX, {0, 1, 0}, {0, 0, 1}},
        {"x takes z to -y", D3DXMatrixRotationX, {0, 0, 1}, {0, -1, 0}},
        {"y takes z to x", D3DXMatrixRotationY, {0, 0, 1}, {1, 0, 0}},
        {"y takes x to -z", D3DXMatrixRotationY, {1, 0, 0}, {0, 0, -1}},
        {"z takes x to y", D3DXMatrixRotationZ, {1, 0, 0}, {0, 1, 0}},
        {"z takes y to -x", D3DXMatrixRotationZ, {0, 1, 0}, {-1, 0, 0}},
    };
    for (const RotationCase& c : cases) {
        SCOPED_TRACE(c.name);
        D3DXMATRIX m;
        c.rotate(&m, kPi / 2);
        expectNear(apply(m, c.in), c.out);
    }
}

TEST(Math3dRotation, ThirtyDegreesAboutZ)
{
    D3DXMATRIX m;
    D3DXMatrixRotationZ(&m, kPi / 6);
    expectNear(apply(m, {2, 0, 5}), {2 * std::sqrt(3.0f) / 2, 1, 5});
}

TEST(Math3dRotation, AxisRotationMatchesAxesAndCyclesTheDiagonal)
{
    D3DXMATRIX axis, z;
    const D3DXVECTOR3 zAxis(0, 0, 3);  // not unit: normalised
    D3DXMatrixRotationAxis(&axis, &zAxis, 0.7f);
    D3DXMatrixRotationZ(&z, 0.7f);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(axis.m[r][c], z.m[r][c], kTol);

    // A third of a turn about (1, 1, 1) takes x to y, y to z.
    const D3DXVECTOR3 diagonal(1, 1, 1);
    D3DXMatrixRotationAxis(&axis, &diagonal, 2 * kPi / 3);
    expectNear(apply(axis, {1, 0, 0}), {0, 1, 0});
    expectNear(apply(axis, {0, 1, 0}), {0, 0, 1});
}

TEST(Math3dRotation, YawPitchRollIsRollThenPitchThenYaw)
{
    D3DXMATRIX ypr, rz, rx, ry;
    D3DXMatrixRotationYawPitchRoll(&ypr, 0.3f, -0.8f, 1.9f);
    D3DXMatrixRotationZ(&rz, 1.9f);
    D3DXMatrixRotationX(&rx, -0.8f);
    D3DXMatrixRotationY(&ry, 0.3f);
    const D3DXMATRIX composed = rz * rx * ry;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(ypr.m[r][c], composed.m[r][c], kTol);

    // Roll a quarter turn (x -> y), then pitch a quarter turn (y -> z): x ends on z.
    D3DXMatrixRotationYawPitchRoll(&ypr, 0, kPi / 2, kPi / 2);
    expectNear(apply(ypr, {1, 0, 0}), {0, 0, 1});
}

TEST(Math3dRotation, AnglesRecoveredFromTheComposedMatrix)
{
    // The 3D view reads yaw, pitch and roll back from the matrix entries.
    auto angle = [](float x, float y) {
        if (x == 0) return y < 0 ? 3 * kPi / 2 : kPi / 2;
        return std::atan(y / x) + (x < 0 ? kPi : 0.0f);
    };
    const float yaw = 0.4f, pitch = -0.5f, roll = 0.3f;
    D3DXMATRIX m;
    D3DXMatrixRotationYawPitchRoll(&m, yaw, pitch, roll);
    const float r = angle(m.m[1][1], m.m[0][1]);
    const float p = -angle(std::sin(r) * m.m[0][1] + std::cos(r) * m.m[1][1], m.m[2][1]);
    const float y = angle(std::cos(r) * m.m[0][0] - std::sin(r) * m.m[1][0],
                          (std::sin(r) * m.m[0][0] + std::cos(r) * m.m[1][0]) * std::sin(p) + m.m[2][0] * std::cos(p));
    EXPECT_NEAR(r, roll, 1e-4f);
    EXPECT_NEAR(p, pitch, 1e-4f);
    EXPECT_NEAR(y, yaw, 1e-4f);
}

TEST(Math3dProduct, FirstMatrixIsAppliedFirst)
{
    // A part's ops: translate (1, 0, 0), then rotate by yaw 0, pitch 0, roll pi/2.
    D3DXMATRIX t, rz;
    D3DXMatrixTranslation(&t, 1, 0, 0);
    D3DXMatrixRotationYawPitchRoll(&rz, 0, 0, kPi / 2);
    expectNear(apply(t * rz, {0, 0, 0}), {0, 1, 0});  // moved, then turned
    expectNear(apply(rz * t, {0, 0, 0}), {1, 0, 0});  // turned in place, then moved

    D3DXMATRIX viaCall;
    D3DXMatrixMultiply(&viaCall, &t, &rz);
    EXPECT_TRUE(viaCall == t * rz);
    D3DXMatrixMultiply(&t, &t, &rz);  // the result may alias an operand
    EXPECT_TRUE(t == viaCall);
}

TEST(Math3dProduct, TranslationScalingAndTheirLayout)
{
    D3DXMATRIX t, s;
    D3DXMatrixTranslation(&t, 1, 2, 3);
    EXPECT_EQ(t._41, 1);
    EXPECT_EQ(t._42, 2);
    EXPECT_EQ(t._43, 3);
    D3DXMatrixScaling(&s, 2, 3, 4);
    expectNear(apply(s * t, {1, 1, 1}), {3, 5, 7});

    D3DXVECTOR3 normal, direction(1, 1, 1);
    D3DXVec3TransformNormal(&normal, &direction, &t);
    expectNear(normal, direction);  // directions ignore the translation
}

TEST(Math3dCamera, LookAtRightHandedFromMinusX)
{
    // The 3D view's camera: eye on -x looking at the origin, y up.
    D3DXMATRIX view;
    const D3DXVECTOR3 eye(-10, 0, 0), at(0, 0, 0), up(0, 1, 0);
    D3DXMatrixLookAtRH(&view, &eye, &at, &up);
    expectNear(apply(view, eye), {0, 0, 0});
    expectNear(apply(view, at), {0, 0, -10});   // in front: right-handed views look along -z
    expectNear(apply(view, {0, 0, 1}), {1, 0, -10});  // world +z is screen right
    expectNear(apply(view, {0, 1, 0}), {0, 1, -10});  // world +y is screen up
}

TEST(Math3dCamera, LookAtLeftHandedLooksAlongPlusZ)
{
    D3DXMATRIX view;
    const D3DXVECTOR3 eye(0, 0, -4), at(0, 0, 0), up(0, 1, 0);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    expectNear(apply(view, at), {0, 0, 4});
    expectNear(apply(view, {1, 0, 0}), {1, 0, 4});
}

TEST(Math3dCamera, PerspectiveMapsTheFrustumToClipSpace)
{
    // fovy 90 degrees, aspect 2, near 1, far 101: cot(45) = 1, x scale 1/2.
    D3DXMATRIX proj;
    D3DXMatrixPerspectiveFovRH(&proj, kPi / 2, 2.0f, 1.0f, 101.0f);
    EXPECT_NEAR(proj._11, 0.5f, kTol);
    EXPECT_NEAR(proj._22, 1.0f, kTol);
    EXPECT_NEAR(proj._33, -1.01f, kTol);
    EXPECT_NEAR(proj._34, -1.0f, kTol);
    EXPECT_NEAR(proj._43, -1.01f, kTol);

    D3DXVECTOR3 ndc;
    const D3DXVECTOR3 nearCorner(2, 1, -1), farCentre(0, 0, -101), mid(3, -1.5f, -3);
    D3DXVec3TransformCoord(&ndc, &nearCorner, &proj);
    expectNear(ndc, {1, 1, 0});
    D3DXVec3TransformCoord(&ndc, &farCentre, &proj);
    expectNear(ndc, {0, 0, 1});
    D3DXVec3TransformCoord(&ndc, &mid, &proj);
    // depth (zf / (zn - zf)) * (-3) + zn zf / (zn - zf), divided by w = 3
    expectNear(ndc, {0.5f, -0.5f, (1.01f * 3 - 1.01f) / 3});
}

TEST(Math3dInverse, InverseTimesMatrixIsIdentity)
{
    D3DXMATRIX r, t, s, view, proj;
    D3DXMatrixRotationYawPitchRoll(&r, 0.7f, -0.2f, 1.1f);
    D3DXMatrixTranslation(&t, 3, -4, 12);
    D3DXMatrixScaling(&s, 2, 0.5f, 3);
    const D3DXVECTOR3 eye(-5, 2, 1), at(0, 0, 0), up(0, 1, 0);
    D3DXMatrixLookAtRH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovRH(&proj, kPi / 4, 1.6f, 0.2f, 1000.0f);
    for (const D3DXMATRIX& m : {r, s * r * t, view, proj}) {
        D3DXMATRIX inv;
        float det = 0;
        ASSERT_NE(D3DXMatrixInverse(&inv, &det, &m), nullptr);
        EXPECT_NE(det, 0.0f);
        expectIdentity(inv * m, 1e-4f);
        expectIdentity(m * inv, 1e-4f);
    }
    float det = 0;
    D3DXMatrixScaling(&s, 2, 3, 4);
    D3DXMatrixInverse(&r, &det, &s);
    EXPECT_NEAR(det, 24.0f, 1e-4f);
}

TEST(Math3dInverse, SingularMatrixHasNoInverse)
{
    D3DXMATRIX flat, out;
    D3DXMatrixScaling(&flat, 1, 0, 1);
    D3DXMatrixIdentity(&out);
    EXPECT_EQ(D3DXMatrixInverse(&out, nullptr, &flat), nullptr);
    EXPECT_TRUE(D3DXMatrixIsIdentity(&out));  // left as it was
}

TEST(Math3dVector, NormalizeCrossAndTransformCoord)
{
    D3DXVECTOR3 n, v(3, 0, 4), zero;
    D3DXVec3Normalize(&n, &v);
    expectNear(n, {0.6f, 0, 0.8f});
    D3DXVec3Normalize(&n, &zero);
    expectNear(n, {0, 0, 0});

    const D3DXVECTOR3 x(1, 0, 0), y(0, 1, 0);
    D3DXVECTOR3 z;
    D3DXVec3Cross(&z, &x, &y);
    expectNear(z, {0, 0, 1});

    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    m._44 = 2;  // homogeneous w of 2 halves every coordinate
    D3DXVECTOR3 p(2, 4, 6), out;
    D3DXVec3TransformCoord(&out, &p, &m);
    expectNear(out, {1, 2, 3});
}

}  // namespace

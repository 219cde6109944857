/*
 * Builds and combines 4x4 matrices and transforms vectors under the row-vector convention: a
 * vector stands on the left, translation lies in the fourth row, and the left factor of a product
 * acts first. Rotations, camera and projection matrices are all made to fit that order. Where
 * input and output have the same type, the result is completed before it is stored, so the output
 * may also be an operand. Pointers are used unchecked, apart from the optional determinant of the
 * inverse.
 */
#include "platform/math3d.h"

#include <cmath>

D3DXMATRIX::D3DXMATRIX(float m11, float m12, float m13, float m14,
                       float m21, float m22, float m23, float m24,
                       float m31, float m32, float m33, float m34,
                       float m41, float m42, float m43, float m44)
    : D3DMATRIX{}
{
    _11 = m11; _12 = m12; _13 = m13; _14 = m14;
    _21 = m21; _22 = m22; _23 = m23; _24 = m24;
    _31 = m31; _32 = m32; _33 = m33; _34 = m34;
    _41 = m41; _42 = m42; _43 = m43; _44 = m44;
}

// In a * b a vector meets a first and then b, so swapping the operands changes the result in
// general.
D3DXMATRIX D3DXMATRIX::operator*(const D3DXMATRIX& o) const
{
    D3DXMATRIX r;
    D3DXMatrixMultiply(&r, this, &o);
    return r;
}

D3DXMATRIX& D3DXMATRIX::operator*=(const D3DXMATRIX& o)
{
    D3DXMatrixMultiply(this, this, &o);
    return *this;
}

bool D3DXMATRIX::operator==(const D3DXMATRIX& o) const
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (m[r][c] != o.m[r][c]) return false;
    return true;
}

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out)
{
    *out = D3DXMATRIX();
    // Only the diagonal is set here; the zeros elsewhere have to come from the default
    // constructor.
    out->_11 = out->_22 = out->_33 = out->_44 = 1.0f;
    return out;
}

// Inherits the exact comparison, so an off-diagonal rounding error of 1e-7 already makes the
// answer FALSE.
BOOL D3DXMatrixIsIdentity(const D3DXMATRIX* m)
{
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    return *m == identity ? TRUE : FALSE;
}

D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* m1, const D3DXMATRIX* m2)
{
    D3DXMATRIX r;  // out may alias either operand
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m1->m[i][0] * m2->m[0][j] + m1->m[i][1] * m2->m[1][j] +
                        m1->m[i][2] * m2->m[2][j] + m1->m[i][3] * m2->m[3][j];
    *out = r;
    return out;
}

D3DXMATRIX* D3DXMatrixTranspose(D3DXMATRIX* out, const D3DXMATRIX* m)
{
    D3DXMATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m[i][j] = m->m[j][i];
    *out = r;
    return out;
}

namespace {

// Cofactor expansion in double precision; returns the adjugate and determinant.
double adjugate(const D3DXMATRIX& a, double adj[4][4])
{
    double s[4][4];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) s[i][j] = a.m[i][j];

    // Determinant of the 3x3 matrix left after striking out one row and one column. ti and tj
    // advance only for kept entries, which packs those into t without gaps.
    auto minor3 = [&](int row, int col) {
        double t[3][3];
        for (int i = 0, ti = 0; i < 4; ++i) {
            if (i == row) continue;
            for (int j = 0, tj = 0; j < 4; ++j) {
                if (j == col) continue;
                t[ti][tj++] = s[i][j];
            }
            ++ti;
        }
        return t[0][0] * (t[1][1] * t[2][2] - t[1][2] * t[2][1]) -
               t[0][1] * (t[1][0] * t[2][2] - t[1][2] * t[2][0]) +
               t[0][2] * (t[1][0] * t[2][1] - t[1][1] * t[2][0]);
    };

    double det = 0.0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            // The sign follows a checkerboard: plus at (0, 0) and (1, 1), minus at (0, 1).
            const double cofactor = ((i + j) % 2 ? -1.0 : 1.0) * minor3(i, j);
            adj[j][i] = cofactor;  // transposed cofactor matrix
            // The determinant needs the first row's cofactors only; the other rows are computed
            // for the adjugate.
            if (i == 0) det += s[0][j] * cofactor;
        }
    return det;
}

}  // namespace

float D3DXMatrixDeterminant(const D3DXMATRIX* m)
{
    double adj[4][4];
    return static_cast<float>(adjugate(*m, adj));
}

// Divides the adjugate by the determinant. Scaling by 2, 4 and 5 has determinant 40 and a first
// cofactor of 20, giving 20 / 40 = 0.5. The determinant is reported even when there is no inverse;
// in that case null is returned and out keeps its old content.
D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* out, float* determinant, const D3DXMATRIX* m)
{
    double adj[4][4];
    const double det = adjugate(*m, adj);
    if (determinant) *determinant = static_cast<float>(det);
    // Tested in double precision: scaling by 1e-16 on three axes has determinant 1e-48, which
    // becomes 0 as a float but can still be inverted.
    if (det == 0.0 || !std::isfinite(det)) return nullptr;
    D3DXMATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m[i][j] = static_cast<float>(adj[i][j] / det);
    *out = r;
    return out;
}

// With x = 10 the point (1, 2, 3) becomes (11, 2, 3); directions sent through
// D3DXVec3TransformNormal are not moved.
D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z)
{
    D3DXMatrixIdentity(out);
    out->_41 = x;
    out->_42 = y;
    out->_43 = z;
    return out;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz)
{
    D3DXMatrixIdentity(out);
    out->_11 = sx;
    out->_22 = sy;
    out->_33 = sz;
    return out;
}

// Angles are in radians. A quarter turn takes +y to +z, as the second row becomes (0, 0, 1).
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    D3DXMatrixIdentity(out);
    out->_22 = c;  out->_23 = s;
    out->_32 = -s; out->_33 = c;
    return out;
}

// The minus sign sits in the first row here, unlike in the X and Z rotations, so that a quarter
// turn takes +z to +x.
D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    D3DXMatrixIdentity(out);
    out->_11 = c; out->_13 = -s;
    out->_31 = s; out->_33 = c;
    return out;
}

// A quarter turn takes +x to +y.
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    D3DXMatrixIdentity(out);
    out->_11 = c;  out->_12 = s;
    out->_21 = -s; out->_22 = c;
    return out;
}

D3DXMATRIX* D3DXMatrixRotationAxis(D3DXMATRIX* out, const D3DXVECTOR3* axis, float angle)
{
    D3DXVECTOR3 n;
    // The formula below holds for a unit axis only. Axis (0, 0, 2) becomes (0, 0, 1), and the
    // result then equals the Z rotation.
    D3DXVec3Normalize(&n, axis);
    const float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
    D3DXMatrixIdentity(out);
    out->_11 = t * n.x * n.x + c;
    out->_12 = t * n.x * n.y + s * n.z;
    out->_13 = t * n.x * n.z - s * n.y;
    out->_21 = t * n.x * n.y - s * n.z;
    out->_22 = t * n.y * n.y + c;
    out->_23 = t * n.y * n.z + s * n.x;
    out->_31 = t * n.x * n.z + s * n.y;
    out->_32 = t * n.y * n.z - s * n.x;
    out->_33 = t * n.z * n.z + c;
    return out;
}

// Roll is applied first, then pitch, then yaw, because the leftmost factor acts first. Another
// order would give a different orientation.
D3DXMATRIX* D3DXMatrixRotationYawPitchRoll(D3DXMATRIX* out, float yaw, float pitch, float roll)
{
    D3DXMATRIX rz, rx, ry;
    D3DXMatrixRotationZ(&rz, roll);
    D3DXMatrixRotationX(&rx, pitch);
    D3DXMatrixRotationY(&ry, yaw);
    *out = rz * rx * ry;
    return out;
}

namespace {

// Camera frame from its three axes: rows hold the axes as columns, the last row
// moves the eye to the origin.
D3DXMATRIX* cameraFrame(D3DXMATRIX* out, const D3DXVECTOR3& xaxis, const D3DXVECTOR3& yaxis,
                        const D3DXVECTOR3& zaxis, const D3DXVECTOR3& eye)
{
    *out = D3DXMATRIX(xaxis.x, yaxis.x, zaxis.x, 0.0f,
                      xaxis.y, yaxis.y, zaxis.y, 0.0f,
                      xaxis.z, yaxis.z, zaxis.z, 0.0f,
                      -D3DXVec3Dot(&xaxis, &eye), -D3DXVec3Dot(&yaxis, &eye),
                      -D3DXVec3Dot(&zaxis, &eye), 1.0f);
    return out;
}

// Derives the axes from a viewing direction and a rough up vector, which need not be perpendicular
// to it. Direction (0, 0, 5) with up (0, 1, 0) gives z = (0, 0, 1), x = (1, 0, 0) and y = (0, 1,
// 0).
D3DXMATRIX* lookAlong(D3DXMATRIX* out, const D3DXVECTOR3& eye, const D3DXVECTOR3& zdir,
                      const D3DXVECTOR3& up)
{
    D3DXVECTOR3 zaxis, xaxis, yaxis, cross;
    D3DXVec3Normalize(&zaxis, &zdir);
    D3DXVec3Cross(&cross, &up, &zaxis);
    D3DXVec3Normalize(&xaxis, &cross);
    // Needs no normalizing: both factors are unit length and perpendicular.
    D3DXVec3Cross(&yaxis, &zaxis, &xaxis);
    return cameraFrame(out, xaxis, yaxis, zaxis, eye);
}

}  // namespace

D3DXMATRIX* D3DXMatrixLookAtRH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at,
                               const D3DXVECTOR3* up)
{
    // The z axis points from the target back to the eye, so visible points have negative z. With
    // the eye at (0, 0, 5), a target at the origin lands at z = -5.
    return lookAlong(out, *eye, *eye - *at, *up);
}

D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at,
                               const D3DXVECTOR3* up)
{
    // The direction is reversed here, so the target lies at positive z.
    return lookAlong(out, *eye, *at - *eye, *up);
}

// Maps view depth -zn to 0 and -zf to 1 after division by w, which is -z. For zn = 1 and zf = 5,
// both _33 and _43 are -1.25: z = -5 gives 6.25 - 1.25 = 5, and 5 / 5 = 1. The planes must differ
// and aspect must not be zero.
D3DXMATRIX* D3DXMatrixPerspectiveFovRH(D3DXMATRIX* out, float fovy, float aspect, float zn, float zf)
{
    const float ys = 1.0f / std::tan(fovy / 2.0f);
    const float xs = ys / aspect;
    *out = D3DXMATRIX();
    out->_11 = xs;
    out->_22 = ys;
    out->_33 = zf / (zn - zf);
    out->_34 = -1.0f;
    out->_43 = zn * zf / (zn - zf);
    return out;
}

D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovy, float aspect, float zn, float zf)
{
    // fovy is the full vertical angle in radians, hence the half. At 90 degrees ys is 1, and an
    // aspect of 2 makes xs 0.5.
    const float ys = 1.0f / std::tan(fovy / 2.0f);
    const float xs = ys / aspect;
    *out = D3DXMATRIX();
    out->_11 = xs;
    out->_22 = ys;
    // The signs are for positive view depth, with w = z: for planes 1 and 5, z = 1 gives 1.25 -
    // 1.25 = 0.
    out->_33 = zf / (zf - zn);
    out->_34 = 1.0f;
    out->_43 = -zn * zf / (zf - zn);
    return out;
}

float D3DXVec3Dot(const D3DXVECTOR3* a, const D3DXVECTOR3* b)
{
    return a->x * b->x + a->y * b->y + a->z * b->z;
}

D3DXVECTOR3* D3DXVec3Cross(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b)
{
    const D3DXVECTOR3 r(a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x);
    *out = r;
    return out;
}

float D3DXVec3Length(const D3DXVECTOR3* v)
{
    return std::sqrt(D3DXVec3Dot(v, v));
}

D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v)
{
    // A zero or NaN length fails the test below, so the division is skipped.
    const float len = D3DXVec3Length(v);
    *out = len > 0.0f ? *v / len : D3DXVECTOR3();
    return out;
}

// Treats the vector as a point with w = 1, so the fourth row is added in full. The resulting w is
// kept, not divided out.
D3DXVECTOR4* D3DXVec3Transform(D3DXVECTOR4* out, const D3DXVECTOR3* v, const D3DXMATRIX* m)
{
    const D3DXVECTOR4 r(v->x * m->_11 + v->y * m->_21 + v->z * m->_31 + m->_41,
                        v->x * m->_12 + v->y * m->_22 + v->z * m->_32 + m->_42,
                        v->x * m->_13 + v->y * m->_23 + v->z * m->_33 + m->_43,
                        v->x * m->_14 + v->y * m->_24 + v->z * m->_34 + m->_44);
    *out = r;
    return out;
}

D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m)
{
    D3DXVECTOR4 r;
    D3DXVec3Transform(&r, v, m);
    // A zero w is replaced by 1, leaving the coordinates undivided. Otherwise (2, 4, 6) with w = 2
    // becomes (1, 2, 3).
    const float w = r.w != 0.0f ? r.w : 1.0f;
    *out = D3DXVECTOR3(r.x / w, r.y / w, r.z / w);
    return out;
}

// Leaves out the fourth row because directions have no position. The length is not restored
// afterwards, so a scaling matrix also scales the result.
D3DXVECTOR3* D3DXVec3TransformNormal(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m)
{
    const D3DXVECTOR3 r(v->x * m->_11 + v->y * m->_21 + v->z * m->_31,
                        v->x * m->_12 + v->y * m->_22 + v->z * m->_32,
                        v->x * m->_13 + v->y * m->_23 + v->z * m->_33);
    *out = r;
    return out;
}

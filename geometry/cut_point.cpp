/*
 * Turns and scales single points relative to the origin, writing the result for a source point
 * into this one. The methods work out all three new coordinates first and pass them by value to
 * one helper, which copies the other fields and then stores them. Because nothing is written
 * before the arithmetic is done, source and target may be the same point.
 */
#include "geometry/cut_point.h"

#include <cmath>

namespace {

// Copies the non-coordinate fields and sets x, y, z.
CutPoint* assign(CutPoint* self, const CutPoint& src, float x, float y, float z)
{
    self->param = src.param;
    self->radius = src.radius;
    self->angle = src.angle;
    self->tag = src.tag;
    self->x = x;
    self->y = y;
    self->z = z;
    return self;
}

}  // namespace

CutPoint* CutPoint::rotateX(const CutPoint& src, float a)
{
    const float c = std::cos(a), s = std::sin(a);
    // A positive a turns y towards z: (0, 1, 0) by a quarter turn becomes (0, 0, 1).
    return assign(this, src, src.x, src.y * c - src.z * s, src.y * s + src.z * c);
}

CutPoint* CutPoint::rotateY(const CutPoint& src, float a)
{
    const float c = std::cos(a), s = std::sin(a);
    return assign(this, src, src.x * c + src.z * s, src.y, src.z * c - src.x * s);
}

CutPoint* CutPoint::rotateZ(const CutPoint& src, float a)
{
    const float c = std::cos(a), s = std::sin(a);
    return assign(this, src, src.x * c - src.y * s, src.x * s + src.y * c, src.z);
}

CutPoint* CutPoint::rotateAbout(const CutPoint& src, const CutPoint& axis, float a)
{
    const float x = src.x, y = src.y, z = src.z;
    const float ax = axis.x, ay = axis.y, az = axis.z;
    if (a == 0.0f)
        return assign(this, src, x, y, z);
    const float ca = std::cos(a), sa = std::sin(a);

    // Must come before the division by ax below. An axis of all zeros also ends here and turns
    // about y.
    if (az == 0.0f && ax == 0.0f)  // axis along y
        return assign(this, src, x * ca + z * sa, y, z * ca - x * sa);

    if (az == 0.0f) {
        // Bring the axis onto x, turn about x, turn back.
        const float g = std::atan(ay / ax);
        const float cg = std::cos(g), sg = std::sin(g);
        const float x1 = x * cg + y * sg;
        const float y1 = y * cg - x * sg;
        const float y2 = y1 * ca - z * sa;
        const float zr = y1 * sa + z * ca;
        return assign(this, src, x1 * cg - y2 * sg, x1 * sg + y2 * cg, zr);
    }

    // Bring the axis onto z (about x by g, then about y by -m), turn about z,
    // then undo both turns.
    const float g = std::atan(ay / az);
    // g stays within a quarter turn either way, so an axis with negative az lands on -z, yet the
    // turn below is about +z.
    const float cg = std::cos(g), sg = std::sin(g);
    const float y1 = y * cg - z * sg;
    const float z1 = y * sg + z * cg;
    // The divisor equals az / cos(g), which is not zero because az is not zero here.
    const float m = std::atan(ax / (ay * sg + az * cg));
    const float cm = std::cos(m), sm = std::sin(m);
    const float x1 = x * cm - z1 * sm;
    const float z2 = z1 * cm + x * sm;
    const float x2 = x1 * ca - y1 * sa;
    const float y2 = x1 * sa + y1 * ca;
    const float xr = x2 * cm + z2 * sm;
    const float z3 = z2 * cm - x2 * sm;
    const float yr = y2 * cg + z3 * sg;
    const float zr = z3 * cg - y2 * sg;
    return assign(this, src, xr, yr, zr);
}

float CutPoint::norm() const
{
    return std::sqrt(x * x + y * y + z * z);
}

CutPoint* CutPoint::unit(const CutPoint& src)
{
    const float n = src.norm();
    if (n == 0.0f)
        return assign(this, src, src.x, src.y, src.z);
    return assign(this, src, src.x / n, src.y / n, src.z / n);
}

void CutPoint::trace(const char*) const
{
    // Debug hook; has no effect.
}

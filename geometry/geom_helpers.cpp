/*
 * Computes intersections, distances, angles and circle constructions from plain floats and
 * CutPoint coordinates. No state is kept between calls, so they may come in any order. The planar
 * line tests built on LinePair divide its two numerators by the shared denominator, and differ in
 * which position they range-check and how they report a miss. Larger constructions reuse the
 * smaller ones: seg_cross_point goes through seg_intersect, and circumcircle through
 * line_intersect. Failure is reported in the return value, as NaN, a negative number or a code, so
 * a caller must test it before using the written points.
 */
#include "geometry/geom_helpers.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "geometry/geom_constants.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

void put(float* out, float value)
{
    if (out)
        *out = value;
}

// The terms shared by the segment intersections.
struct LinePair {
    // den is the cross product of the two directions, 0 when they are parallel; na / den is the
    // position on P1-P2 and nb / den the one on P3-P4. For (0,0)-(4,0) and (1,-1)-(1,1), den is 8,
    // na 2 and nb 4, giving 0.25 and 0.5.
    float den, na, nb;
    LinePair(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4)
        : den((y4 - y3) * (x2 - x1) - (x4 - x3) * (y2 - y1)),
          na((x4 - x3) * (y1 - y3) - (y4 - y3) * (x1 - x3)),
          nb((x2 - x1) * (y1 - y3) - (y2 - y1) * (x1 - x3))
    {
    }
};

}  // namespace

int sign_i(int a)
{
    return a > 0 ? 1 : (a < 0 ? -1 : 0);
}

float min_f(float a, float b)
{
    // A NaN in either argument makes the comparison false, so b is returned; max_f does the same.
    return b > a ? a : b;
}

float max_f(float a, float b)
{
    return a > b ? a : b;
}

void to_polar(float* r, float* angle, float x, float y)
{
    if (r)
        *r = std::sqrt(x * x + y * y);
    float a;
    // atan covers only the right half plane, so a negative x needs half a turn more: (-1, -1)
    // gives 0.785 + pi = 3.927. The case x = 0 is kept apart to avoid dividing by it.
    if (x > 0.0f)
        a = std::atan(y / x);
    else if (x < 0.0f)
        a = std::atan(y / x) + GEOM_PI;
    else
        a = y < 0.0f ? 4.712389f : GEOM_HALF_PI;
    put(angle, a);
}

void from_polar(float* x, float* y, float r, float angle)
{
    put(x, r * std::cos(angle));
    put(y, r * std::sin(angle));
}

float angle_near(float* r, float a, float b, float ref)
{
    float angle = 0.0f;
    // b is the cosine part and so goes in as x, with a as y.
    to_polar(r, &angle, b, a);
    if (angle > GEOM_PI)
        angle -= GEOM_TWO_PI;
    // A ref of 0 needs no move, as the angle is already within half a turn of it. Otherwise the
    // result may leave (-pi, pi]: with ref 3, an angle of -3 becomes about 3.28.
    if (ref != 0.0f) {
        if (angle - ref > GEOM_PI)
            angle -= GEOM_TWO_PI;
        if (angle - ref < -GEOM_PI)
            angle += GEOM_TWO_PI;
    }
    return angle;
}

float line_plane_intersect(CutPoint* out, const CutPoint& P0, const CutPoint& P1,
                           const CutPoint& Q, const CutPoint& N)
{
    const float ux = P1.x - P0.x, uy = P1.y - P0.y, uz = P1.z - P0.z;
    const float num = (Q.x - P0.x) * N.x + (Q.y - P0.y) * N.y + (Q.z - P0.z) * N.z;
    const float den = ux * N.x + uy * N.y + uz * N.z;
    // N may have any length but 0, since it scales num and den alike. For a line parallel to the
    // plane den is 0, and t comes out infinite or NaN.
    const float t = num / den;
    if (out) {
        *out = P0;
        out->x = P0.x + t * ux;
        out->y = P0.y + t * uy;
        out->z = P0.z + t * uz;
    }
    return t;
}

float point_line_distance3(const CutPoint& A, const CutPoint& B, const CutPoint& P)
{
    const float wx = A.x - P.x, wy = A.y - P.y, wz = A.z - P.z;
    const float dx = B.x - A.x, dy = B.y - A.y, dz = B.z - A.z;
    const float cx = wy * dz - wz * dy;
    const float cy = wz * dx - wx * dz;
    const float cz = wx * dy - wy * dx;
    // The cross product's length is the area of the parallelogram on A-B and P-A, so dividing by
    // the base leaves its height. This measures to the infinite line, not to the segment.
    return std::sqrt(cx * cx + cy * cy + cz * cz) / std::sqrt(dx * dx + dy * dy + dz * dz);
}

void triangle_line_distances3(const CutPoint& Q, const CutPoint& P, const CutPoint& L, float d[3])
{
    // point_line_distance3(Q, P, L) crosses w = Q - L with u = P - Q;
    // (Q, L, P) crosses -u with -w: the same products, subtracted the other
    // way round, so the negated cross product, of the same length.
    const float wx = Q.x - L.x, wy = Q.y - L.y, wz = Q.z - L.z;
    const float ux = P.x - Q.x, uy = P.y - Q.y, uz = P.z - Q.z;
    const float cx = wy * uz - wz * uy;
    const float cy = wz * ux - wx * uz;
    const float cz = wx * uy - wy * ux;
    const float shared = std::sqrt(cx * cx + cy * cy + cz * cz);
    d[0] = shared / std::sqrt(ux * ux + uy * uy + uz * uz);
    d[1] = shared / std::sqrt(wx * wx + wy * wy + wz * wz);
    // The third distance is built from other edge differences, so its cross product may round
    // differently; reusing shared could change the last bits.
    d[2] = point_line_distance3(L, P, Q);
}

float turn_angle(const CutPoint& a, const CutPoint& b, const CutPoint& c)
{
    const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const float vx = c.x - b.x, vy = c.y - b.y, vz = c.z - b.z;
    const float lu = std::sqrt(ux * ux + uy * uy + uz * uz);
    const float lv = std::sqrt(vx * vx + vy * vy + vz * vz);
    if (lu == 0.0f || lv == 0.0f)
        return 0.0f;
    const float d = (ux * vx + uy * vy + uz * vz) / (lu * lv);
    // Rounding can push the cosine of nearly straight runs just past 1, where acos would return
    // NaN.
    return std::acos(std::fmax(-1.0f, std::fmin(1.0f, d)));
}

float plane_distance(const CutPoint& N, const CutPoint& Q, const CutPoint& P)
{
    // This is a true distance only for a unit N; otherwise it is scaled by N's length. It is
    // positive on the side N points to.
    return (P.x - Q.x) * N.x + (P.y - Q.y) * N.y + (P.z - Q.z) * N.z;
}

int seg_intersect(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                  float y4, float* x, float* y, float* t)
{
    const LinePair l(x1, y1, x2, y2, x3, y3, x4, y4);
    put(x, 0.0f);
    put(y, 0.0f);
    put(t, 0.0f);
    // den grows with both lengths and with the sine of the angle between the segments, so this
    // threshold depends on size as well as direction.
    if (std::fabs(l.den) < 1e-5f) {
        // Collinear only when each segment's start lies on the other's line;
        // parallel segments of equal direction have equal na and nb too.
        return (std::fabs(l.na) < 1e-5f && std::fabs(l.nb) < 1e-5f) ? 2 : 0;
    }
    const float ua = l.na / l.den;
    const float ub = l.nb / l.den;
    // The slack lets segments that merely touch at an end count despite rounding. The t handed
    // back can therefore lie slightly outside [0, 1].
    const float lo = -1e-5f, hi = 1.00001f;
    if (ua < lo || ua > hi || ub < lo || ub > hi)
        return 0;
    put(x, x1 + ua * (x2 - x1));
    put(y, y1 + ua * (y2 - y1));
    put(t, ua);
    return 1;
}

float line_intersect(float* x, float* y, float x1, float y1, float x2, float y2, float x3,
                     float y3, float x4, float y4)
{
    const LinePair l(x1, y1, x2, y2, x3, y3, x4, y4);
    // Only an exact 0 counts as parallel here, so nearly parallel lines give a very large ua
    // instead of NaN.
    if (l.den == 0.0f)
        return kNaN;
    const float ua = l.na / l.den;
    if (x && y) {
        *x = x1 + ua * (x2 - x1);
        *y = y1 + ua * (y2 - y1);
    }
    return ua;
}

float seg_intersect_tu2(float* ua, float* ub, float* x, float* y, float x1, float y1, float x2,
                        float y2, float x3, float y3, float x4, float y4)
{
    const LinePair l(x1, y1, x2, y2, x3, y3, x4, y4);
    // Leaves before any output is written, so the caller's values stay as they were.
    if (l.den == 0.0f)
        return -2.0f;
    const float a = l.na / l.den;
    const float b = l.nb / l.den;
    put(x, x1 + a * (x2 - x1));
    put(y, y1 + a * (y2 - y1));
    put(ua, a);
    put(ub, b);
    // The half-open range lets a crossing at the joint of two chained segments count once, as the
    // start of the second and not the end of the first. The outputs are already written even when
    // -1 is returned.
    return (a >= 0.0f && a < 1.0f) ? a : -1.0f;
}

float seg_intersect_tu(float* ub, float* x, float* y, float x1, float y1, float x2, float y2,
                       float x3, float y3, float x4, float y4)
{
    return seg_intersect_tu2(nullptr, ub, x, y, x1, y1, x2, y2, x3, y3, x4, y4);
}

float seg_intersect_t(float* x, float* y, float x1, float y1, float x2, float y2, float x3,
                      float y3, float x4, float y4)
{
    float ub = 0.0f;
    const float ua = seg_intersect_tu2(nullptr, &ub, x, y, x1, y1, x2, y2, x3, y3, x4, y4);
    if (ua < 0.0f)
        return ua;  // -2 parallel or -1 off the first segment
    // x and y may hold the crossing of the extended lines even when this returns -1.
    return (ub >= 0.0f && ub < 1.0f) ? ua : -1.0f;
}

int seg_intersect_gems(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                       float y4, float* x, float* y)
{
    // Quick rejection on the boxes of the coordinates cut to 16-bit integers.
    const auto i16 = [](float v) { return static_cast<int>(static_cast<std::int16_t>(v)); };
    // Coordinates must fit a 16-bit integer. Truncation keeps their order, so boxes that overlap
    // before it still overlap after it, and no crossing pair is dropped here.
    const int ix1 = i16(x1), ix2 = i16(x2), ix3 = i16(x3), ix4 = i16(x4);
    const int iy1 = i16(y1), iy2 = i16(y2), iy3 = i16(y3), iy4 = i16(y4);
    const auto lo = [](int a, int b) { return a < b ? a : b; };
    const auto hi = [](int a, int b) { return a > b ? a : b; };
    if (hi(ix1, ix2) < lo(ix3, ix4) || hi(ix3, ix4) < lo(ix1, ix2))
        return 0;
    if (hi(iy1, iy2) < lo(iy3, iy4) || hi(iy3, iy4) < lo(iy1, iy2))
        return 0;

    const float Ax = x2 - x1, Bx = x3 - x4, Cx = x1 - x3;
    const float Ay = y2 - y1, By = y3 - y4, Cy = y1 - y3;
    const float f = Ay * Bx - Ax * By;
    const float d = By * Cx - Bx * Cy;
    const float e = Ax * Cy - Ay * Cx;
    // Tests whether v / f lies in [0, 1] without dividing, which is why the comparison flips with
    // the sign of f. For f = 0 any nonzero v is outside, so parallel but separate lines leave with
    // 0 and only collinear ones reach the test for 2.
    const auto outside = [f](float v) { return f > 0.0f ? (v < 0.0f || v > f) : (v > 0.0f || v < f); };
    if (outside(d) || outside(e))
        return 0;
    if (f == 0.0f)
        return 2;
    const float half = std::fabs(f) / 2.0f;
    const float nx = d * Ax;
    const float ny = d * Ay;
    put(x, x1 + (nx + (nx < 0.0f ? -half : half)) / f);
    put(y, y1 + (ny + (ny < 0.0f ? -half : half)) / f);
    return 1;
}

float dot2(float ax, float ay, float bx, float by)
{
    return ax * bx + ay * by;
}

float dist2(float x1, float y1, float x2, float y2)
{
    const float dx = x2 - x1, dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

float line_signed_distance(float px, float py, float x1, float y1, float x2, float y2)
{
    const float len = dist2(x1, y1, x2, y2);
    if (len == 0.0f)
        return 999999.0f;
    // For the line (0,0)-(10,0) and the point (3,2) the sum is 20, and 20 / 10 gives +2, on the
    // left.
    return ((y1 - y2) * px + (x2 - x1) * py + x1 * y2 - x2 * y1) / len;
}

float point_seg_distance(float px, float py, float x1, float y1, float x2, float y2)
{
    const float dx = x2 - x1, dy = y2 - y1;
    const float k = dot2(dx, dy, px - x1, py - y1);
    const float dd = dot2(dx, dy, dx, dy);
    float nx, ny;
    // k is the projection times the segment's length, so it is compared with the squared length
    // dd. A segment of no length has k = 0 and takes this branch, which keeps the division by dd
    // from ever meeting 0.
    if (k <= 0.0f) {
        nx = x1;
        ny = y1;
    } else if (k >= dd) {
        nx = x2;
        ny = y2;
    } else {
        nx = x1 + (k / dd) * dx;
        ny = y1 + (k / dd) * dy;
    }
    return dist2(px, py, nx, ny);
}

float seg_cross_point(CutPoint* out, const float A[2], const float B[2], const CutPoint* P,
                      const CutPoint* Q)
{
    float x = 0.0f, y = 0.0f, t = 0.0f;
    const int found = seg_intersect(A[0], A[1], B[0], B[1], P->x, P->y, Q->x, Q->y, &x, &y, &t);
    float g = 0.0f;
    // The position along P-Q is recovered from x, or from y when the segment is vertical; if P and
    // Q coincide, g stays 0 and P's values are used. Without a crossing x and y are 0, so the
    // fields filled below mean nothing unless the result is at least 0.
    if (Q->x != P->x)
        g = (x - P->x) / (Q->x - P->x);
    else if (Q->y != P->y)
        g = (y - P->y) / (Q->y - P->y);
    out->x = x;
    out->y = y;
    out->z = 0.0f;
    // radius is taken from P as it stands; only angle and param follow g.
    out->radius = P->radius;
    out->angle = P->angle + g * (Q->angle - P->angle);
    out->param = P->param + g * (Q->param - P->param);
    if (found == 1)
        return dist2(A[0], A[1], x, y);
    return found == 2 ? -2.0f : -1.0f;
}

float circle_circle(float* x1, float* y1, float* x2, float* y2, float ax, float ay, float ra,
                    float bx, float by, float rb)
{
    const float dd = dist2(ax, ay, bx, by);
    if (dd == 0.0f)
        return kNaN;
    // h is the signed distance from A, toward B, to the common chord. Two radii of 5 with centres
    // 6 apart give h = 36 / 12 = 3, a half chord of 4 and a result of 4 / 3.
    const float h = (ra * ra - rb * rb + dd * dd) / (2.0f * dd);
    // An h of 0 is turned away because the result divides by it. An h below -ra passes, but the
    // root is then NaN, and so are the points and the result.
    if (!(ra >= h) || h == 0.0f)
        return kNaN;
    const float o = std::sqrt(ra * ra - h * h);
    const float ux = (bx - ax) / dd, uy = (by - ay) / dd;  // toward B
    // The normal points to the right of the direction from A to B, so the first point lies on that
    // side and the second on the left.
    const float nx = (by - ay) / dd, ny = -(bx - ax) / dd;  // normal
    const float mx = ax + h * ux, my = ay + h * uy;
    put(x1, mx + o * nx);
    put(y1, my + o * ny);
    put(x2, mx - o * nx);
    put(y2, my - o * ny);
    return o / h;
}

float circumcircle(float* centre, const float A[2], const float B[2], const float C[2])
{
    // Perpendicular bisectors with unit directions, so the parameter on the
    // first one is the distance from the midpoint of A-B to the centre.
    const float abx = B[0] - A[0], aby = B[1] - A[1];
    const float bcx = C[0] - B[0], bcy = C[1] - B[1];
    const float lab = std::sqrt(abx * abx + aby * aby);
    const float lbc = std::sqrt(bcx * bcx + bcy * bcy);
    const float m1x = (A[0] + B[0]) / 2.0f, m1y = (A[1] + B[1]) / 2.0f;
    const float m2x = (B[0] + C[0]) / 2.0f, m2y = (B[1] + C[1]) / 2.0f;
    const float n1x = -aby / lab, n1y = abx / lab;
    const float n2x = -bcy / lbc, n2y = bcx / lbc;
    float cx = 0.0f, cy = 0.0f;
    // For (0,0), (6,0) and (6,8) the first bisector starts at (3,0) and meets the second at t = 4;
    // with half of A-B being 3, the radius is 5.
    const float t = line_intersect(&cx, &cy, m1x, m1y, m1x + n1x, m1y + n1y, m2x, m2y,
                                   m2x + n2x, m2y + n2y);
    // Collinear or coincident points make t NaN: centre is then left untouched and the returned
    // radius is NaN.
    if (centre && !std::isnan(t)) {
        centre[0] = cx;
        centre[1] = cy;
    }
    return std::sqrt(t * t + (lab / 2.0f) * (lab / 2.0f));
}

float chord_sagitta(float radius, int count)
{
    // Double precision, because for small steps the two terms are nearly equal and their
    // difference would lose most of its digits in float. A radius of 100 with 12 steps gives 100 -
    // 86.6, about 13.4.
    double r = radius;
    double step = static_cast<double>(GEOM_TWO_PI) / count;
    return static_cast<float>(r - r * std::cos(step));
}

CutPoint vector3(float x, float y, float z)
{
    CutPoint p;
    p.x = x;
    p.y = y;
    p.z = z;
    return p;
}

CutPoint cross3(const CutPoint& a, const CutPoint& b)
{
    // Right-handed: x cross y gives z, and swapping a and b flips the sign.
    return vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

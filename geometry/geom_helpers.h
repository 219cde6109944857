// Plane and space geometry on floats: signs, extremes, polar conversion with
// the program's angle conventions, intersections and distances.
// Intermediate arithmetic may be wider; every result is a float.
#pragma once

#include <cmath>
#include <limits>

#include "geometry/cut_point.h"

int sign_i(int a);
// Inline: the segment walks ask it at every end they touch.
inline float sign_f(float x)
{
    return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f);
}
float min_f(float a, float b);
float max_f(float a, float b);

// Polar angle of (x, y) in (-pi/2, 3 pi/2]; (0, 0) gives pi/2. r may be null.
void to_polar(float* r, float* angle, float x, float y);
void from_polar(float* x, float* y, float r, float angle);
// Angle t of a point with a = r sin t and b = r cos t, in (-pi, pi]; when ref
// is not 0 it is moved by one turn toward ref. r may be null.
float angle_near(float* r, float a, float b, float ref);

// Space. Only x, y and z of the points are read.
// Line parameter t where P0-P1 meets the plane through Q with normal N; out
// (may be null) receives a copy of P0 moved to that point.
float line_plane_intersect(CutPoint* out, const CutPoint& P0, const CutPoint& P1,
                           const CutPoint& Q, const CutPoint& N);
float point_line_distance3(const CutPoint& A, const CutPoint& B, const CutPoint& P);
// Of a triangle Q, P, L: point_line_distance3(Q, P, L), (Q, L, P) and
// (L, P, Q) into d[0 .. 2], bit for bit, worked out together: the first
// two share their cross product but for its sign.
void triangle_line_distances3(const CutPoint& Q, const CutPoint& P, const CutPoint& L, float d[3]);
// A vector (x, y, z), every other field as a fresh point has it.
CutPoint vector3(float x, float y, float z);
// a × b; every other field as a fresh point has it.
CutPoint cross3(const CutPoint& a, const CutPoint& b);
// Angle between the vectors a->b and b->c; 0 when either has no length.
float turn_angle(const CutPoint& a, const CutPoint& b, const CutPoint& c);
// Closest approach of the lines P0 + s (P1 - P0) and Q0 + t (Q1 - Q0); returns
// their distance. s and t may be null. Inline: the node's point function
// asks it for every partner of every point.
inline float line_line_closest(float* s, float* t, const CutPoint& P0, const CutPoint& P1, const CutPoint& Q0,
                               const CutPoint& Q1)
{
    const float ux = P1.x - P0.x, uy = P1.y - P0.y, uz = P1.z - P0.z;
    const float vx = Q1.x - Q0.x, vy = Q1.y - Q0.y, vz = Q1.z - Q0.z;
    const float wx = P0.x - Q0.x, wy = P0.y - Q0.y, wz = P0.z - Q0.z;
    const float a = ux * ux + uy * uy + uz * uz;
    const float b = ux * vx + uy * vy + uz * vz;
    const float c = vx * vx + vy * vy + vz * vz;
    const float d = ux * wx + uy * wy + uz * wz;
    const float e = vx * wx + vy * wy + vz * wz;
    const float D = a * c - b * b;
    float sc, tc;
    if (D < 1e-6f) {  // parallel: measure from P0
        sc = 0.0f;
        tc = c < b ? d / b : e / c;
    } else {
        sc = (b * e - c * d) / D;
        tc = (a * e - b * d) / D;
    }
    if (s)
        *s = sc;
    if (t)
        *t = tc;
    const float dx = wx + sc * ux - tc * vx;
    const float dy = wy + sc * uy - tc * vy;
    const float dz = wz + sc * uz - tc * vz;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
float plane_distance(const CutPoint& N, const CutPoint& Q, const CutPoint& P);

// Plane. ua is the position on P1-P2, ub on P3-P4.
// 1 with the point and t = ua when both segments hold it (1e-5 slack), 2 when
// collinear, 0 otherwise (outputs 0 in both cases).
int seg_intersect(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                  float y4, float* x, float* y, float* t);
// ua of the infinite lines; NaN for parallel lines (nothing written).
float line_intersect(float* x, float* y, float x1, float y1, float x2, float y2, float x3,
                     float y3, float x4, float y4);
// ua when both lie in [0, 1), else -1; -2 when parallel.
float seg_intersect_t(float* x, float* y, float x1, float y1, float x2, float y2, float x3,
                      float y3, float x4, float y4);
// ua when it lies in [0, 1) (ub is not tested), else -1; -2 when parallel.
float seg_intersect_tu(float* ub, float* x, float* y, float x1, float y1, float x2, float y2,
                       float x3, float y3, float x4, float y4);
float seg_intersect_tu2(float* ua, float* ub, float* x, float* y, float x1, float y1, float x2,
                        float y2, float x3, float y3, float x4, float y4);
// Segment intersection with integer-style rounding of the result.
int seg_intersect_gems(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                       float y4, float* x, float* y);
float dot2(float ax, float ay, float bx, float by);
float dist2(float x1, float y1, float x2, float y2);
// Positive left of the direction P1 to P2; 999999 when P1 equals P2.
float line_signed_distance(float px, float py, float x1, float y1, float x2, float y2);
float point_seg_distance(float px, float py, float x1, float y1, float x2, float y2);
// Crossing of segment A-B with the template segment P-Q: out gets the point
// with radius, angle and param interpolated along P-Q (tag untouched). Returns
// the distance from A, -1 when there is none, -2 when collinear.
float seg_cross_point(CutPoint* out, const float A[2], const float B[2], const CutPoint* P,
                      const CutPoint* Q);
// Parameters where the line P1 + t (P2 - P1) meets the circle of radius r about
// the origin: returns the smaller, writes the larger (t2 may be null). NaN
// when they do not meet or the segment is a point. Inline: the node's point
// function asks it for every partner of every point.
inline float seg_circle(float* t2, float x1, float y1, float x2, float y2, float r)
{
    constexpr float none = std::numeric_limits<float>::quiet_NaN();
    const float dx = x2 - x1, dy = y2 - y1;
    if (t2)
        *t2 = none;
    if (std::fabs(dx) < 1e-6f && std::fabs(dy) < 1e-6f)
        return none;
    const float qa = dx * dx + dy * dy;
    const float qb = 2.0f * (x1 * dx + y1 * dy);
    const float qc = x1 * x1 + y1 * y1 - r * r;
    const float disc = qb * qb - 4.0f * qa * qc;
    if (disc < 0.0f)
        return none;
    const float root = std::sqrt(disc);
    const float a = (-qb - root) / (2.0f * qa);
    const float b = (-qb + root) / (2.0f * qa);
    if (std::isnan(a) || std::isnan(b))
        return none;
    if (t2)
        *t2 = b;
    return a;
}
// Intersections of two circles; returns o / h (half chord over the distance of
// the chord from A), NaN when there are none.
float circle_circle(float* x1, float* y1, float* x2, float* y2, float ax, float ay, float ra,
                    float bx, float by, float rb);
// Centre (written to centre[0..1]) and radius of the circle through A, B, C.
float circumcircle(float* centre, const float A[2], const float B[2], const float C[2]);
// Sagitta of one chord when a circle of the given radius is cut into count
// equal steps: r - r cos(2 pi / count).
float chord_sagitta(float radius, int count);

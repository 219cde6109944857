/*
 * Turns positions on a part's surface into flat template points and works out where ordinates meet
 * cut lines and where their numbers stand. The functions keep no state of their own: results come
 * back as return values or through pointers the caller supplies. Angles pass through the seam
 * helpers, so a point stays in the same turn as the ordinate it belongs to. NaN coordinates mark a
 * crossing that has been erased.
 */
#include "print/ordinate_geometry.h"

#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/shape_params.h"
#include "geometry/template_seam.h"

#include <cmath>
#include <limits>

namespace {

// Below this a ring step stops halving: it only keeps a tiny range finite.
constexpr float RING_STEP_FLOOR = 1e-6f;

}  // namespace

CutPoint ordinate_flatpoint(const ShapeParams* shape, float axial, float angle, bool wrap)
{
    // The angle goes in twice, as the position on the surface and as the angle the wrapped result
    // stays near. The shape is dereferenced unchecked, so it must not be null.
    return seam_surface_flat(*shape, shape->radius1, axial, angle, wrap, angle);
}

float ordinate_ringstep(int K, float angleMin, float angleMax)
{
    const float range = angleMax - angleMin;
    // The negated comparison also turns away NaN.
    if (!std::isfinite(range) || !(range > 0))
        return 0;
    // With K = 10 the step is about 0.175; over a range of 0.1 it is halved once to 0.087, so the
    // ring still gets a point between its ends.
    float step = GEOM_PI * static_cast<float>(K) / 180.0f;
    while (step > range && step > RING_STEP_FLOOR)
        step /= 2;
    return step;
}

int ordinate_closedcrossings(const CutPath& line, const ShapeParams& shape, float a, int j, CutPoint* out)
{
    // A plate has no seam, so its stored values are compared with a as they are.
    const bool plate = shape.getType() == SHAPE_PLATE;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    int found = 0;
    // The last point is not joined to the first here, so the closing segment is searched only when
    // the line repeats its first point.
    for (int i = 0; i + 1 < line.count() && found < ORDINATE_CROSSINGS_MAX; ++i) {
        const CutPoint& p = *line.at(static_cast<unsigned>(i));
        const CutPoint& q = *line.at(static_cast<unsigned>(i + 1));
        float ap = p.angle;
        float aq = q.angle;
        if (!plate) {
            ap = seam_angle_near(ap, a);
            aq = seam_angle_near(aq, a);
        }
        // Equal ends would divide by zero below.
        if (ap == aq)
            continue;
        const float s = (a - ap) / (aq - ap);
        // The half-open range counts a crossing at a shared vertex once, as the start of the
        // following segment.
        if (!(s >= 0 && s < 1))
            continue;
        // For a = 0, ends at 3.0 and 3.3 may come out as 3.0 and -2.98. Then s is about 0.5 and
        // passes the test above, though the segment lies on the far side of the part; the
        // difference of 5.98 gives it away.
        if (!plate && !(std::fabs(aq - ap) < GEOM_PI))
            continue;  // a jump across the seam, not a segment of the line
        CutPoint c{nan, nan, 0, static_cast<float>(j), shape.radius1, nan, 0};
        // x and y have to be set before flatAngle, which is handed this point.
        c.x = p.x + s * (q.x - p.x);
        c.y = p.y + s * (q.y - p.y);
        c.angle = shape.flatAngle(&c, 0);
        seam_near_angle(shape, &c, a);
        out[found++] = c;
    }
    return found;
}

bool ordinate_endcutcrossing(const CutPath& line, const ShapeParams& shape, float a, CutPoint* out)
{
    // This exit leaves *out unwritten.
    if (line.count() < 3)
        return false;
    // A found point carries the angle asked for and the line's radius.
    const bool found = line.pointAtAngle(out, a) >= 0 || out->x != 0 || out->y != 0 || out->z != 0 ||
                       out->radius != 0 || out->angle != 0 || out->param != 0;
    if (found)
        seam_near_angle(shape, out, a);
    return found;
}

void ordinate_erasenear(CutPoint* crossings, int count, float tol)
{
    // Marking and erasing are separate passes because a NaN compares as not near. With x at 0, 1
    // and 2, equal y and tol 1, all three go; erasing at once would lose the pair 1 and 2.
    bool near[ORDINATE_CROSSINGS_MAX] = {};
    const int n = count < ORDINATE_CROSSINGS_MAX ? count : ORDINATE_CROSSINGS_MAX;
    for (int i = 0; i < n; ++i)
        for (int k = i + 1; k < n; ++k)
            if (std::fabs(crossings[i].x - crossings[k].x) <= tol && std::fabs(crossings[i].y - crossings[k].y) <= tol)
                near[i] = near[k] = true;
    for (int i = 0; i < n; ++i)
        if (near[i])
            crossings[i].x = crossings[i].y = std::numeric_limits<float>::quiet_NaN();
}

bool NumberBox::holdsCornerOf(const NumberBox& o) const
{
    // Only corners are tested, so the answer depends on which box asks: a large box holds the
    // corners of a small one within it, but not the reverse.
    auto inside = [this](float u, float v) { return u >= u0 && u <= u1 && v >= v0 && v <= v1; };
    return inside(o.u0, o.v0) || inside(o.u1, o.v0) || inside(o.u0, o.v1) || inside(o.u1, o.v1);
}

void ordinate_numbercorner(float t, const CutPoint& n1, const CutPoint& n2, float w, float h, float drop, float* u,
                           float* v)
{
    const float uB = n1.y;
    const float vB = n1.x;
    const float dU = n2.y - n1.y;
    const float dV = n2.x - n1.x;
    // A base line along an axis, or a next point that is NaN, has no usable slope for the
    // divisions below.
    if (dU == 0 || dV == 0 || !std::isfinite(dU) || !std::isfinite(dV)) {
        *u = uB;
        *v = t < 0 ? vB - drop : vB;
        return;
    }
    // rv is 1 / ru, so P is 1 + ru squared and Q is 1 + rv squared. They scale the offsets so that
    // one box corner touches the base line and a neighbouring corner stands square to it at n1.
    const float ru = std::fabs(dU / dV);
    const float rv = std::fabs(dV / dU);
    const float P = ru / rv + 1;
    const float Q = rv / ru + 1;
    if (t >= 0) {
        // At 45 degrees ru = rv = 1 and P = 2: with h = 0.2 the corner moves 0.1 along u and -0.1
        // along v, which puts it on the base line.
        if (dU > 0 && dV < 0) {
            *u = uB + h / P / rv;
            *v = vB - h / P;
        } else if (dU > 0) {
            *u = uB - w / P;
            *v = vB + ru * w / P;
        } else if (dV > 0) {
            *u = uB - rv * h / Q - w;
            *v = vB - h / Q;
        } else {
            *u = uB - w / Q;
            *v = vB - rv * w / Q - h;
        }
    } else {
        // For the opposite tick the same construction is mirrored to the other side of the base
        // line.
        if (dU < 0 && dV < 0) {
            *u = uB - h / Q / ru - w;
            *v = vB + h / Q - h;
        } else if (dU < 0) {
            *u = uB - w / Q;
            *v = vB + rv * w / Q;
        } else if (dV > 0) {
            *u = uB + rv * h / Q;
            *v = vB - h / Q;
        } else {
            *u = uB - w / P;
            *v = vB - ru * w / P - h;
        }
    }
}

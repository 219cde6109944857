/*
 * Prepares two template lines for probing and finishes the outline built from the probes.
 * Preparation works on copies, so the source lines stay as they are; it brings the first copy to
 * the same side of the seam as the second and then boxes both. An outline must get its properties
 * before its points, because setting them clears it, and its numbering after the last point,
 * because that measures the whole length.
 */
#include "geometry/envelope_common.h"

#include <cmath>

#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"
#include "geometry/shape_params.h"

bool envelope_prepare(EnvelopeInputs* in, const CutPath* receiver, const CutPath* first,
                      const CutPath* second)
{
    const ShapeParams* S = receiver->shape();
    if (first->count() < 2 || second->count() < 2 || !S)
        return false;
    in->G.copyContinuous(first);
    in->H.copyContinuous(second);
    const float a1 = first->points[1]->angle;
    const float b1 = second->points[1]->angle;
    // More than half a turn apart means the lines sit on different sides of the seam. With a1 = -3
    // and b1 = 3 the first copy turns by +2 pi, which puts its angle at about 3.28, next to 3.
    if (std::fabs(b1 - a1) > GEOM_PI) {
        const float turn = a1 < b1 ? GEOM_TWO_PI : -GEOM_TWO_PI;
        for (CutPoint* p : in->G.points)
            S->rotate(p, turn);
        in->G.cachedLength = -1.0f;
    }
    // Measured only after the turn, or the box would cover the place the first copy has left.
    in->box.reset();
    in->G.extendBounds(&in->box);
    in->H.extendBounds(&in->box);
    return true;
}

void envelope_fallback(CutPath* receiver, const CutPath* first)
{
    if (receiver != first)
        receiver->copyFrom(first);
}

void envelope_outline_props(CutPath* outline, const CutPath* receiver, const CutPath* first)
{
    outline->clear();
    outline->joint = receiver->joint;
    outline->circumference = first->circumference;
    outline->kind = first->kind;
    outline->component = first->component;
    outline->reversed = first->reversed;
}

float envelope_cross(CutPoint* out, const float A[2], const float B[2], const CutPath& line, int k)
{
    const CutPoint* P = line.points[static_cast<size_t>(k)];
    const CutPoint* Q = line.points[static_cast<size_t>(k + 1)];
    // Needs k + 1 to be a valid index, so k ends at count() - 2.
    const float d = seg_cross_point(out, A, B, P, Q);
    out->tag = P->tag;
    return d;
}

float envelope_distance(const CutPoint& a, const CutPoint& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

float envelope_turn(const CutPoint& a, const CutPoint& b, const CutPoint& c)
{
    const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const float vx = c.x - b.x, vy = c.y - b.y, vz = c.z - b.z;
    const float lu = std::sqrt(ux * ux + uy * uy + uz * uz);
    const float lv = std::sqrt(vx * vx + vy * vy + vz * vz);
    if (lu == 0.0f || lv == 0.0f)
        return 0.0f;
    const float d = (ux * vx + uy * vy + uz * vz) / (lu * lv);
    // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp. A straight
    // run gives 0, a square corner pi / 2.
    return std::acos(std::fmax(-1.0f, std::fmin(1.0f, d)));
}

void envelope_number(CutPath* outline, const ShapeParams* S)
{
    const int count = outline->count();
    float total = 0.0f;
    for (int i = 1; i < count; ++i)
        total += envelope_distance(*outline->points[static_cast<size_t>(i - 1)],
                                   *outline->points[static_cast<size_t>(i)]);
    float cum = 0.0f;
    for (int i = 0; i < count; ++i) {
        CutPoint* p = outline->points[static_cast<size_t>(i)];
        if (i > 0)
            cum += envelope_distance(*outline->points[static_cast<size_t>(i - 1)], *p);
        // Points at 0, 1 and 4 along a length of 4 get -pi, -pi / 2 and pi.
        if (total > 0.0f)
            p->param = cum * GEOM_TWO_PI / total - GEOM_PI;
        else  // every point in one place: spread by index instead
            p->param = count > 1 ? static_cast<float>(i) * GEOM_TWO_PI / static_cast<float>(count - 1) - GEOM_PI
                                 : -GEOM_PI;
        p->radius = S->radius1;
        p->angle = S->flatAngle(p, 0);
    }
    outline->cachedLength = total;
}

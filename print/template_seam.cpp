// One path drawn with a dash pen. On a wrap-around template every point is
// shown within half a turn of angle 0, so a line that runs across the seam
// is cut there: it ends on one edge of the template and goes on from the
// other.
#include "print/print_layout.h"

#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/shape_params.h"

#include <algorithm>
#include <cmath>

namespace {

bool samePlace(const CutPoint& a, const CutPoint& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// The edge of the template a point at angle a is drawn against: +-pi, or 0
// near the middle (and always on a plate) where no seam can be crossed.
float sideOf(float a, bool plate)
{
    if (plate || std::fabs(a) < GEOM_PI / 10)
        return 0;
    return a > 0 ? GEOM_PI : -GEOM_PI;
}

// The seam edge on the side of angle a, for a point whose own side is 0.
float seamEdge(float side, float a) { return side != 0 ? side : (a >= 0 ? GEOM_PI : -GEOM_PI); }

}  // namespace

void PrintLayout::drawPath(DashPen* pen, CutPath* path)
{
    if (!pen || !path || path->count() < 2)
        return;
    const ShapeParams* S = path->shape();
    const int n = path->count();
    CutPoint last{};
    bool started = false;
    // A move (to the first point, or to the far edge after a crossing) waits
    // for a point to draw to, so a line that starts or ends on the seam
    // leaves no lone point on the other edge.
    bool movePending = false;
    auto emit = [&](const CutPoint& p) {
        if (started && samePlace(p, last))
            return;
        if (!started) {
            started = true;
            movePending = true;
            last = p;
            return;
        }
        if (movePending) {
            dashMoveTo(pen, last.y, last.x);
            movePending = false;
        }
        dashLineTo(pen, p.y, p.x);
        last = p;
    };

    if (!(flags & LF_WRAPSEAM) || !S) {
        for (int i = 0; i < n; ++i)
            emit(*path->wrapAt(i));
        return;
    }

    const bool plate = S->getType() == SHAPE_PLATE;
    float prevAngle = 0;
    float prevSide = 0;
    for (int i = 0; i < n; ++i) {
        CutPoint p = *path->wrapAt(i);
        S->wrapNearAngle(&p, 0);
        const float a = p.angle;
        const float e = sideOf(a, plate);
        if (i == 0) {
            emit(p);
        } else {
            if (!plate && std::fabs(a - prevAngle) > GEOM_PI) {
                // A point in the middle zone has side 0; the crossing is
                // still on the seam edge nearest to it, and t stays on the
                // segment.
                const float b = seamEdge(prevSide, prevAngle);
                const float f = seamEdge(e, a);
                const float den = (b - prevAngle) + (a - f);
                float t = den != 0 ? (b - prevAngle) / den : 0;
                t = std::clamp(t, 0.0f, 1.0f);
                S->wrapNearAngle(&p, b);
                // A crossing at the point itself is that point, exactly, so
                // the far edge's piece starts where the point is drawn.
                CutPoint c = t >= 1 ? p : last;
                if (t < 1) {
                    c.x = last.x + t * (p.x - last.x);
                    c.y = last.y + t * (p.y - last.y);
                    c.z = last.z + t * (p.z - last.z);
                }
                c.angle = b;
                emit(c);
                S->wrapNearAngle(&c, f);
                if (!samePlace(c, last)) {
                    movePending = true;
                    last = c;
                }
            }
            S->wrapNearAngle(&p, e);
            emit(p);
        }
        prevAngle = a;
        prevSide = e;
    }
}

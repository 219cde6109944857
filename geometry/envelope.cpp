// The closed outline of everything either of two template lines covers:
// sine-spaced probes across the template keep the lowest crossing (bottom,
// right to left) and the highest (top, left to right); steep stretches are
// filled in with probes along the axis.
#include <cmath>

#include "geometry/envelope_common.h"
#include "geometry/geom_constants.h"
#include "geometry/shape_params.h"

namespace {

// Pass 0 ends at minX and pass 1 starts there, so the points run clockwise with y up, and the
// outline still has to be closed at maxX.
void sampleOutline(CutPath* O, const EnvelopeInputs& in, int n)
{
    const Bounds& b = in.box;
    for (int pass = 0; pass < 2; ++pass) {
        for (int j = 0; j <= n; ++j) {
            // s runs from 0 to 1 with the smallest steps at both ends: n = 4 gives about 0, 0.15,
            // 0.5, 0.85 and 1.
            const float s = std::sin(static_cast<float>(j) * GEOM_PI / static_cast<float>(n) - GEOM_HALF_PI) * 0.5f + 0.5f;
            const float x = pass == 0 ? b.maxX + s * (b.minX - b.maxX) : b.minX + s * (b.maxX - b.minX);
            // The probe sticks out by 1 at both ends, so a crossing on the edge of the box still
            // lies inside it.
            const float A[2] = {x, b.maxY + 1.0f};
            const float B[2] = {x, b.minY - 1.0f};
            float best = pass == 0 ? 1e10f : -1e9f;
            bool found = false;
            CutPoint kept;
            for (const CutPath* line : {&in.G, &in.H}) {
                for (int k = 0; k + 1 < line->count(); ++k) {
                    CutPoint c;
                    if (envelope_cross(&c, A, B, *line, k) >= 0.0f &&
                        (pass == 0 ? c.y < best : c.y > best)) {
                        best = c.y;
                        kept = c;
                        found = true;
                    }
                }
            }
            // Skips an exact repeat, such as the point both passes find at minX when bottom and
            // top meet there.
            if (found && (O->count() == 0 || O->points.back()->x != kept.x || O->points.back()->y != kept.y))
                O->push(&kept);
        }
    }
}

// The outline's crossing on the way up (leftmost) or down (rightmost) at yj.
bool horizontalCrossing(CutPoint* best, const EnvelopeInputs& in, float yj, bool up)
{
    const Bounds& b = in.box;
    const float A[2] = {b.minX - 1.0f, yj};
    const float B[2] = {b.maxX + 1.0f, yj};
    // Starts outside the box on the far side, so that the first crossing found replaces it.
    float bestX = up ? b.maxX + 1.0f : b.minX - 1.0f;
    bool found = false;
    auto consider = [&](const CutPoint& c) {
        if (up ? c.x < bestX : c.x > bestX) {
            bestX = c.x;
            *best = c;
            found = true;
        }
    };
    for (const CutPath* line : {&in.G, &in.H}) {
        for (int a = 0; a + 1 < line->count(); ++a) {
            const CutPoint& pa = *line->points[static_cast<size_t>(a)];
            // A segment start on the probe line is taken as it is, without computing a crossing so
            // close to the segment's end.
            if (std::fabs(pa.y - yj) < 0.00001f) {
                consider(pa);
                continue;
            }
            CutPoint c;
            const float d = envelope_cross(&c, A, B, *line, a);
            if (d >= 0.0f) {
                consider(c);
            } else if (d == -2.0f) {
                // No single crossing is used here: both ends compete, so the outer one wins
                // whichever way the segment runs.
                consider(pa);
                consider(*line->points[static_cast<size_t>(a + 1)]);
            }
        }
    }
    return found;
}

void refineSteep(CutPath* O2, const CutPath& O, const EnvelopeInputs& in, int n)
{
    const float spacing = std::fabs(in.box.maxY - in.box.minY) * GEOM_PI / static_cast<float>(n);
    for (int i = 0; i + 1 < O.count(); ++i) {
        const CutPoint& p = *O.points[static_cast<size_t>(i)];
        const CutPoint& q = *O.points[static_cast<size_t>(i + 1)];
        O2->push(&p);
        const float dx = q.x - p.x, dy = q.y - p.y;
        // Both tests are negated so that a NaN skips the stretch too. Equal dx and dy still count
        // as steep.
        if (!(std::fabs(dx) <= std::fabs(dy)) || !(spacing > 0.0f))
            continue;
        // A box height of 10 and n = 50 give a spacing of about 0.63, so a dy of 2 gets 3 probes,
        // at its quarter points.
        const int m = static_cast<int>(std::fabs(dy) / spacing);
        const bool up = !(p.y > q.y);
        for (int j = 1; j <= m; ++j) {
            const float yj = p.y + static_cast<float>(j) / static_cast<float>(m + 1) * dy;
            CutPoint c;
            // A probe that crosses neither line adds nothing.
            if (!horizontalCrossing(&c, in, yj, up))
                continue;
            if (O2->count() > 0 && std::fabs(O2->points.back()->x - c.x) < 0.0001f &&
                std::fabs(O2->points.back()->y - c.y) < 0.0001f)
                continue;
            O2->push(&c);
        }
    }
    // The loop copies only the start of each segment, so the last point is added here.
    if (O.count() > 0)
        O2->push(O.points.back());
}

}  // namespace

void CutPath::envelope(const CutPath* first, const CutPath* second)
{
    EnvelopeInputs in;
    // A box without width or height encloses no area. It is read only after the preparation has
    // succeeded and filled it.
    if (!envelope_prepare(&in, this, first, second) || in.box.minX == in.box.maxX ||
        in.box.minY == in.box.maxY) {
        envelope_fallback(this, first);
        return;
    }
    const ShapeParams* S = shape();
    CutPath O;
    envelope_outline_props(&O, this, first);
    const int n = (in.G.count() + in.H.count()) / 4;
    sampleOutline(&O, in, n);
    if (O.count() == 0) {
        JointFace* own = joint;
        envelope_outline_props(this, this, first);
        joint = own;
        reversed = 1;
        cachedLength = 0.0f;
        return;
    }
    if (envelope_distance(*O.points.back(), *O.points.front()) > 0.0001f)
        O.push(O.points.front());

    CutPath O2;
    envelope_outline_props(&O2, this, first);
    refineSteep(&O2, O, in, n);

    JointFace* own = joint;
    copyNormalized(&O2);
    joint = own;
    reversed = 1;
    // The tolerance grows with the radius: 0.005 at radius 50. A wider gap is closed by moving the
    // first point's x and y onto the last.
    if (count() >= 3 &&
        envelope_distance(*O2.points.front(), *O2.points.back()) > 0.0001f * S->radius1) {
        points.front()->x = points.back()->x;
        points.front()->y = points.back()->y;
    }
    // Comes last, since the params depend on the arc length over the final points.
    envelope_number(this, S);
}

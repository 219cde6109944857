// The operations the pad's outline is built with, on closed template lines
// whose last point repeats the first: straight runs, the curve at a
// distance outside a line, and the straightening of concave runs.
#include "modules/branch/repad.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/cut_path.h"
#include "geometry/cut_point.h"
#include "geometry/geom_helpers.h"

namespace {

inline constexpr float CORNER_STEP = 0.2f;  // radians per point filled in at a corner

struct Normal {
    float x = 0.0f, y = 0.0f;
};

// The outward normal at point i from its neighbours; keep when they coincide.
Normal normalAt(const CutPath* in, int i, Normal keep)
{
    const CutPoint* before = in->wrapAt(i - 1);
    const CutPoint* after = in->wrapAt(i + 1);
    const float dx = before->x - after->x, dy = before->y - after->y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0f)
        return keep;
    return {dy / length, -dx / length};
}

CutPoint offsetPoint(const CutPoint& p, Normal n, float dist)
{
    CutPoint o = p;
    o.x = p.x + dist * n.x;
    o.y = p.y + dist * n.y;
    return o;
}

// x scaled about the reference so that `from` lands on `to`; unchanged when
// `from` is the reference itself.
float stretch(float x, float reference, float from, float to)
{
    const float span = from - reference;
    return span == 0.0f ? x : reference + (x - reference) * (to - reference) / span;
}

}  // namespace

void repad_lineto(CutPath* path, const CutPoint& from, const CutPoint& to, int n)
{
    for (int i = 1; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        path->pushXYZ(from.x + t * (to.x - from.x), from.y + t * (to.y - from.y), from.z + t * (to.z - from.z),
                      from.param, from.radius, from.angle, from.tag);
    }
    path->cachedLength = -1.0f;
}

void repad_offsetcurve(CutPath* out, const CutPath* in, float dist, float right, float left)
{
    const int n = in->count();
    // A line the hidden joint could not make has no normals to offset along.
    if (n < 3)
        return;
    const CutPoint* lowest = in->points[0];
    const CutPoint* highest = lowest;
    const CutPoint* leftmost = lowest;
    const CutPoint* rightmost = lowest;
    float minX = lowest->x, maxX = lowest->x, minY = lowest->y, maxY = lowest->y;
    for (const CutPoint* p : in->points) {
        minX = std::min(minX, p->x);
        maxX = std::max(maxX, p->x);
        minY = std::min(minY, p->y);
        maxY = std::max(maxY, p->y);
        // On ties the last such point counts.
        if (p->y <= lowest->y)
            lowest = p;
        if (p->y >= highest->y)
            highest = p;
        if (p->x <= leftmost->x)
            leftmost = p;
        if (p->x >= rightmost->x)
            rightmost = p;
    }
    const float x0 = lowest->x, x1 = highest->x, yL = leftmost->y, yR = rightmost->y;
    const float step = 2.5f * ((maxX - minX) + (maxY - minY)) / static_cast<float>(n);

    const size_t first = out->points.size();
    Normal previous = normalAt(in, -1, Normal{});
    CutPoint previousOffset = offsetPoint(*in->wrapAt(-1), previous, dist);
    for (int i = 0; i < n; ++i) {
        const CutPoint& p = *in->points[static_cast<size_t>(i)];
        const Normal normal = normalAt(in, i, previous);
        const CutPoint offset = offsetPoint(p, normal, dist);
        if (previous.y * normal.x - previous.x * normal.y > 0.0f) {
            // A convex corner: fill it with points turning from one normal to the next.
            const float dot = std::clamp(previous.x * normal.x + previous.y * normal.y, -1.0f, 1.0f);
            const float alpha = std::acos(dot);
            const float gx = offset.x - previousOffset.x, gy = offset.y - previousOffset.y,
                        gz = offset.z - previousOffset.z;
            const float gap = std::sqrt(gx * gx + gy * gy + gz * gz);
            if (gap > step || alpha > CORNER_STEP) {
                const float byGap = step > 0.0f ? std::trunc(gap / step) : 0.0f;
                const int m = static_cast<int>(std::max(byGap, std::trunc(alpha / CORNER_STEP)));
                const CutPoint& before = *in->wrapAt(i - 1);
                for (int j = 1; j <= m; ++j) {
                    const float t = static_cast<float>(j) / static_cast<float>(m + 1);
                    const float c = std::cos(-alpha * t), s = std::sin(-alpha * t);
                    const float nx = previous.x * c - previous.y * s, ny = previous.x * s + previous.y * c;
                    out->pushXYZ(before.x + t * (p.x - before.x) + dist * nx,
                                 before.y + t * (p.y - before.y) + dist * ny, before.z + t * (p.z - before.z),
                                 before.param, before.radius, before.angle, before.tag);
                }
            }
        }
        out->pushXYZ(offset.x, offset.y, offset.z, p.param, p.radius, p.angle, p.tag);
        previous = normal;
        previousOffset = offset;
    }

    // The offset curve's axial ends, at maxX + dist and minX - dist, move out
    // to maxX + right and minX - left; the stretch fades toward the reference x.
    for (size_t k = first; k < out->points.size(); ++k) {
        CutPoint& q = *out->points[k];
        if (q.y <= yR && q.x >= x0)
            q.x = stretch(q.x, x0, maxX + dist, maxX + right);
        else if (q.y >= yR && q.x >= x1)
            q.x = stretch(q.x, x1, maxX + dist, maxX + right);
        if (q.y <= yL && q.x <= x0)
            q.x = stretch(q.x, x0, minX - dist, minX - left);
        else if (q.y >= yL && q.x <= x1)
            q.x = stretch(q.x, x1, minX - dist, minX - left);
    }
    out->cachedLength = -1.0f;
}

void repad_convexpath(CutPath* path)
{
    const int n = path->count();
    auto& pts = path->points;
    std::vector<bool> marked(static_cast<size_t>(std::max(n, 0)), false);
    for (int i = 0; i + 1 < n; ++i) {
        const CutPoint& a = *pts[static_cast<size_t>(i)];
        const CutPoint& b = *pts[static_cast<size_t>(i + 1)];
        for (int j = 1; j < n; ++j) {
            const CutPoint& q = *pts[static_cast<size_t>(j)];
            if (line_signed_distance(q.x, q.y, a.x, a.y, b.x, b.y) > 0.00001f) {
                marked[static_cast<size_t>(i)] = true;
                pts[static_cast<size_t>(i)]->tag = REPAD_CONVEX_MARK;
                break;
            }
        }
    }
    if (n < 3)
        return;
    int run = 0;
    for (int k = 1; k <= n - 2; ++k) {
        if (marked[static_cast<size_t>(k)]) {
            ++run;
            continue;
        }
        if (run > 0) {
            // The marked run moves evenly onto the chord from its anchor to point k.
            const CutPoint anchor = *pts[static_cast<size_t>(k - run - 1)];
            const CutPoint& end = *pts[static_cast<size_t>(k)];
            for (int l = 1; l <= run; ++l) {
                const float t = static_cast<float>(l) / static_cast<float>(run + 1);
                CutPoint& q = *pts[static_cast<size_t>(k - run - 1 + l)];
                q = anchor;
                q.x = anchor.x + t * (end.x - anchor.x);
                q.y = anchor.y + t * (end.y - anchor.y);
                q.z = anchor.z + t * (end.z - anchor.z);
            }
        }
        run = 0;
    }
    path->cachedLength = -1.0f;
}

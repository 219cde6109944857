// The rounded corners of a crotch plate's outline: the two corners of its
// box on the plate's free side become quarter arcs of the plate radius.
#include "modules/branch/wye.h"

#include <vector>

#include "geometry/bounds.h"
#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "modules/branch/branch.h"

namespace {

struct Corner {
    float cx, cy, from, to;
};

constexpr float THREE_HALF_PI = 4.712389f;

}  // namespace

void wye_fillet(CutPath* line, int component, float radius)
{
    // An outline of fewer than four points has no arc steps to give.
    if (!line || radius <= 0.0f || line->count() < 4)
        return;
    Bounds box;
    box.reset();
    line->extendBounds(&box);
    const float xa = box.minX + radius, xb = box.maxX - radius;
    const float ya = box.minY + radius, yb = box.maxY - radius;
    const int steps = line->count() / 4;
    const bool left = component == WYE_PLATE_TRUNK_SIDE;
    // In the order the corners are tested: the lower, then the upper one.
    const Corner corners[2] = {
        left ? Corner{xa, ya, GEOM_PI, THREE_HALF_PI} : Corner{xb, ya, THREE_HALF_PI, GEOM_TWO_PI},
        left ? Corner{xa, yb, GEOM_HALF_PI, GEOM_PI} : Corner{xb, yb, 0.0f, GEOM_HALF_PI},
    };
    auto inCorner = [&](const CutPoint& p, int which) {
        const bool lower = which == 0;
        const bool pastEdgeY = lower ? p.y <= box.minY : p.y >= box.maxY;
        const bool pastCornerY = lower ? p.y < ya : p.y > yb;
        if (left)
            return (p.x < xa && pastEdgeY) || (p.x <= box.minX && pastCornerY);
        return (p.x > xb && pastEdgeY) || (p.x >= box.maxX && pastCornerY);
    };

    CutPath outline;
    outline.copyProps(line);
    outline.cachedLength = -1.0f;
    bool arcDone[2] = {false, false};
    for (const CutPoint* p : line->points) {
        int which = -1;
        for (int i = 0; i < 2 && which < 0; ++i)
            if (inCorner(*p, i))
                which = i;
        if (which < 0) {
            outline.push(p);
            continue;
        }
        if (!arcDone[which]) {
            const Corner& k = corners[which];
            branch_addarc(&outline, radius, k.cx, k.cy, k.from, k.to, steps);
            arcDone[which] = true;
        }
    }

    const int m = outline.count();
    for (int j = 0; j < m; ++j) {
        CutPoint* p = outline.points[static_cast<size_t>(j)];
        p->radius = 0.0f;
        p->angle = p->y;
        // A lone point has no span to spread over: it takes the first param.
        p->param = m == 1 ? -GEOM_PI
                          : static_cast<float>(j) * GEOM_TWO_PI / static_cast<float>(m - 1) - GEOM_PI;
    }
    line->clear();
    for (const CutPoint* p : outline.points)
        line->push(p);
    line->cachedLength = -1.0f;
}

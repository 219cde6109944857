// What a perpendicular or hand-bevelled cut's outline must be, found from
// its two template lines without the merge that made it: at every angle
// around the pipe (template y) the farther of the two lines along the axis
// (larger x) or the nearer (smaller x).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "geometry/cut_path.h"
#include "geometry/cut_point.h"

// The line's x at template y, by linear interpolation between the two
// points about y; false where the line does not pass y.
inline bool outline_x_at(const CutPath& line, float y, double* x)
{
    float least = 1e30f, most = -1e30f;
    for (const CutPoint* p : line.points) {
        least = std::min(least, p->y);
        most = std::max(most, p->y);
    }
    for (int i = 0; i + 1 < line.count(); ++i) {
        const CutPoint& a = *line.points[static_cast<size_t>(i)];
        const CutPoint& b = *line.points[static_cast<size_t>(i) + 1];
        const float lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
        // A step across the seam is no segment of the line.
        if (y < lo || y > hi || hi - lo > 0.25f * (most - least))
            continue;
        const double t = hi > lo ? (double(y) - a.y) / (double(b.y) - a.y) : 0.0;
        *x = a.x + t * (double(b.x) - a.x);
        return true;
    }
    return false;
}

// Every outline point lies on the farther (far) or nearer line at its y.
inline void expect_merged_outline(const CutPath& outline, const CutPath& outside, const CutPath& inside, bool far)
{
    ASSERT_GE(outline.count(), 25);
    int checked = 0;
    for (const CutPoint* p : outline.points) {
        double x0 = 0.0, x1 = 0.0;
        if (!outline_x_at(outside, p->y, &x0) || !outline_x_at(inside, p->y, &x1))
            continue;
        EXPECT_NEAR(p->x, far ? std::max(x0, x1) : std::min(x0, x1), 2e-3) << "y " << p->y;
        ++checked;
    }
    EXPECT_GT(checked, outline.count() / 2);
}

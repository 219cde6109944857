/*
 * Steps a level up and down along a path's points to find where it becomes positive and where it
 * falls back, and counts runs by repeating both searches with one shared level.
 */
#include "model3d/path_runs.h"

#include "geometry/cut_path.h"

namespace {

void stepLevel(const CutPath* path, int* level, int i)
{
    const float z = path->points[static_cast<size_t>(i)]->z;
    if (z == 1.0f)
        ++*level;
    else if (z == 0.0f)
        --*level;
}

}  // namespace

int model3d_findrunstart(const CutPath* path, int* level, int i)
{
    while (*level <= 0) {
        if (i < 0 || i >= path->count())
            return -2;
        stepLevel(path, level, i);
        ++i;
    }
    // i already stands one past the point that changed the level.
    return i - 1;
}

int model3d_findrunend(const CutPath* path, int* level, int i)
{
    while (*level > 0) {
        // The points ran out with the level still open.
        if (i < 0 || i >= path->count())
            return -2;
        stepLevel(path, level, i);
        ++i;
    }
    return i - 1;
}

int model3d_countruns(const CutPath* path)
{
    int level = 0;
    int runs = 0;
    int i = 0;
    for (;;) {
        const int start = model3d_findrunstart(path, &level, i);
        if (start < 0)
            return runs;
        const int end = model3d_findrunend(path, &level, start + 1);
        if (end < 0)
            return runs;
        ++runs;
        i = end + 1;
    }
}

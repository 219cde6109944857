// Marked runs of a path: a point whose z is exactly 1 opens a level, one
// whose z is exactly 0 closes one. The caller keeps the level between calls
// so a walk can be resumed.
#pragma once

class CutPath;

// Index of the point at which the level becomes positive, or -2 when the
// path ends first. When the level is already positive on entry the answer
// is first - 1 (which may be -1: callers take a negative answer as no run).
int model3d_findrunstart(const CutPath* path, int* level, int first);
// Index of the point at which the level drops to 0 or below, or -2.
int model3d_findrunend(const CutPath* path, int* level, int first);
// Number of runs a walk from index 0 at level 0 finds.
int model3d_countruns(const CutPath* path);

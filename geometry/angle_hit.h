// The steps of CutPath::pointAtAngle that its reach-based twin
// (point_at_angle_within) repeats, so both give the same answer.
#pragma once

class CutPath;
struct CutPoint;

// The line's direction of travel in angle: 1 rising, -1 falling.
int cutpath_angle_direction(const CutPath& line);
// Whether segment j (from point j - 1 to j) holds x, with prev and l the two
// points' angles brought near x; result and out receive the answer.
bool cutpath_angle_hit(const CutPath& line, int j, float x, float prev, float l, int dir, CutPoint* out,
                       float angle, int* result);

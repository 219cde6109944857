// Orders the crossing records of several template lines with one ordinate
// along the ordinate and removes pairs of records of different lines that
// cancel (same place, opposite sides).
#pragma once

class CutPath;
class ShapeParams;
struct CutPoint;

int cutpath_sortcrossings(CutPath* records, const ShapeParams* S, int extra);
// By distance from the origin (x^2 + y^2), then param, then z; a null a first.
bool cutpoint_less_dist(const CutPoint* a, const CutPoint* b);
// As cutpoint_less_dist with the distance descending.
bool cutpoint_greater_dist(const CutPoint* a, const CutPoint* b);

// Which segments of a template line can hold a given angle, found once, so
// that a caller asking one line for many angles (the wall mesher matching
// its two lines point by point) looks only at the segments near each angle.
#pragma once

#include <vector>

class CutPath;
struct CutPoint;

class AngleReach {
public:
    // No reach known: every segment is looked at.
    AngleReach() = default;
    // The reach of the line as it is now; it holds while the line is unchanged.
    explicit AngleReach(const CutPath& line);

    // The segments (0 .. count - 1, ascending, each ending at its own index)
    // that may hold the angle x (-pi < x <= pi); false when every segment
    // has to be looked at.
    bool candidates(float x, const int** first, const int** last) const;
    int direction() const { return dir_; }

private:
    bool usable_ = false;
    int dir_ = 1;
    int buckets_ = 0;
    std::vector<int> start_;  // bucket b's segments: segments_[start_[b] .. start_[b + 1])
    std::vector<int> segments_;
};

// CutPath::pointAtAngle of line, equal in its result and out, from the
// segments the reach leaves.
int point_at_angle_within(const CutPath& line, const AngleReach& reach, CutPoint* out, float angle);
// The x of that point (0 where there is none), bit for bit, without its
// other fields.
float x_at_angle_within(const CutPath& line, const AngleReach& reach, float angle);

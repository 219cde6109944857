// A line's points in space, each mapped when first asked for and kept, for
// the mesh's steps that ask for the same points many times while the line
// stays as it is.
#pragma once

#include <cstddef>
#include <vector>

#include "geometry/cut_path.h"
#include "geometry/cut_point.h"

class SpacePoints {
public:
    // Forgets every point: the line changed.
    void clear() { known_.clear(); }
    // Point i of line, folded as wrapAt folds it (out of range where wrapAt
    // is), in space as map(point) gives it.
    template <class Map>
    const CutPoint& at(const CutPath& line, int i, Map map)
    {
        const size_t k = line.wrapIndex(i);
        if (known_.size() != line.points.size()) {
            space_.resize(line.points.size());
            known_.assign(line.points.size(), 0);
        }
        if (!known_[k]) {
            space_[k] = map(*line.points[k]);
            known_[k] = 1;
        }
        return space_[k];
    }

private:
    std::vector<CutPoint> space_;
    std::vector<unsigned char> known_;
};

// Independent reference for region tests: even-odd point-in-polygon over
// (x, y) vertices.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

inline bool insidePolygon(const std::vector<std::pair<float, float>>& poly, float x, float y)
{
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        auto [xi, yi] = poly[i];
        auto [xj, yj] = poly[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
            in = !in;
    }
    return in;
}

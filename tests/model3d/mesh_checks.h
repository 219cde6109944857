// Independent checks of a closed triangle mesh, as the scene stores it
// (consecutive vertex triples): directed edges paired with their reverse once
// equal vertices are welded, and the signed volume, which is negative for the
// scene's winding (right-hand normals into the material).
#pragma once

#include "geometry/cut_point.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

// Welds vertices: each vertex gets the number of the first vertex before it
// that lies within weld of it in every coordinate, or a number of its own.
class VertexWelder {
public:
    explicit VertexWelder(float weld) : weld_(weld) {}
    int id(const CutPoint& p)
    {
        const std::array<long long, 3> cell = cellOf(p);
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy)
                for (long long dz = -1; dz <= 1; ++dz) {
                    const auto found = cells_.find({cell[0] + dx, cell[1] + dy, cell[2] + dz});
                    if (found == cells_.end())
                        continue;
                    for (const int k : found->second) {
                        const CutPoint& q = points_[static_cast<std::size_t>(k)];
                        if (std::fabs(q.x - p.x) <= weld_ && std::fabs(q.y - p.y) <= weld_ &&
                            std::fabs(q.z - p.z) <= weld_)
                            return k;
                    }
                }
        const int k = static_cast<int>(points_.size());
        points_.push_back(p);
        cells_[cell].push_back(k);
        return k;
    }

private:
    std::array<long long, 3> cellOf(const CutPoint& p) const
    {
        return {static_cast<long long>(std::floor(p.x / weld_)), static_cast<long long>(std::floor(p.y / weld_)),
                static_cast<long long>(std::floor(p.z / weld_))};
    }
    float weld_;
    std::vector<CutPoint> points_;
    std::map<std::array<long long, 3>, std::vector<int>> cells_;
};

// Directed edges of triangles [from, to) whose reverse does not occur the
// same number of times, once vertices within weld of each other are one.
inline int unpaired_edges(const std::vector<CutPoint>& mesh, std::size_t from, std::size_t to, float weld = 1e-4f)
{
    VertexWelder welder(weld);
    std::map<std::pair<int, int>, int> edges;
    for (std::size_t i = from; i + 3 <= to; i += 3) {
        const int ids[3] = {welder.id(mesh[i]), welder.id(mesh[i + 1]), welder.id(mesh[i + 2])};
        for (int k = 0; k < 3; ++k)
            ++edges[{ids[k], ids[(k + 1) % 3]}];
    }
    int unpaired = 0;
    for (const auto& [e, n] : edges) {
        const auto back = edges.find({e.second, e.first});
        if (back == edges.end() || back->second != n)
            ++unpaired;
    }
    return unpaired;
}

inline int unpaired_edges(const std::vector<CutPoint>& mesh)
{
    return unpaired_edges(mesh, 0, mesh.size());
}

// Sum of A . (B x C) / 6 over the triangles, in double.
inline double signed_volume(const std::vector<CutPoint>& mesh, std::size_t from, std::size_t to)
{
    double v = 0;
    for (std::size_t i = from; i + 3 <= to; i += 3) {
        const CutPoint& a = mesh[i];
        const CutPoint& b = mesh[i + 1];
        const CutPoint& c = mesh[i + 2];
        const double cx = double(b.y) * c.z - double(b.z) * c.y;
        const double cy = double(b.z) * c.x - double(b.x) * c.z;
        const double cz = double(b.x) * c.y - double(b.y) * c.x;
        v += a.x * cx + a.y * cy + a.z * cz;
    }
    return v / 6;
}

inline double signed_volume(const std::vector<CutPoint>& mesh)
{
    return signed_volume(mesh, 0, mesh.size());
}

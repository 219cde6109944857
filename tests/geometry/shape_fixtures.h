// Surfaces made without a joint, with the dimensions a module would answer.
#pragma once

#include <algorithm>
#include <cmath>

#include "geometry/cone_params.h"
#include "geometry/pipe_params.h"
#include "geometry/plate_params.h"

inline PipeParams make_pipe(float radius, float wall = 0.0f)
{
    // There is no joint to ask for dimensions, so they are written straight into the fields.
    PipeParams p(nullptr, 0);
    p.radius1 = radius;
    p.thickness = wall;
    // Runs last, since it works on the values the fields hold by then.
    p.normalize();
    return p;
}

inline PlateParams make_plate(float radius, float wall = 0.0f)
{
    PlateParams p(nullptr, 0);
    p.radius1 = radius;
    p.thickness = wall;
    p.normalize();
    return p;
}

inline ConeParams make_cone(float r1, float r2, float length, float axialOffset = 0.0f, float wall = 0.0f)
{
    ConeParams c(nullptr, 0);
    c.radius1 = r1;
    c.radius2 = r2;
    // Both are worked out here, so either end may be the wider: make_cone(4, 2, 5) gives 2 and 4.
    c.radiusMin = std::min(r1, r2);
    c.radiusMax = std::max(r1, r2);
    c.length = length;
    c.axialOffset = axialOffset;
    c.thickness = wall;
    c.normalize();
    return c;
}

// Sets position and angle only; the other fields, such as param and radius, stay as CutPoint makes
// them.
inline CutPoint space_point(float x, float y, float z, float angle)
{
    CutPoint p;
    p.x = x;
    p.y = y;
    p.z = z;
    p.angle = angle;
    return p;
}

inline float distance3(const CutPoint& a, const CutPoint& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// Points for the scene tests, given by position alone.
#pragma once

#include "geometry/cut_point.h"

inline CutPoint xyz(float x, float y, float z)
{
    CutPoint p;
    p.x = x;
    p.y = y;
    p.z = z;
    return p;
}

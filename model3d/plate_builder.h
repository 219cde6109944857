// The 3D model of a plate component: a flat sheet of the plate's thickness,
// rectangular in outline, from which the component's cut lines remove
// holes, notches or ends, with its cut walls, both faces and side walls.
#pragma once

#include <vector>

#include "geometry/path_set.h"

class JointFace;
class ShapeParams;
struct CutPoint;

// flags bit 0: every mapping in the component's own frame; bit 1: grid
// strips on the faces. width and length: the exact sizes when fixed, else
// minimum sizes (0 none); both receive the sizes used. Always 0.
int model3d_buildplate(JointFace* joint, unsigned wParam, int component, int steps, const CutPoint* offset,
                       float* width, float* length, int fixWidth, int fixLength, unsigned flags);

// What the face slicer is given by the plate builder.
struct PlateFaces {
    JointFace* joint = nullptr;
    int component = 0;
    int steps = 0;
    unsigned flags = 0;
    const float* offset = nullptr;
    const char* units = "in";
    ShapeParams* shape = nullptr;
    float od = 0.0f;
    int colour = 0;
    float xMin = 0.0f, xMax = 0.0f, yMin = 0.0f, yMax = 0.0f;
    float width = 0.0f, length = 0.0f;
    float step = 0.0f;
    const PathSet::ViewList* row0 = nullptr;
    const PathSet::ViewList* row1 = nullptr;
    int count = 0;  // view pairs to slice (row 0's views that have a partner)
    int endAtMin = 0, endAtMax = 0;
    int coverCount = 1;
    std::vector<float>* positions = nullptr;
};

// Both faces of the plate as strips between slices across it; sorts and
// refines the positions in place.
void model3d_meshplatefaces(const PlateFaces& in);

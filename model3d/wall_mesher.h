// The faces of a wall's thickness along its cuts: each cut's outside and
// inside template lines, lifted into space, zipped into a strip of
// triangles and trimmed where the strip runs into wall another cut of the
// same component has removed, or past the component's end planes.
#pragma once

#include <vector>

#include "geometry/cut_point.h"
#include "geometry/ordinate_reach.h"

class CutPath;
class JointFace;
class ShapeParams;

// One step of the zipper as a test may follow it: the emit case
// (oc + 2 ic + 4 on + 8 in) and the outside and inside indexes it started from.
struct MeshStep {
    int emitCase = 0;
    int outside = 0;
    int inside = 0;
};

// How an outside point finds the inside point that faces it.
enum MeshMatchMode : int { MESH_MATCH_DIRECT = 0, MESH_MATCH_PARAMETER = 1, MESH_MATCH_PROJECTION = 2 };

// What a test may ask the mesher to record; every member is optional.
struct MeshTrace {
    std::vector<MeshStep> steps;  // every step of every cut, in order
    std::vector<int> modes;       // the matching mode of every cut meshed
    bool emit = true;             // false: walk and record, add no triangle
};

// The reaches (OrdinateReach(line), or onPipe's on a pipe) of the first
// lines of both arrays as they are now, built once for passes over lines
// that stay unchanged.
struct MeshReaches {
    std::vector<OrdinateReach> outside, inside;
};

// Meshes the cuts k in [first, last) of the count lines of both arrays
// (entry k of insideLines is the inner partner of entry k of outsideLines)
// into mesh component of the joint's scene. Lines are mapped with flat
// radius outerRadius to outerRadius (outside) and innerRadius (inside);
// axis is the component's axis, the normal of the end planes through
// outsideEnd1/2 and insideEnd1/2. positions (or null) receives the arc
// positions of sharp turns and trims. unusedPtr and unusedFloat are not
// read; trace (or null) records the steps. known (or null): reaches of the
// first lines, which must be those lines' as they are now.
void model3d_meshsurface(int count, int first, int last, CutPath* outsideLines, CutPath* insideLines,
                         int component, const void* unusedPtr, JointFace* joint, float outerRadius,
                         float innerRadius, unsigned mapFlags, CutPoint axis, const char* units, float unusedFloat,
                         ShapeParams* shape, const CutPoint* offset, std::vector<float>* positions,
                         CutPoint outsideEnd1, CutPoint outsideEnd2, CutPoint insideEnd1, CutPoint insideEnd2,
                         int colour, MeshTrace* trace = nullptr, const MeshReaches* known = nullptr);

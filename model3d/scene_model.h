// A joint's 3D scene: coloured vertex lists ("meshes") that the module fills
// through the joint, and the parts placed from them. The builders and the
// part placement come with the 3D model itself; this is what the joint host
// calls.
#pragma once

#include <vector>

#include "geometry/cut_point.h"

class JointWindow;
struct ScenePart;

// A vertex carries its ARGB colour in param, bit for bit.
float scene_colour_param(int argb);
int scene_vertex_colour(const CutPoint& vertex);

class SceneModel {
public:
    SceneModel() = default;
    ~SceneModel();
    SceneModel(const SceneModel&) = delete;
    SceneModel& operator=(const SceneModel&) = delete;

    // Empties the mesh list and the part list.
    void init();
    void setJoint(JointWindow* owner) { joint = owner; }
    void clearParts();
    // Empties the vertices of one mesh (-1: of every mesh) and keeps the meshes.
    void clearMesh(int mesh);

    // Each appends copies carrying the colour, moved by offset when given; a
    // mesh past the end grows the list to mesh + 1.
    void addSegment(int mesh, const CutPoint* a, const CutPoint* b, int colour, const float* offset);
    // Two triangles, p0 p1 p2 and p0 p2 p3, each in the order winding asks.
    void addQuad(int mesh, const CutPoint* p0, const CutPoint* p1, const CutPoint* p2, const CutPoint* p3,
                 int colour, int winding, const float* offset);
    // c, b, a when winding is non-zero, else a, b, c.
    void addTriangle(int mesh, const CutPoint* a, const CutPoint* b, const CutPoint* c, int colour, int winding,
                     const float* offset);

    bool hasParts() const { return !parts.empty(); }

    JointWindow* joint = nullptr;
    std::vector<std::vector<CutPoint>> meshes;
    std::vector<ScenePart*> parts;  // owned

private:
    std::vector<CutPoint>& meshAt(int mesh);
    void append(int mesh, const CutPoint* p, int colour, const float* offset);
};

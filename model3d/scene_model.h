// A joint's 3D scene: coloured vertex lists ("meshes", addressed by index)
// that the module fills through the joint, and the parts placed from them.
// The model holds no geometry of its own: it copies points, sets their
// colour and winding, and keeps each part's placement.
#pragma once

#include <vector>

#include "geometry/cut_point.h"

class JointFace;
struct ScenePart;

// Opaque colours with a red byte of 0x80 or more are NaN bit patterns in a
// float, some of them signalling, and op codes are denormals: only exact
// copies keep them, so nothing that reads the scene may be built with
// arithmetic that quiets NaNs or flushes denormals.
#if defined(__FAST_MATH__)
#error "scene colours and op codes are bit patterns held in floats; build without -ffast-math"
#endif

// A vertex carries its ARGB colour in param, bit for bit.
float scene_colour_param(int argb);
int scene_vertex_colour(const CutPoint& vertex);

class SceneModel {
public:
    SceneModel() = default;
    ~SceneModel();
    SceneModel(const SceneModel&) = delete;
    SceneModel& operator=(const SceneModel&) = delete;

    // Empties the mesh list and the part list and forgets the joint.
    void init();
    void setJoint(JointFace* owner) { joint = owner; }

    // A new part showing mesh of source (this scene when source is null),
    // appended to this scene's parts. units keeps its first two characters;
    // origin (explode and spin settings) is copied whole, all zero when null.
    // The mesh is neither created nor checked.
    ScenePart* addPart(SceneModel* source, int mesh, const char* units, const CutPoint* origin, int flag);
    ScenePart* addPart(int mesh, const char* units, const CutPoint* origin, int flag);
    void clearParts();
    // Empties the vertices of one mesh (-1: of every mesh; any other negative
    // number: none). The list grows to reach the mesh and never shrinks.
    void clearMesh(int mesh);

    // Each appends copies carrying the colour, moved by offset (x, y, z) when
    // given; a mesh past the end grows the list to mesh + 1.
    void addSegment(int mesh, const CutPoint* a, const CutPoint* b, int colour, const float* offset);
    // Corners a, b, c, d in order around the quad: b d a, b c d; reversed
    // (winding non-zero) a d b, d c b.
    void addQuad(int mesh, const CutPoint* a, const CutPoint* b, const CutPoint* c, const CutPoint* d, int colour,
                 int winding, const float* offset);
    // c, b, a when winding is non-zero, else a, b, c.
    void addTriangle(int mesh, const CutPoint* a, const CutPoint* b, const CutPoint* c, int colour, int winding,
                     const float* offset);

    // The mesh, grown into existence when past the end; a negative number
    // gives an empty stand-in.
    std::vector<CutPoint>& meshAt(int mesh);
    bool hasParts() const { return !parts.empty(); }
    // A listing of the parts for the trace output.
    void dumpParts() const;

    JointFace* joint = nullptr;
    std::vector<std::vector<CutPoint>> meshes;
    std::vector<ScenePart*> parts;  // owned

private:
    void append(int mesh, const CutPoint* p, int colour, const float* offset);

    std::vector<CutPoint> noMesh_;
};

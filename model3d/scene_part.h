// One placed part of a joint's 3D scene: which mesh it shows, in which
// length units, how it is read (solid, wire frame, segments), its explode and
// spin settings, and the placement operations applied to its vertices.
#pragma once

#include <vector>

#include "geometry/cut_point.h"

class SceneModel;

// How a part reads its mesh.
inline constexpr int PART_WIREFRAME = 0;  // triples drawn as their edges
inline constexpr int PART_SOLID = 1;      // triples are solid triangles
inline constexpr int PART_SEGMENTS = 2;   // pairs are line segments

// Placement op codes, held bit for bit in an op's param.
inline constexpr int SCENE_OP_ROTATE = 'r';     // 114
inline constexpr int SCENE_OP_TRANSLATE = 't';  // 116

// Animation flags in the integer part of origin.param.
inline constexpr int PART_SPIN_X = 1;
inline constexpr int PART_SPIN_Y = 2;
inline constexpr int PART_SPIN_Z = 4;
inline constexpr int PART_UNFRAMED = 8;         // left out of the camera's box
inline constexpr int PART_FRAMED_UNEXPLODED = 16;  // boxed at its unexploded place
// Source flags in origin.radius.
inline constexpr int PART_EXPLODE_FROM_MODULE = 1;
inline constexpr int PART_SPIN_FROM_MODULE = 2;

// The op code of a placement op (its param's bit pattern).
int scene_op_code(const CutPoint& op);

struct ScenePart {
    ScenePart(SceneModel* scene, int mesh) : owner(scene), meshIndex(mesh) {}

    // The owner's mesh, grown into existence when the owner's list is shorter.
    std::vector<CutPoint>& mesh();
    int vertexCount();
    // i must lie below vertexCount().
    const CutPoint& vertex(int i);

    // Append a rotation (radians; about Z by z, then X by x, then Y by y, the
    // fixed-axis yaw-pitch-roll order) or a translation.
    void addRotate(float x, float y, float z);
    void addTranslate(float x, float y, float z);
    void clearOps();
    void appendOps(const std::vector<CutPoint>& more);
    // Moves p through every op in list order (x, y, z only).
    void place(CutPoint* p) const;

    SceneModel* owner = nullptr;  // the scene whose mesh is shown; not owned
    int meshIndex = 0;
    char units[3] = {};  // "in" or "mm": the first two characters given
    std::vector<CutPoint> ops;
    // Explode vector in x, y, z; animation flags in param; source flags in
    // radius; spin factor in angle; tag carried along.
    CutPoint origin;
    int flag = PART_SOLID;
};

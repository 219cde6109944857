// The node's geometry, shared by its point functions and line generators:
// the branch table (one record per pipe, read from the parameters once and
// kept until a change empties it), the placement of every component in the
// joint frame and back, and the module's geometry entry points.
//
// Frames: a pipe's own frame has its axis on z and the surface point at
// radius r, angle a (from +y toward +x) at (r sin a, r cos a, z). The header
// (and the first header piece) is turned about x by -theta0; the second
// header piece is turned half a turn about y, then about x by
// pi - mu - theta0; a branch is turned about x by -theta, moved by
// (offset, 0, displacement) and turned about z by -rotation. In either header
// piece's own frame the miter is the plane z = y cot(mu / 2), the piece's
// material on the side z >= y cot(mu / 2).
#pragma once

#include <cstddef>
#include <vector>

#include "geometry/cut_path.h"
#include "geometry/cut_point.h"
#include "modules/node/node.h"

class JointWindow;
class ShapeParams;

// Node point-function flags (the generators' and the quadrant pass's).
inline constexpr unsigned NODE_DISPLAY_SET = 0x800;  // look up PS_DISP template lines
inline constexpr unsigned NODE_QUADRANT = 0x10;
inline constexpr unsigned NODE_QUADRANT_QUIET = 0x40;  // implies NODE_QUIET
inline constexpr unsigned NODE_QUIET = 0x4000;
inline constexpr unsigned NODE_RETRY = 0x4010;

// Point tags.
inline constexpr int NODE_TAG_FALLBACK = 0x10000;
inline constexpr int NODE_TAG_MITER = 0x20000;
inline constexpr int NODE_TAG_NONE = 0x40000;
inline constexpr int NODE_TAG_BEYOND_MITER = 0x400000;
inline constexpr int NODE_TAG_INSERTED = 0x80000;

// "EndMissesMitered" bits.
inline constexpr int NODE_MISS_NONE = 0x100;
inline constexpr int NODE_MISS_RESULT = 0x200;
inline constexpr int NODE_MISS_NARROW = 0x400;
inline constexpr int NODE_MISS_BEYOND_MITER = 0x800;

inline constexpr float NODE_PI = 3.1415927f;

// Fills the branch table (and the joint-wide values and the partners' reach
// kept beside it) when it is empty.
void node_branchtable(JointWindow* joint);
// The table itself: workPaths[PS_DISP][0], one point per pipe: x OD, y wall,
// z branch angle (rad), param offset, radius rotation (rad, 0 for the
// header), angle displacement.
CutPath* node_table(JointWindow* joint);

// The joint-wide values and per-pipe degrees the geometry reads, taken
// from the filled table (node_branchtable first). valid is false when the
// table is shorter than the joint's pipes need.
struct NodeGeometry {
    const CutPath* table = nullptr;
    // Per pipe: x branch angle, y rotation (degrees as typed), z and param
    // the cosine and sine of the branch angle, radius and angle those of
    // the rotation; then the turns of the second header piece; then the
    // joint-wide values.
    const CutPath* degrees = nullptr;
    bool mitered = false;
    bool valid = false;
    int pipes = 0;       // table entries
    int components = 0;  // N
    float mu = 0.0f;     // MiterAngle, radians
    float muDegrees = 0.0f;
    float theta0 = 0.0f;
    int through = -1, primary = -1, secondary = -1;  // rows of NODE_KEYWORDS, -1 none

    // A component this geometry can place.
    bool has(int component) const { return valid && component >= 0 && component < components; }
    // Inline, as the point function asks them for every partner.
    const CutPoint& pipe(int p) const { return *table->points[static_cast<size_t>(p)]; }
    // cos, sin of pi - mu - theta0 (x, y), of 2 pi - mu - theta0 (z,
    // param) and of pi (radius, angle).
    const CutPoint& turns() const;
    int pipeOf(int component) const { return node_pipe_of(mitered, component); }
    // Outside and inside radius of component c's pipe.
    float outside(int component) const { return pipe(pipeOf(component)).x * 0.5f; }
    float inside(int component) const
    {
        const CutPoint& p = pipe(pipeOf(component));
        return p.x * 0.5f - p.y;
    }
    float wall(int component) const { return pipe(pipeOf(component)).y; }
    bool aligned() const;
    bool surface() const;
};
NodeGeometry node_geometry(JointWindow* joint);

// In place: a point of component c's own frame into the joint frame, and
// back. toJoint without translation (a direction) with vector = true.
void node_to_joint(const NodeGeometry& g, int component, CutPoint* p, bool vector = false);
void node_to_own(const NodeGeometry& g, int component, CutPoint* p, bool vector = false);

// The turns and move of node_to_joint for one component, read once for many
// points (the cosine and sine of each turn, as the table keeps them, with
// the signs the turns take).
struct NodeJointFrame {
    enum Kind { Header, Piece, Branch } kind = Header;
    float cy = 1.0f, sy = 0.0f;  // about y, first (the second header piece)
    float cx = 1.0f, sx = 0.0f;  // about x (first but for that piece)
    float dx = 0.0f, dz = 0.0f;  // then moved by (offset, 0, displacement) (a branch)
    float cz = 1.0f, sz = 0.0f;  // then about z (a branch)

    void apply(CutPoint* p, bool vector = false) const
    {
        if (kind == Piece) {
            const float x = p->x * cy + p->z * sy, z = p->z * cy - p->x * sy;
            p->x = x;
            p->z = z;
        }
        const float y = p->y * cx - p->z * sx, z = p->y * sx + p->z * cx;
        p->y = y;
        p->z = z;
        if (kind == Branch) {
            if (!vector) {
                p->x += dx;
                p->z += dz;
            }
            const float x = p->x * cz - p->y * sz, yz = p->x * sz + p->y * cz;
            p->x = x;
            p->y = yz;
        }
    }
};
NodeJointFrame node_joint_frame(const NodeGeometry& g, int component);

// The turns and move of node_to_own for one component, read once for many
// points (the cosine and sine of each turn, as the table keeps them).
struct NodeOwnFrame {
    enum Kind { Header, Piece, Branch } kind = Header;
    float cz = 1.0f, sz = 0.0f;  // about z, first (a header piece, a branch)
    float dx = 0.0f, dz = 0.0f;  // then moved back by (offset, 0, displacement) (a branch)
    float cx = 1.0f, sx = 0.0f;  // then about x

    void apply(CutPoint* p, bool vector = false) const
    {
        if (kind != Header) {
            const float x = p->x * cz - p->y * sz, y = p->x * sz + p->y * cz;
            p->x = x;
            p->y = y;
        }
        if (kind == Branch && !vector) {
            p->x -= dx;
            p->z -= dz;
        }
        const float y = p->y * cx - p->z * sx, z = p->y * sx + p->z * cx;
        p->y = y;
        p->z = z;
    }
};
NodeOwnFrame node_own_frame(const NodeGeometry& g, int component);

// The geometry and every component's frames as the surface callbacks ask
// them at each point: node_branchtable, then node_geometry and the frames of
// its components, worked out again only when the table was filled again (it
// may have been emptied and read from changed parameters) or the parameter
// revision moved since. The reference holds until the next call.
struct NodeKeptGeometry {
    NodeGeometry g;
    std::vector<NodeJointFrame> toJoint;  // node_joint_frame of each component (g valid)
    std::vector<NodeOwnFrame> toOwn;      // node_own_frame of each component (g valid)
};
const NodeKeptGeometry& node_kept_geometry(JointWindow* joint);

// Entry points.
int node_dopoint(JointWindow* joint, CutPoint* out, float r1, float r2, float a, int component, int end,
                 unsigned flags);
int node_mappoint(JointWindow* joint, const CutPoint* p3d, CutPoint* flat, int component);
// node_mappoint with the geometry the caller holds (node_geometry of the
// filled table).
int node_mappoint_in(JointWindow* joint, const NodeGeometry& g, const CutPoint* p3d, CutPoint* flat, int component);
// Of node_mappoint_in only flat->x and flat->y, as it sets them; the other
// fields may be left as they were.
void node_mappoint_xy(JointWindow* joint, const NodeGeometry& g, const CutPoint* p3d, CutPoint* flat, int component);
// The same for a component of frame node_own_frame and surface shape.
void node_flat_xy(const NodeOwnFrame& frame, ShapeParams* shape, const CutPoint* p3d, CutPoint* flat);
int node_do3dpoint(JointWindow* joint, CutPoint* out, int component, float radius, float axial, float angle);
int node_mapto3d(JointWindow* joint, CutPoint* p3d, const CutPoint* flat, int component, float flatRadius,
                 float radius, unsigned flags);

// The sweep-angle grid of end-cut and miter points: trunc(a 10000) / 10000.
float node_grid(float a);

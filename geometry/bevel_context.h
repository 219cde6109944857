// Working state of one bevel build, shared by the pairing and the outline.
#pragma once

#include <memory>

#include "geometry/cut_path.h"
#include "geometry/cut_point.h"

class JointFace;
class ShapeParams;

inline constexpr unsigned BEVEL_POINT = 0x50;      // the ordinary intersection point
inline constexpr unsigned BEVEL_SPECIAL1 = 0x150;  // the module's two special points
inline constexpr unsigned BEVEL_SPECIAL2 = 0x250;

// A run of special points of one cone-miter test along the walk.
struct BevelSpecialRun {
    bool open = false;
    CutPoint previous;
};

struct BevelContext {
    JointFace* joint = nullptr;
    int index = 0;
    int partner = 1;
    int end = 0;
    const ShapeParams* W = nullptr;  // the component's outside surface
    const ShapeParams* O = nullptr;  // the partner's
    std::unique_ptr<ShapeParams> X;  // the component's inside surface
    float tol = 0.0f;
    float tol10 = 0.0f;
    CutPoint dir;  // plates: across the plate; with nrm, the plate's frame
    CutPoint nrm;
    CutPath outside;  // pair i: outside point i and inside point i
    CutPath inside;
    CutPath extraOutside;  // the cone-miter case's extra pairs
    CutPath extraInside;
    int walkCount = 0;
    BevelSpecialRun runs[4];

    // False when the component or its partner has no surface.
    bool setUp(JointFace* joint, int index, int end, const CutPath* outer3D);
    bool isPlate() const;
    float radial(const CutPoint& p) const;
    float outerAt(float z) const;
    float innerAt(float z) const;
    CutPoint doPoint(float r1, float r2, float t, int component, int end, unsigned flags) const;
    // Partner points lifted from its template line at the sweep parameter.
    CutPoint lift(const CutPath* partnerLine, float t, float radius, unsigned flags) const;
};

bool bevel_missing(const CutPoint& p);
CutPoint bevel_sub(const CutPoint& a, const CutPoint& b);
float bevel_dot(const CutPoint& a, const CutPoint& b);
float bevel_len(const CutPoint& a);
// a + f (b - a) in x, y, z; the other fields from a.
CutPoint bevel_lerp(const CutPoint& a, const CutPoint& b, float f);

// Builds the closed outline from the pairs into out (modes 0 and 1).
void bevel_build_outline(BevelContext& ctx, CutPath* out, const CutPath* outer3D,
                         const CutPath* outerFlat);

// A straight pipe: a cylinder of radius radius1.
#pragma once

#include <typeinfo>

#include "geometry/shape_params.h"

class PipeParams : public ShapeParams {
public:
    PipeParams(JointFace* joint, int component);

    void offsetCopy(float radius, ShapeParams* out) const override;
    void normalize() override;
    float wrapNear(CutPoint* flat, const CutPoint* ref) const override;
    float wrapNearAngle(CutPoint* flat, float refAngle) const override;
    int rotate(CutPoint* flat, float dAngle) const override;
    int shiftAxial(CutPoint* flat, float dx) const override;
    int toFlat(const CutPoint* p3d, CutPoint* flat) const override;
    int toSpace(CutPoint* p3d, const CutPoint* flat, float radius) const override;
    int makePoint(CutPoint* out, float radius, float axial, float angle) const override;
    float flatAngle(const CutPoint* flat, int exact) const override;
    float flatArc(const CutPoint* flat) const override;
};

// Whether s is a straight pipe itself, not a shape that may unroll
// otherwise: its flat point's x is its place along the axis, y its radius
// times its angle round it, and a seam step moves a point round it only.
inline bool is_straight_pipe(const ShapeParams* s)
{
    return s && typeid(*s) == typeid(PipeParams);
}

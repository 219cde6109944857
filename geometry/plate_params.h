// A flat plate in the plane y = -radius; the sweep angle is used as a linear
// coordinate across it, so nothing wraps.
#pragma once

#include "geometry/shape_params.h"

class PlateParams : public ShapeParams {
public:
    PlateParams(JointFace* joint, int component);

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

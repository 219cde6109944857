// A truncated cone from radius1 at end 1 to radius2 at end 2 over length.
// Nearly equal radii make it a cylinder; otherwise its template is the
// development about the apex, flat x made relative to the circle at axial 0.
#pragma once

#include "geometry/shape_params.h"

class ConeParams : public ShapeParams {
public:
    ConeParams(JointFace* joint, int component);

    float eval(int code, float x) const override;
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

private:
    bool isCylinder() const { return radius1 == radius2; }
    // Slant distance from the apex to the circle at axial coordinate 0.
    float apexSlantAtOrigin() const;
    // Angle around the axis and distance from it of a point of the frame.
    void polarOf(const CutPoint* p3d, float* phi, float* r3) const;
};

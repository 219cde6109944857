// The surface of one joint component: its dimensions and the operations that
// carry a point between the joint's space and the component's flat template.
// Component frame: axis along z, a point at radius r and angle a lies at
// x = r sin a, y = r cos a; the template seam is at a = +-pi. A flat point has
// z = 0, x along the axis and y around it.
#pragma once

#include <string>

#include "geometry/cut_point.h"

class JointFace;

inline constexpr int SHAPE_PIPE = 1;
inline constexpr int SHAPE_PLATE = 2;
inline constexpr int SHAPE_CONE = 3;

// The plain surface (type 0): every operation is a no-op. PipeParams,
// PlateParams and ConeParams give the real surfaces.
class ShapeParams {
public:
    float radius1 = 0.0f;          // radius at end 1
    float radiusMin = 0.0f;
    float radius2 = 0.0f;          // radius at end 2
    float radiusMax = 0.0f;
    float length = 0.0f;           // axial length (cones)
    float thickness = 0.0f;        // wall
    float apexHeight = 0.0f;       // cone: signed axial distance apex to larger end
    float axialOffset = 0.0f;      // axial z lies z + axialOffset from end 1
    float slope = 0.0f;            // cone: (radius2 - radius1) / length
    float halfAngle = 0.0f;        // cone: atan(radiusMax / apexHeight)
    float sectorHalfAngle = 0.0f;  // cone: half the angle of the developed sector
    int shapeType = 0;
    JointFace* joint = nullptr;
    int component = 0;

    // With a joint, the joint fills the dimensions with its module's answer.
    ShapeParams(JointFace* joint, int component);

    // Asks the module again and normalizes; 1 without a joint or dialog.
    virtual int update();
    virtual int getType() const;
    virtual int setType(int t);
    virtual float eval(int code, float x) const;
    // out = this surface offset so that its radius1 becomes radius.
    virtual void offsetCopy(float radius, ShapeParams* out) const;
    // Derives the dependent fields from radii and length.
    virtual void normalize();
    virtual void describe(int detail, std::string* out) const;
    virtual void dump(int detail) const;
    // Moves a flat point by whole turns onto the turn of ref; returns the angle added.
    virtual float wrapNear(CutPoint* flat, const CutPoint* ref) const;
    virtual float wrapNearAngle(CutPoint* flat, float refAngle) const;
    virtual int rotate(CutPoint* flat, float dAngle) const;
    virtual int shiftAxial(CutPoint* flat, float dx) const;
    virtual int toFlat(const CutPoint* p3d, CutPoint* flat) const;
    virtual int toSpace(CutPoint* p3d, const CutPoint* flat, float radius) const;
    virtual int makePoint(CutPoint* out, float radius, float axial, float angle) const;
    // Angle around the axis of a flat point; unless exact, a value within
    // 1e-5 of +-pi becomes exactly +-pi.
    virtual float flatAngle(const CutPoint* flat, int exact) const;
    virtual float flatArc(const CutPoint* flat) const;
    virtual void scaleFrom(const ShapeParams* src, float s);

    // Shapes are released through this base by their joint.
    virtual ~ShapeParams() = default;

protected:
    // Every field, for the classes whose offset copy is a plain copy.
    void copyFieldsTo(ShapeParams* out) const;
    // The dependent fields of a surface of one radius (pipe and plate): every
    // radius becomes radius1, the cone fields and the axial frame zero.
    void normalizeConstantRadius();
    // The part of an offset copy that pipe and cone share: out's radii are
    // this surface's less radialShift (all 0 for a radius of 0), its axial
    // offset is outAxialOffset, and thickness, component, joint, length and
    // type are copied. The caller then normalizes out.
    void offsetFieldsTo(ShapeParams* out, float radius, float radialShift, float outAxialOffset) const;
};

// A new surface of the given type for a joint's component; null for a type
// other than SHAPE_PIPE, SHAPE_PLATE or SHAPE_CONE.
ShapeParams* create_shapeparams(int type, JointFace* joint, int component);

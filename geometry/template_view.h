// One template line placed for output: names a line of a path store by
// component, end and line kind, and transforms its points on the way out
// (mirror, axial shift, roll, units, and for a cone the remapping of the axial
// coordinate onto the cone it is shown on). Owned by the store that made it.
#pragma once

#include "geometry/bounds.h"
#include "geometry/cut_point.h"

class CutPath;
class JointFace;
class LayoutFace;
class PathSet;
class ShapeParams;

// Pens of a view, in the order of their line-style settings.
enum ViewPen : int { PEN_EXTERNAL = 0, PEN_INTERNAL = 1, PEN_GUIDELINES = 2, PEN_AXIS = 3, PEN_MEASURE = 4 };

inline constexpr int VIEW_PRIMARY = 0x01;       // carries the quadrant marks
inline constexpr int VIEW_NOT_DRAWN = 0x10;
inline constexpr int VIEW_NO_MEAN_LENGTH = 0x20;

class TemplateView {
public:
    // Written by prepare.
    JointFace* joint = nullptr;
    ShapeParams* shape = nullptr;
    ShapeParams* displayShape = nullptr;
    float srcStart = 0.0f;
    float dstStart = 0.0f;
    float srcEnd = 0.0f;
    float dstEnd = 0.0f;
    float srcSpan = 0.0f;
    float dstSpan = 0.0f;
    float unitScale = 1.0f;
    float coneMid = 0.0f;
    float preparedShift = 0.0f;
    float coneRemap = 0.0f;
    // Live only during an override call.
    float overrideOn = 0.0f;
    float overrideFlip = 0.0f;
    float overrideShift = 0.0f;
    float overrideRoll = 0.0f;
    // Fixed at creation.
    PathSet* pathSet = nullptr;
    int component = 0;
    int lineKind = 0;
    int end = 0;
    int userValue = 0;
    int lineRole = 0;
    int pen = 0;
    int flags = 0;
    int lineId = 0;
    char units[3] = {};
    float axialShift = 0.0f;
    float roll = 0.0f;
    int flip = 0;

    int prepare(const char* outUnits, ShapeParams* display);
    int apply(CutPoint* point);
    int applyOverride(CutPoint* point, int overFlip, float overShift, float overRoll);
    CutPath* path(int row);
    int pathSize(int row);
    int isReversed(int row);
    // 1 when the view was never prepared.
    int pointAt(CutPoint* out, int i, int row);
    int transformCopy(CutPoint* dst, const CutPoint* src);
    void buildPath(CutPath* out, const char* outUnits, int row, ShapeParams* display,
                   JointFace* outJoint, int outComponent);
    void buildPathOverride(CutPath* out, const char* outUnits, int row, ShapeParams* display,
                           JointFace* outJoint, int outComponent, int overFlip, float overShift,
                           float overRoll);
    int ordinates(CutPath* out, float position, int index, const char* outUnits, int row,
                  ShapeParams* display);
    void extendBounds(Bounds* bounds, const char* outUnits, LayoutFace* layout, int row,
                      ShapeParams* display);

private:
    int flipInForce() const;
};

// A line of the system: an ordered list of separately owned points with the
// joint and component whose surface it lies on. 3D cut lines, template lines
// and every combined or placed line are CutPaths.
#pragma once

#include <vector>

#include "geometry/bounds.h"
#include "geometry/cut_point.h"
#include "geometry/path_kinds.h"
#include "geometry/point_range_error.h"

class JointFace;
class ShapeParams;
struct GenCutLineArgs;

class CutPath {
public:
    std::vector<CutPoint*> points;  // owned
    JointFace* joint = nullptr;     // not owned; with component, the key to the surface
    float circumference = 0.0f;     // width of the wrap-around template
    float cachedLength = -1.0f;     // -1 stale; any value above -0.9 is valid
    int kind = PM_NONE;
    int component = 0;
    int reversed = 1;  // the line runs against its natural direction

    CutPath() = default;
    ~CutPath();
    CutPath(const CutPath&) = delete;
    CutPath& operator=(const CutPath&) = delete;

    int count() const { return static_cast<int>(points.size()); }

    // Range-checked access; throws PointRangeError outside 0..count-1.
    CutPoint* at(unsigned i);
    const CutPoint* at(unsigned i) const;
    // Cyclic access for closed lines (period count - 1), then checked like at.
    CutPoint* wrapAt(int i);
    const CutPoint* wrapAt(int i) const;
    // The index wrapAt reads for i; throws as wrapAt does where there is none.
    size_t wrapIndex(int i) const;

    void clear();
    void push(const CutPoint* p);
    void pushXYZ(float x, float y, float z, float param, float radius, float angle, int tag);
    // Inserts a copy before index i, only for 0 < i < count.
    void insertAt(int i, const CutPoint* p);

    void copyProps(const CutPath* src);
    void copyFrom(const CutPath* src);
    int copyNormalized(const CutPath* src);
    // A copy without seam jumps: each point within half a turn of the last.
    int copyContinuous(const CutPath* src);
    // Unrolls this 3D cut line onto the template of component (dst).
    int mapTo(CutPath* dst, float radius, int component, int end) const;
    void reverse();

    ShapeParams* shape() const;
    int shiftAxial(float dx);
    int rotate(float dAngle);
    void extendBounds(Bounds* b) const;

    // Length with the seam jump unwrapped; cached.
    float length();
    // Moves the cursor (index, remainder) distance along the line; out gets
    // the point there. flags bit 0 walks toward lower indexes.
    int walk(int* index, float* remainder, float distance, CutPoint* out, unsigned flags) const;
    int pointAtAngle(CutPoint* out, float angle) const;
    int nearestParam(float angle) const;
    int findNear(float x, float y, float tol) const;
    int isIncreasing() const;
    int direction() const;
    int updateDirection();
    void dump(const char* name) const;

    // Generation and combination of lines. The receiver of a combiner is the
    // combined line; first and second are only read.
    // Sweeps the module's point function into this closed 3D cut line;
    // returns the OR of the point-function results.
    int genCutLine(GenCutLineArgs args);
    // Per angle around the axis, the point farther (nearer) along the axis.
    void mergeFar(const CutPath* first, const CutPath* second);
    void mergeNear(const CutPath* first, const CutPath* second);
    // Re-derives an end cut from another line (bevel of 20 or 40 degrees).
    int projectOnto(JointFace* onJoint, const CutPath* other, int onComponent, unsigned flags);
    // Outline of what either line covers / what both cover.
    void envelope(const CutPath* first, const CutPath* second);
    void envelopeCrossing(const CutPath* first, const CutPath* second);
    // Appends the crossings of this template line with the ordinate at pos
    // to out (crossing records); returns how many were appended.
    int ordinateCrossings(CutPath* out, float pos, int index, int extra) const;
    int coneOrdinateCrossings(CutPath* out, float pos, int index, int extra) const;

private:
    // The component's surface, or a plain one (whose operations change
    // nothing) when the path has no joint or the component no surface.
    const ShapeParams& surface() const;
    // pointAtAngle's step, shared with its reach-based twin.
    friend bool cutpath_angle_hit(const CutPath& line, int j, float x, float prev, float l, int dir, CutPoint* out,
                                  float angle, int* result);
    void copyPropsFrom(const CutPath& src);
};

// A joint for the geometry's tests, answering as the geometry sees a joint
// (JointFace) with nothing of the program behind it: the components and
// settings come from tables, DoPoint is a function the test chooses, and
// points are unrolled and lifted through the components' own surfaces.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "geometry/cut_point.h"
#include "geometry/joint_face.h"
#include "geometry/path_kinds.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"

struct LineComponent {
    int type = SHAPE_PIPE;  // 0: no surface type
    float radius1 = 1.0f;
    float radius2 = 0.0f;  // cones only
    float length = 0.0f;   // cones only
    float thickness = 0.0f;
    int pathMode[2] = {PM_ENDCUT, PM_ENDCUT};
};

// n pipe components of radius r.
std::vector<LineComponent> pipes(int n, float r);
// A cone component from radius r1 to radius r2 over length.
LineComponent cone_component(float r1, float r2, float length);

using PointFunction = std::function<int(CutPoint* out, float radius1, float radius2, float angle,
                                        int component, int end, unsigned flags)>;

class LineJoint;

// The joint a LineJoint's lines and surfaces name.
class LineFace final : public JointFace {
public:
    explicit LineFace(LineJoint& owner) : owner_(owner) {}
    ~LineFace() override;
    LineFace(const LineFace&) = delete;
    LineFace& operator=(const LineFace&) = delete;

    // The test's function, counted; 0 without one.
    int doPoint(CutPoint* out, float radius1, float radius2, float angle, int component, int end,
                unsigned flags) override;
    // Through the component's surface: makePoint, toFlat, toSpace.
    int do3DPoint(CutPoint* out, int component, float radius, float axial, float angle) override;
    int mapPoint(const CutPoint* p3d, CutPoint* flat, int component) override;
    int mapTo3D(CutPoint* p3d, const CutPoint* flat, int component, float flatRadius, float radius,
                unsigned flags) override;
    ShapeParams* shape(int i) override;
    // From the table; 0 and PM_NONE for a component it does not hold.
    int componentType(int i) override;
    int pathMode(int component, int end) override;
    const char* moduleClass() const override;
    // "Units" gives the joint's units, any other name "".
    const char* getS(const char* name) override;
    void fillShape(int component, ShapeParams* out) override;
    bool hasDialog() const override;
    int errorListed(int component, int end) const override;
    // The module protocol's error half: low byte component + 1 (0xFF every
    // component), then end + 1 (0 or 0x7F the whole component).
    int errorInResult(unsigned code, int component) const override;
    SceneModel* sceneModel() override { return scene; }
    // From the joint's settings table: null and 0 for a key it does not
    // hold; the resolution as the joint gives it.
    const char* setting(const char* key) const override;
    int settingInt(const char* key) const override;
    int resolution() const override;

    PathSet* pathStore() override { return &paths; }
    // 2 x radius1 and 2 x (radius1 - thickness) of the table's component.
    float odOf(int component) override;
    float wallOf(int component) override;
    // Kept in messages, once per code and text.
    void addMessage(int code, const char* text) override;
    // A message of the component's warning byte (or 255) with exactly the text.
    int hasMessage(int component, const char* text) const override;

    // Deletes the surfaces made so far; shape(i) makes them again from the table.
    void forgetShapes();

    PathSet paths{this};
    std::set<std::pair<int, int>> errors;  // component and end of each listed error
    SceneModel* scene = nullptr;           // not owned
    std::vector<std::pair<unsigned, std::string>> messages;

private:
    LineJoint& owner_;
    std::vector<ShapeParams*> shapes_;  // owned
};

class LineJoint {
public:
    explicit LineJoint(std::vector<LineComponent> components, std::string units = "in",
                       std::string className = "linetest");
    LineJoint(const LineJoint&) = delete;
    LineJoint& operator=(const LineJoint&) = delete;

    LineFace joint{*this};
    std::vector<LineComponent> components;
    std::string units;
    std::string className;
    PointFunction doPoint;
    int doPointCalls = 0;
    int mapPointCalls = 0;
    int shapeRequests = 0;          // surfaces filled
    std::vector<float> sampledAngles;
    bool seamPointsAtPlus = false;  // the map puts every point on the +y side
    bool dialog = true;             // what hasDialog answers
    std::map<std::string, std::string> settings;  // the program settings the joint answers
    int resolution = 90;            // points of a displayed line ("Medium")
};

// Two equal pipes of radius R mitered at the joint angle theta: the cut plane
// z = y cot(theta / 2) through the origin; the point on the surface of radius
// radius1 at the sweep angle.
PointFunction miter_point(float theta);
// A branch of the radius radius1 standing on a header of radius header,
// axes crossing at right angles (header axis along y).
PointFunction branch_point(float header);

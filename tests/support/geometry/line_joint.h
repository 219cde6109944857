// A joint for the line generator's tests: its module describes components
// from a table and answers DoPoint with a function the test chooses; points
// are unrolled and lifted through the components' own surfaces.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/host/joint_module.h"
#include "app/joint/joint_window.h"
#include "geometry/cut_point.h"
#include "geometry/shape_params.h"

struct LineComponent {
    int type = 1;  // SHAPE_PIPE
    float radius1 = 1.0f;
    float radius2 = 0.0f;  // cones only
    float length = 0.0f;   // cones only
    float thickness = 0.0f;
    int pathMode[2] = {1, 1};
};

// n pipe components of radius r.
std::vector<LineComponent> pipes(int n, float r);
// A cone component from radius r1 to radius r2 over length.
LineComponent cone_component(float r1, float r2, float length);

using PointFunction = std::function<int(CutPoint* out, float radius1, float radius2, float angle,
                                        int component, int end, unsigned flags)>;

class LineJoint {
public:
    explicit LineJoint(std::vector<LineComponent> components, std::string units = "in",
                       std::string className = "linetest");
    ~LineJoint();
    LineJoint(const LineJoint&) = delete;
    LineJoint& operator=(const LineJoint&) = delete;

    JointWindow joint;
    std::vector<LineComponent> components;
    std::string units;
    PointFunction doPoint;
    int doPointCalls = 0;
    int mapPointCalls = 0;
    std::vector<float> sampledAngles;

private:
    JointModule record;
    int slot = -1;
};

// Two equal pipes of radius R mitered at the joint angle theta: the cut plane
// z = y cot(theta / 2) through the origin; the point on the surface of radius
// radius1 at the sweep angle.
PointFunction miter_point(float theta);
// A branch of the radius radius1 standing on a header of radius header,
// axes crossing at right angles (header axis along y).
PointFunction branch_point(float header);

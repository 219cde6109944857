// The line drawing of a miter joint for the miter's pictures: two pipes of
// one diameter whose ends are cut on the plane that halves the angle between
// their axes, seen in a parallel projection and fitted into a pixel box.
#pragma once

#include "resources/line_art.h"

#include <vector>

struct MiterView {
    double jointAngle = 120;  // degrees between the two axes
    double yaw = 0;           // degrees the joint is turned about the vertical
    double pitch = 0;         // degrees it is tipped toward the viewer
    double pipeLength = 3.2;  // each pipe's length along its axis, in radii
    int width = 64, height = 64;
    double margin = 4;        // pixels kept clear on every side
};

enum class SketchRole { Outline, Hidden, Cut, HiddenCut, Centre };

struct SketchLine {
    SketchRole role;
    std::vector<ArtPoint> points;  // pixels, y down
};

// A point of the joint in its own frame: pipe radius 1, the axes meeting at
// the origin in the z = 0 plane, the first pipe along -x.
struct JointPoint {
    double x = 0, y = 0, z = 0;
};

struct MiterSketch {
    std::vector<SketchLine> lines;
    // The cut line in the joint's frame, one point per step around the pipe,
    // and the unit directions of the two axes from the origin.
    std::vector<JointPoint> cut;
    JointPoint axis[2];
};

MiterSketch miter_sketch(const MiterView& view);

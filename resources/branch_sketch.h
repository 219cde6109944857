// The line drawing of a branch or an interference joint for the branch
// module's pictures: a header pipe and a second pipe set into its side at
// an angle (the branch) or passing beside it and notched round it (the
// interference), seen in a parallel projection and fitted into a pixel box.
#pragma once

#include "resources/line_art.h"

#include <vector>

struct BranchView {
    bool notched = false;       // the interference: the second pipe runs on past the header
    double branchAngle = 60;    // degrees between the axes
    double branchRadius = 0.6;  // in header radii
    double offset = 0;          // the second pipe's axis moved toward the viewer, in header radii
    double yaw = -25, pitch = 20;
    int width = 64, height = 64;
    double margin = 4;
};

struct BranchSketch {
    std::vector<std::vector<ArtPoint>> outlines;  // pipe edges and ends, pixels, y down
    std::vector<std::vector<ArtPoint>> cuts;      // the lines where the pipes meet
};

BranchSketch branch_sketch(const BranchView& view);

// The state of one pipe or cone part build, shared by the builder's steps:
// the wall strips read and refill it, the annotation reads it.
#pragma once

#include <memory>
#include <vector>

#include "geometry/cut_path.h"
#include "geometry/cut_point.h"

class JointFace;
class ShapeParams;
struct MeshReaches;

inline constexpr int PART_WALL_COLOUR = static_cast<int>(0xFFDCDCDCu);
inline constexpr int PART_MARKED_COLOUR = static_cast<int>(0xFFFA7878u);
inline constexpr int PART_INNER_COLOUR = static_cast<int>(0xFF6E6E6Eu);
inline constexpr int PART_CUT_COLOUR = static_cast<int>(0xFF2828C8u);
inline constexpr int PART_END_COLOUR = static_cast<int>(0xFF1E1E1Eu);

// The warning the strips raise when two neighbouring positions cannot be matched.
inline constexpr unsigned PART_RENDER_FAILED_CODE = 0x80000000u;
inline constexpr const char* PART_RENDER_FAILED = "3d render failed";

struct PartBuild {
    JointFace* joint = nullptr;
    int component = 0;
    int steps = 0;
    const CutPoint* offset = nullptr;
    int ownFrame = 0;
    const char* units = "in";
    ShapeParams* shape = nullptr;
    int partColour = PART_WALL_COLOUR;
    int count = 0;  // render views of row 0
    float outerRadius = 0.0f;
    float innerRadius = 0.0f;
    float stripHalfWidth = 0.0f;
    std::vector<float> positions;
    bool positionsReady = false;  // the strips take the positions as they are
    int lowCut = 0;
    int highCut = 0;
    float lowX = 0.0f;
    float highX = 0.0f;
    int startLevel = 0;
    CutPoint axisLow, axisHigh, axisDir;
    CutPoint outLow, outHigh, inLow, inHigh;
    // count + 2 each: the render views' flat lines, then the low and high square ends.
    std::unique_ptr<CutPath[]> outerLines;
    std::unique_ptr<CutPath[]> innerLines;
    // Read once per build.
    int annotate = 0;
    int axisColour = 0;

    // The offset as the scene takes it, or null.
    const float* offsetXYZ() const { return offset ? offsetStore : nullptr; }
    float offsetStore[3] = {0.0f, 0.0f, 0.0f};
};

// The outer and inner wall quads between the build's circumferential
// positions; refills the square-end lines (entries count and count + 1).
// known (or null): the reaches of the first render lines as they are now.
void model3d_partstrips(PartBuild& b, const MeshReaches* known = nullptr);
// The part's annotation while "Annotate" is on: a cone's rims, the origin
// ball and axis rod, the paper templates and the reference lines' marks.
void model3d_partannotate(PartBuild& b);
// The strips' positions from the collected ones: wrapped, sorted, merged,
// with the seam, the axis strip and an even fill (or uniform positions when
// fewer than two were collected; steps then becomes even).
void model3d_partpositions(PartBuild& b);

// The part builder, keeping its state in state (for a look at the decisions
// it took); the same as model3d_buildpart otherwise.
int model3d_buildpart(JointFace* joint, int reserved, int component, int steps, const CutPoint* offset,
                      float* lowEnd, float* highEnd, int lowMode, int highMode, int flags, PartBuild* state);

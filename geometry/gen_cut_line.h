// The arguments of one cut-line sweep (CutPath::genCutLine) and the
// generator's own flag bits; every other bit belongs to the module's DoPoint.
#pragma once

// Sample with Do3DPoint on component 1 (radius radius2, axial radius1).
inline constexpr unsigned GC_DO3D_COMP1 = 0x100;
// Sample with Do3DPoint on component 0 (radius radius1, axial radius2).
inline constexpr unsigned GC_DO3D_COMP0 = 0x200;
// The step radius is radius1 instead of radius2.
inline constexpr unsigned GC_STEP_R1 = 0x400;

struct GenCutLineArgs {
    float radius1 = 0.0f;  // negative: there is no line
    float radius2 = 0.0f;
    int steps = 0;         // requested points per turn
    int component = 0;
    int end = 0;
    unsigned flags = 0;
    // The "Resolution" setting's text: "Way Fast" keeps the points of
    // straight runs that are otherwise thinned out.
    const char* resolution = "";
};

// The label the measurement report gives a line of this kind ("" for kinds
// without one).
const char* path_kind_label(int kind);

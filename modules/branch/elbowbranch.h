// The elbow branch module: a straight pipe (the branch, component 0 "pipe")
// cut to meet the curved wall of a pipe elbow, a torus of bend radius
// "ElbowRadius" and tube diameter "ElbowOD". One set of entry points serves
// three joint classes: the branch out of an open end of the elbow
// ("elbowbranch"), out of its side ("elbowsidebranch") and into it from
// its side ("elbowinsidebranch"). The elbow has no template; it is shown
// only in the 3D model. The module keeps no state of its own: it works on
// the joint it is handed, whose parameters it reads into one record kept
// on that joint.
#pragma once

#include <string>

#include "app/host/module_entry_declarations.h"
#include "modules/kit/construction_table.h"
#include "platform/wintypes.h"

class PrintLayout;
struct ModuleFrame;

DECLARE_MODULE_ENTRY_POINTS(elbowbranch);

// Dialog controls of "IDD_DLG_ELBOWBRANCH" (one resource for the three classes).
inline constexpr int ELBOWBRANCH_IDC_MAIN_OD = 1000;
inline constexpr int ELBOWBRANCH_IDC_ELBOW_OD = 1001;
inline constexpr int ELBOWBRANCH_IDC_LATERAL = 1003;
inline constexpr int ELBOWBRANCH_IDC_RADIUS = 1020;
inline constexpr int ELBOWBRANCH_IDC_OFFSET = 1021;  // "AxialOffset", or "RadialOffset" on the side
inline constexpr int ELBOWBRANCH_IDC_NAME = 1025;
inline constexpr int ELBOWBRANCH_IDC_MAIN_WALL = 1026;
inline constexpr int ELBOWBRANCH_IDC_BEVEL = 1027;
inline constexpr int ELBOWBRANCH_IDC_LATERAL_LABEL = 1038;
inline constexpr int ELBOWBRANCH_IDC_OFFSET_LABEL = 1039;
inline constexpr int ELBOWBRANCH_IDC_MAIN_OD_UNITS = 1211;
inline constexpr int ELBOWBRANCH_IDC_MAIN_WALL_UNITS = 1212;
inline constexpr int ELBOWBRANCH_IDC_ELBOW_OD_UNITS = 1213;
inline constexpr int ELBOWBRANCH_IDC_RADIUS_UNITS = 1214;
inline constexpr int ELBOWBRANCH_IDC_OFFSET_UNITS = 1215;
inline constexpr int ELBOWBRANCH_IDC_LATERAL_UNITS = 1216;

// The three classes, told apart by the joint's class key: "elbowsidebranch"
// is the side, "elbowinsidebranch" the inside, any other key the end.
enum class ElbowVariant { End, Side, Inside };
ElbowVariant elbowbranch_variant_of(const char* classKey);

// [PrimaryBevel index][component][end]; only component 0, end 0 is cut.
extern const SimpleConstructionTable ELBOWBRANCH_CONSTRUCTION;

// The module's description for the shared module helpers, per class.
const ModuleFrame& elbowbranch_frame(ElbowVariant variant);

// The elbow branch's parameters as its functions use them.
struct ElbowBranchParams {
    ElbowVariant variant = ElbowVariant::End;
    float mainOD = 0.0f, mainThick = 0.0f;  // the branch pipe
    float elbowOD = 0.0f;                   // "ElbowOD"
    float R = 0.0f;                         // "ElbowRadius", the bend radius of the centreline
    float radialOffset = 0.0f;              // side only
    float axialOffset = 0.0f, lateralOffset = 0.0f;  // end and inside
    float ro = 0.0f, ri = 0.0f;             // the branch's outside and inside radii
    float rho = 0.0f;                       // the elbow's tube radius
    int bevel = -1;                         // "PrimaryBevel" as a BEVEL_KEYWORDS index; -1 unknown
    std::string bevelKeyword, units;
};
// Reads them by name: the only place the module reads its parameters.
ElbowBranchParams elbowbranch_read_params(JointWindow* joint);
// The joint's record of them, read again only after a parameter changed.
const ElbowBranchParams& elbowbranch_params(JointWindow* joint);

// The entry of the joint's bevel kind for (component, end): 0, or 1 for an
// unknown "PrimaryBevel" (nothing stored).
int elbowbranch_construction(JointWindow* joint, ConstructionEntry* out, int component, int end);

void elbowbranch_initgui(JointWindow* joint, HWND dialog);
// 0, or ML_ERROR_ALL when a check fails; VALIDATE_QUIET posts nothing.
int elbowbranch_validate(JointWindow* joint, WPARAM flags);
void elbowbranch_report(JointWindow* joint, PrintLayout* layout, int component);

// The depth z at which the branch's surface line at sweep angle a and
// radius r meets the elbow's tube of radius rho, and the line's (x, y) in
// the joint frame; z is 0 where the line misses.
struct ElbowHit {
    float x, y, z;
    bool missed = false;  // the line passes the elbow by
};
ElbowHit elbowbranch_hit(const ElbowBranchParams& p, float r, float rho, float a);

int elbowbranch_genpath3d(JointWindow* joint, int component, int set, int count);
int elbowbranch_genpath2d(JointWindow* joint, int component, int set);

// The elbow's arc in the 3D model, start and end angles in radians about
// its bend axis.
struct ElbowArc {
    float start, end;
};
ElbowArc elbowbranch_elbow_arc(const ElbowBranchParams& p);
void elbowbranch_build3d(JointWindow* joint, WPARAM wParam);

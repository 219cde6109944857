// The cone branch module: one set of entry points for three joint classes.
// A "conebranch" is a header pipe or cone (component 0) cut by a branch pipe
// or cone (component 1) at the angle "Theta"; a "conemiter" joins two cones
// or pipes end to end; a "coneinterference" passes a secondary pipe or cone
// by a primary one. Joint space is the header's frame (axis z, a surface
// point at angle a lies at x = r sin a, y = r cos a); the branch's own frame
// is turned about x by Theta (from +z toward +y) and moved by Offset along x
// and VerticalOffset along y. The module keeps no state of its own: what it
// remembers between calls is in the joint's hidden parameters.
#pragma once

#include <string>

#include "app/host/module_entry_declarations.h"
#include "modules/kit/construction_table.h"
#include "modules/kit/kit_keyword_tables.h"
#include "platform/wintypes.h"

class CutPath;
class PrintLayout;
class ShapeParams;
struct ModuleFrame;

DECLARE_MODULE_ENTRY_POINTS(conebranch);

// Dialog controls of "IDD_DLG_CONEBRANCH" and "IDD_DLG_CONEMITER".
inline constexpr int CONE_IDC_MAIN_OD = 1000;
inline constexpr int CONE_IDC_BRANCH_OD = 1001;
inline constexpr int CONE_IDC_BRANCH_WALL = 1002;
inline constexpr int CONE_IDC_OFFSET = 1003;
inline constexpr int CONE_IDC_THETA = 1004;
inline constexpr int CONE_IDC_UNITS = 1024;  // no control has it
inline constexpr int CONE_IDC_NAME = 1025;
inline constexpr int CONE_IDC_MAIN_WALL = 1026;
inline constexpr int CONE_IDC_PRIMARY_BEVEL = 1027;
inline constexpr int CONE_IDC_SECONDARY_BEVEL = 1028;
inline constexpr int CONE_IDC_SIMPLIFY = 1103;
inline constexpr int CONE_IDC_SURFACE = 1107;
inline constexpr int CONE_IDC_MAIN_OD2 = 1300;
inline constexpr int CONE_IDC_MAIN_LEN = 1301;
inline constexpr int CONE_IDC_MAIN_ORG = 1302;
inline constexpr int CONE_IDC_BRANCH_OD2 = 1303;
inline constexpr int CONE_IDC_BRANCH_LEN = 1304;
inline constexpr int CONE_IDC_BRANCH_ORG = 1305;
inline constexpr int CONE_IDC_VERTICAL_OFFSET = 1306;

// DoPoint flags of the module's own.
inline constexpr unsigned DP_QUIET = 0x10;        // post nothing, no search, no preparation
inline constexpr unsigned DP_FIRSTROOT = 0x100;   // the miter takes its first root
inline constexpr unsigned DP_SECONDROOT = 0x200;  // the miter takes its second root
inline constexpr unsigned DP_CLASSIFY = 0x4000;   // the miter's near-parallel code in out.radius

// The classes the module tells apart by the joint's class key.
enum class ConeClass { Branch, Miter, Interference };
// "conebranch" and "conemiter" by exact text; any other key is served as
// the interference.
ConeClass cone_class_of(const char* classKey);

// [surface row][bevel row][component][pass] and [bevel row][component][pass].
extern const ConstructionEntry CONEBRANCH_CONSTRUCTION[7][3][2][2];
extern const ConstructionEntry CONEMITER_CONSTRUCTION[3][2][2];

// The module's description for the shared module helpers, per class.
const ModuleFrame& conebranch_frame(ConeClass cls);

// The module's parameters as its functions use them.
struct ConeBranchParams : KitCutKeywords {
    ConeClass cls = ConeClass::Interference;
    float mainOD = 0.0f, mainOD2 = 0.0f, mainLen = 0.0f, mainThick = 0.0f, mainOrg = 0.0f;
    float branchOD = 0.0f, branchOD2 = 0.0f, branchLen = 0.0f, branchThick = 0.0f, branchOrg = 0.0f;
    float thetaDegrees = 0.0f;  // "Theta"
    float theta = 0.0f;         // the same in radians, Theta / 180 * 3.1415927
    float offset = 0.0f;        // "Offset"
    float verticalOffset = 0.0f;
    int simplify = 0;           // "Simplify" (the miter and the interference)
    int headCutType = 0;        // "headCT_E"
    float transneg = 0.0f, transpos = 0.0f;  // the miter's transition angles as read
    std::string miterpredata, transnegText, transposText;
};
// Reads them by name: the only place the module reads its parameters.
ConeBranchParams conebranch_read_params(JointWindow* joint);
// The joint's record of them, read again only after a parameter changed.
const ConeBranchParams& conebranch_params(JointWindow* joint);

// The entry of (component, pass) for the joint's construction keywords: 0
// and *out set, or 1 when a keyword is not accepted, *out untouched.
int conebranch_construction(JointWindow* joint, ConstructionEntry* out, int component, int pass);

// The bitwise OR of the codes of every failing check; request bit
// VALIDATE_QUIET posts nothing, the low 12 bits name the component.
int conebranch_validate(JointWindow* joint, int request);
void conebranch_report(JointWindow* joint, PrintLayout* layout, int component);
// WM_USER_HASTEMPLATE for wParam.
int conebranch_hastemplate(JointWindow* joint, WPARAM wParam);
// WM_USER_GET_SHAPEPARAMS: a cone from the component's five parameters.
void conebranch_shape(JointWindow* joint, int component, ShapeParams* shape);

// Placement of a branch-frame point (x, y, z) into joint space and back.
void conebranch_place(float theta, float offset, float verticalOffset, float* x, float* y, float* z);

// The miter's transition search: the sweep angle near centre where its two
// roots meet, or the middle of the range where either is missing.
float conebranch_transition(JointWindow* joint, float centre, unsigned flags);

// --- Near-parallel simplification (the miter with "Simplify") -------------

// The generator-plane frame of one DoPoint call, in which the branch
// generator runs from (xP, d, P.z) to (xQ, d, Q.z).
struct ConeGenerator {
    float px = 0, py = 0, pz = 0;  // P, the end-1 rim point, joint space
    float qx = 0, qy = 0, qz = 0;  // Q, the end-2 rim point
    double rot = 0.0;              // turn about z into the generator plane
};
// Classification bits 0 and 1 of the point at the sweep angle.
int conebranch_classify(JointWindow* joint, const ShapeParams& S0, const ConeGenerator& g, float r2, float angle);
// Bits 2 and 3 of the point (x, y, z) that the call returns.
int conebranch_classify_side(JointWindow* joint, const ConeGenerator& g, float x, float y, float z, float r1,
                             float angle);
// Prepares the fit from a request "s=N"; false (and "miterpredata" emptied)
// when it fails.
bool conebranch_prepare(JointWindow* joint);
// The simplified point for the sweep angle (joint space) into out; false
// when the stored fit does not cover the angle.
bool conebranch_simplified(JointWindow* joint, const ConeGenerator& g, float r1, float r2, float angle,
                           CutPoint* out);
// The eight numbers of a stored fit: aL, ref, aR, c0 .. c4; false for a text
// of 10 characters or fewer, or fewer than eight numbers.
bool conebranch_parse_fit(const char* text, double values[8]);
// The sweep angle moved to within half a turn of ref, as the fit reads it.
float conebranch_fold_near(float a, float ref);

// --- Lines -----------------------------------------------------------------

// The sweep's step count: count (or the printed count of the branch's
// circumference) times 1.5 r1 / r2, doubled for a ratio of the end radii
// beyond 5, at least 30 and at most 100000.
int conebranch_steps(int count, float branchRadius, float r1, float r2, const char* units);
// The 3D cut lines of a component, both passes: the OR of the sweeps.
int conebranch_genpath3d(JointWindow* joint, int component, int set, int count);
// The template lines of a component, both passes: 0, or 1 or 255 when the
// header's template cannot be drawn.
int conebranch_genpath2d(JointWindow* joint, int component, int set);
// The miter's end-to-end line from the copied lines of pass 0: 0, or 255
// when the cones cannot be joined so.
int conebranch_genmiterpath(JointWindow* joint, int set);
// Removes the points where a mapped end-to-end line turns back; a line
// left with fewer than 3 points is emptied.
void conebranch_prunepath(CutPath* line);

// --- Dialog, views and 3D model -------------------------------------------------

void conebranch_initgui(JointWindow* joint, HWND dialog);
// WM_COMMAND: 1 for the module's own controls.
int conebranch_command(JointWindow* joint, HWND dialog, WPARAM wParam);
void conebranch_declare_print(JointWindow* joint, int set);
void conebranch_declare_render(JointWindow* joint, WPARAM wParam);

// What the 3D model is built from: the walls' axial ranges and end modes,
// the branch's explode direction.
struct ConeScenePlan {
    float branchStart = 0.0f, branchEnd = 0.0f;
    float headerStart = 0.0f, headerEnd = 0.0f;
    int headerMode = 2;
    float explode[3] = {0.0f, 0.0f, 0.0f};
};
// The header's range and modes (before the builder moves them) and, given
// the ranges as built, the explode vector.
ConeScenePlan conebranch_scene_plan(JointWindow* joint);
void conebranch_explode(JointWindow* joint, ConeScenePlan* plan);
void conebranch_build3d(JointWindow* joint, WPARAM wParam);

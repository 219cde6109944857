// The branch module: one set of entry points for two joint classes. A
// "branch" is a header pipe (component 0) cut by a branch pipe (component 1)
// that meets it at the angle "Theta", moved sideways by "Offset", and ends
// where "ThroughSurface" says; an "interference" is a primary pipe and a
// second pipe notched round it. The module keeps no state of its own: it
// works on the joint it is handed, whose parameters it reads into one
// record kept on that joint.
#pragma once

#include <string>

#include "app/host/module_entry_declarations.h"
#include "modules/pipe/construction_table.h"
#include "platform/wintypes.h"

class CutPath;
class PrintLayout;
struct ModuleFrame;

DECLARE_MODULE_ENTRY_POINTS(branch);

// Dialog controls of "IDD_DLG_BRANCH" and "IDD_DLG_INTERFERENCE".
inline constexpr int BRANCH_IDC_MAIN_OD = 1000;
inline constexpr int BRANCH_IDC_BRANCH_OD = 1001;
inline constexpr int BRANCH_IDC_BRANCH_WALL = 1002;
inline constexpr int BRANCH_IDC_OFFSET = 1003;
inline constexpr int BRANCH_IDC_THETA = 1004;
inline constexpr int BRANCH_IDC_WALL_LABEL = 1023;  // both wall labels carry it
inline constexpr int BRANCH_IDC_UNITS = 1024;       // no control has it
inline constexpr int BRANCH_IDC_NAME = 1025;
inline constexpr int BRANCH_IDC_MAIN_WALL = 1026;
inline constexpr int BRANCH_IDC_PRIMARY_BEVEL = 1027;
inline constexpr int BRANCH_IDC_SECONDARY_BEVEL = 1028;
inline constexpr int BRANCH_IDC_SURFACE = 1107;
inline constexpr int BRANCH_IDC_MAIN_WALL_UNITS = 1204;
inline constexpr int BRANCH_IDC_BRANCH_OD_UNITS = 1205;
inline constexpr int BRANCH_IDC_BRANCH_WALL_UNITS = 1206;
inline constexpr int BRANCH_IDC_OFFSET_UNITS = 1207;
inline constexpr int BRANCH_IDC_MAIN_OD_UNITS = 1208;

// The classes the module tells apart by the joint's class key.
enum class BranchClass { Branch, Interference, Plate, Other };
BranchClass branch_class_of(const char* classKey);

// The ThroughSurface indexes (THROUGH_SURFACE_KEYWORDS).
inline constexpr int SURFACE_ON = 0;
inline constexpr int SURFACE_INSIDE_WALL = 1;
inline constexpr int SURFACE_INSIDE_PIPE = 2;
inline constexpr int SURFACE_FAR_INSIDE_WALL = 3;
inline constexpr int SURFACE_FAR_OUTSIDE_WALL = 4;
inline constexpr int SURFACE_THROUGH = 5;
inline constexpr int SURFACE_ALIGNED = 6;

// [ThroughSurface][bevel][component][end], stored flat so that the entry
// number s * 12 + b * 4 + component * 2 + end addresses it.
inline constexpr int BRANCH_CONSTRUCTION_COUNT = 84;
extern const ConstructionEntry BRANCH_CONSTRUCTION[BRANCH_CONSTRUCTION_COUNT];
// [bevel][component][end], entry number b * 4 + component * 2 + end.
inline constexpr int INTERFERENCE_CONSTRUCTION_COUNT = 12;
extern const ConstructionEntry INTERFERENCE_CONSTRUCTION[INTERFERENCE_CONSTRUCTION_COUNT];

// The module's description for the shared module helpers, per class (any
// class but "interference" takes the branch's).
const ModuleFrame& branch_frame(BranchClass cls);

// The branch's parameters as its functions use them.
struct BranchParams {
    BranchClass cls = BranchClass::Other;
    float mainOD = 0.0f, mainThick = 0.0f, branchOD = 0.0f, branchThick = 0.0f;
    float mainID = 0.0f;        // "MainID" as the module answers it (6 digits, read back)
    float thetaDegrees = 0.0f;  // "Theta"
    float theta = 0.0f;         // the same in radians
    float offset = 0.0f;        // "Offset"
    float ho = 0.0f, hi = 0.0f, bo = 0.0f, bi = 0.0f;  // header and branch radii, outside and inside
    std::string surfaceKeyword, primaryKeyword, secondaryKeyword, units;
    int surface = -1;    // "ThroughSurface" as a THROUGH_SURFACE_KEYWORDS index; -1 unknown
    int primary = -1;    // "PrimaryBevel" among the three cut kinds; -1 unknown or "none"
    int secondary = -1;  // "SecondaryBevel" likewise
    bool primaryNone = false;  // "PrimaryBevel" is "none"
};
// Reads them by name: the only place the module reads its parameters.
BranchParams branch_read_params(JointWindow* joint);
// The joint's record of them, read again only after a parameter changed.
const BranchParams& branch_params(JointWindow* joint);

// The entry for (component, end): 0 and *out set, or 1 when a keyword is
// not found (or the entry lies outside the table), *out untouched.
int branch_construction(JointWindow* joint, ConstructionEntry* out, int component, int end);

void branch_initgui(JointWindow* joint, HWND dialog);
// The bitwise OR of the codes of every failing rule; request bit
// VALIDATE_QUIET posts nothing, the low 12 bits name the component.
int branch_validate(JointWindow* joint, int request);
void branch_report(JointWindow* joint, PrintLayout* layout, int component);
// WM_USER_HASTEMPLATE for wParam.
int branch_hastemplate(JointWindow* joint, WPARAM wParam);
void branch_declare_print(JointWindow* joint, int set);
void branch_declare_render(JointWindow* joint, WPARAM wParam);
void branch_build3d(JointWindow* joint, WPARAM wParam);

int branch_genpath3d(JointWindow* joint, int component, int set, int count);
int branch_genpath2d(JointWindow* joint, int component, int set);

// Appends count + 1 points of the circle about (cx, cy) from angle start to
// end, both included; count 0 appends the start point alone, a negative
// count nothing.
void branch_addarc(CutPath* path, float radius, float cx, float cy, float start, float end, int count);
// The x where the template line crosses the height y, or 0.
float branch_pathcrossing(const CutPath* path, float y);

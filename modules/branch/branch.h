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
#include "modules/kit/construction_table.h"
#include "modules/kit/kit_keyword_tables.h"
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

// Dialog controls of the branch plate class's dialog, beside the branch's.
inline constexpr int BRANCH_IDC_PLATE_THICK = 1030;
inline constexpr int BRANCH_IDC_PLATE_BEVEL = 1042;
inline constexpr int BRANCH_IDC_PLATE_TYPE = 1043;
inline constexpr int BRANCH_IDC_PLATE_A = 1044;  // "db"
inline constexpr int BRANCH_IDC_PLATE_B = 1045;  // "dw"
inline constexpr int BRANCH_IDC_PLATE_WIDTH = 1046;  // "dt"
inline constexpr int BRANCH_IDC_PLATE_RADIUS = 1047;
inline constexpr int BRANCH_IDC_POST_DIAM = 1048;
inline constexpr int BRANCH_IDC_FORM_PAD = 1049;
inline constexpr int BRANCH_IDC_FORM_FLAT_A = 1050;
inline constexpr int BRANCH_IDC_FORM_FLAT_B = 1051;
inline constexpr int BRANCH_IDC_SADDLE_GAP = 1052;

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

// The plate types of the branch plate class, and their display texts.
inline constexpr int PLATE_TYPE_COUNT = 4;
extern const char* const PLATE_TYPES[PLATE_TYPE_COUNT];  // "singlebent", "splitbent", "twostraight", "threestraight"
extern const char* const PLATE_TYPE_DISPLAYS[PLATE_TYPE_COUNT];
// The internal ids of the components: header, branch, then the plate pieces.
inline constexpr int PLATE_ID_SINGLE_PLATE = 2, PLATE_ID_SINGLE_FORM = 3;
inline constexpr int PLATE_ID_SPLIT_A = 4, PLATE_ID_SPLIT_B = 5, PLATE_ID_FORM_A = 6, PLATE_ID_FORM_B = 7;
inline constexpr int PLATE_ID_STRAIGHT_A = 8, PLATE_ID_STRAIGHT_B = 9, PLATE_ID_SADDLE = 10;

// Position of text in PLATE_TYPES regardless of letter case; 0 when none.
int branch_platetypeindex(const char* text);
// Position + 1 of the joint's "PlateType" in PLATE_TYPES, exact; 1 when none.
int branch_platetype(JointWindow* joint);
// The internal id of display index `index`: the identity for every class
// but the branch plate; for it by the exact plate type, -1 past its list or
// for a plate type that is none of the four.
int branch_componentid(JointWindow* joint, int index);
// The display index of an internal id (the inverse); -1 when none.
int branch_componentindex(JointWindow* joint, int id);
// The branch plate's component name at display index (case-blind plate
// type); null past the plate type's list.
const char* branch_platecomponentname(JointWindow* joint, int index);
// The branch plate's path mode at display index and end; false past the list.
bool branch_platepathmode(JointWindow* joint, int index, int end, int* mode);
// The branch plate's dialog for plate type n (0 to 3): WM_USER_RECREATEDLG
// to the child window, the template tabs made again, everything computed
// dropped and a refresh asked of the new dialog.
void branch_platerecreate(JointWindow* joint);
// The plate type was chosen: the re-creation is posted and the template tabs
// follow the new components.
void branch_platetypechosen(JointWindow* joint, HWND dialog);
// The render views of the post holes and the plate pieces.
void branch_platerenderviews(JointWindow* joint);

// The branch's parameters as its functions use them.
struct BranchParams : KitCutKeywords {
    BranchClass cls = BranchClass::Other;
    float mainOD = 0.0f, mainThick = 0.0f, branchOD = 0.0f, branchThick = 0.0f;
    float mainID = 0.0f;        // "MainID" as the module answers it (6 digits, read back)
    float thetaDegrees = 0.0f;  // "Theta"
    float theta = 0.0f;         // the same in radians
    float offset = 0.0f;        // "Offset"
    float ho = 0.0f, hi = 0.0f, bo = 0.0f, bi = 0.0f;  // header and branch radii, outside and inside
    // The branch plate class's own ("PlateType" reads "0" for the others).
    float plateThick = 0.0f, plateA = 0.0f, plateB = 0.0f, plateWidth = 0.0f, plateRadius = 0.0f;
    float postDiam = 0.0f, formPad = 0.0f, formFlatA = 0.0f, formFlatB = 0.0f, saddleGap = 0.0f;
    std::string plateType, plateBevelKeyword;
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
// The axial range of one wall of the 3D model and the builder's options at
// its two ends.
struct BranchWall {
    float start = 0.0f, end = 0.0f;
    int startOption = 0, endOption = 0;
};
// Both walls as the 3D model builds them; cutLines false when the display
// set holds no cut line and the ranges are the crossing's extent.
struct BranchWalls {
    BranchWall header, branch;
    bool cutLines = false;
};
BranchWalls branch_walls(JointWindow* joint);
void branch_build3d(JointWindow* joint, WPARAM wParam);

int branch_genpath3d(JointWindow* joint, int component, int set, int count);
int branch_genpath2d(JointWindow* joint, int component, int set);

// Appends count + 1 points of the circle about (cx, cy) from angle start to
// end, both included; count 0 appends the start point alone, a negative
// count nothing.
void branch_addarc(CutPath* path, float radius, float cx, float cy, float start, float end, int count);
// The x where the template line crosses the height y, or 0.
float branch_pathcrossing(const CutPath* path, float y);

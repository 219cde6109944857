// The wye module: one set of entry points for three joint classes. A "wye"
// is a trunk (component 0) splitting into two branches of its size, each at
// the wye angle "Theta" to the trunk's extension; one branch template
// (component 1) serves both. A "cross" is four pipe ends meeting at right
// angles, all cut like the wye's trunk at 90 degrees (component 0 only). A
// "wyeplate" is a wye whose crotch is closed by two flat plates (components 2
// and 3) about a round post; no menu offers it. The module keeps no state of
// its own: it reads the joint's parameters into one record kept on that joint.
#pragma once

#include <string>

#include "app/host/module_entry_declarations.h"
#include "modules/kit/construction_table.h"
#include "platform/wintypes.h"

class CutPath;
class PrintLayout;
struct ModuleFrame;

DECLARE_MODULE_ENTRY_POINTS(wye);

// Dialog controls of "IDD_DLG_WYE", "IDD_DLG_CROSS" and "IDD_DLG_WYEPLATE".
inline constexpr int WYE_IDC_NAME = 100;
inline constexpr int WYE_IDC_OD = 101;
inline constexpr int WYE_IDC_WALL = 102;
inline constexpr int WYE_IDC_ANGLE = 103;
inline constexpr int WYE_IDC_WALL_UNITS = 104;
inline constexpr int WYE_IDC_OD_UNITS = 105;
inline constexpr int WYE_IDC_BEVEL = 106;
inline constexpr int WYE_IDC_PLATE_THICK = 107;
inline constexpr int WYE_IDC_PLATE_LENGTH = 1044;
inline constexpr int WYE_IDC_CROTCH_LENGTH = 1045;
inline constexpr int WYE_IDC_PLATE_WIDTH = 1046;
inline constexpr int WYE_IDC_PLATE_RADIUS = 1047;
inline constexpr int WYE_IDC_POST_DIAM = 1048;
// Unit labels of the crotch-plate dialog: OD, wall, then the six plate values.
inline constexpr int WYEPLATE_UNIT_LABELS[8] = {1204, 1205, 1206, 1207, 1208, 1227, 1228, 1229};

// The classes the module tells apart by the joint's class key (exact).
enum class WyeClass { Wye, Cross, Plate, Other };
WyeClass wye_class_of(const char* classKey);

// The crotch plates' components.
inline constexpr int WYE_PLATE_BRANCH_SIDE = 2;
inline constexpr int WYE_PLATE_TRUNK_SIDE = 3;

// [PrimaryBevel index][component][end] of the two pipes.
extern const SimpleConstructionTable WYE_CONSTRUCTION;
// The entry of the crotch plates' end 0, whatever the bevel kind: both cut
// lines (outside and inside radius), one template line printed, line 2 a
// copy of line 0.
extern const ConstructionEntry WYE_PLATE_CONSTRUCTION;

// The module's description for the shared module helpers, per class (any
// class but the wye and the crotch plate takes the cross's).
const ModuleFrame& wye_frame(WyeClass cls);

// The wye's parameters as its functions use them.
struct WyeParams {
    WyeClass cls = WyeClass::Other;
    float thetaDegrees = 0.0f;  // "Theta"
    float theta = 0.0f;         // the same in radians
    float od = 0.0f;            // "MainOD"
    float wall = 0.0f;          // "MainThick"
    float mainID = 0.0f;        // "MainID" as the module answers it (6 digits, read back)
    float plateThick = 0.0f, plateLength = 0.0f, crotchLength = 0.0f;
    float plateWidth = 0.0f, plateRadius = 0.0f, postDiam = 0.0f;
    int bevel = -1;            // "PrimaryBevel" as a BEVEL_KEYWORDS index; -1 unknown
    std::string bevelKeyword;  // "PrimaryBevel" as stored
    std::string units;         // "Units"
};
// Reads them by name: the only place the module reads its parameters.
WyeParams wye_read_params(JointWindow* joint);
// The joint's record of them, read again only after a parameter changed.
const WyeParams& wye_params(JointWindow* joint);

// The entry for (component, end): 0 and *out set, or 1 when "PrimaryBevel"
// is not a keyword or the component has no entry in the joint's class
// (*out untouched).
int wye_construction(JointWindow* joint, ConstructionEntry* out, int component, int end);

void wye_initgui(JointWindow* joint, HWND dialog);
int wye_genpath3d(JointWindow* joint, int component, int set, int count);
int wye_genpath2d(JointWindow* joint, int component, int set);
// Rounds the two corners of a crotch plate's template line that lie on its
// free side (component 2: at the largest x, component 3: at the smallest)
// with quarter arcs of the radius, then numbers the points' params evenly
// from -pi to pi. Nothing for a radius of 0 or less or fewer than 4 points.
void wye_fillet(CutPath* line, int component, float radius);
// 0, or 0xFFFF when a check fails; wParam VALIDATE_QUIET posts nothing.
int wye_validate(JointWindow* joint, WPARAM wParam);
void wye_report(JointWindow* joint, PrintLayout* layout, int component);
void wye_build3d(JointWindow* joint, WPARAM wParam);

// The rolling offset joint: a jog between two parallel pipes of one size. The
// first end pipe runs along z into the joint at the origin, the travel leaves
// it along T = (Roll, Set, Run) to the second joint, and the second end pipe
// carries on parallel to the first. Every cut is the same plain miter on the
// bisector plane of the pipe axis and the travel, so the module has two
// components: "travel" (both ends cut) and "ends" (one template for both end
// pipes). The module keeps no state of its own: it works on the joint it is
// handed, whose parameters it reads into one record kept on that joint.
#pragma once

#include <string>

#include "app/host/module_entry_declarations.h"
#include "modules/kit/construction_table.h"
#include "platform/wintypes.h"

class PrintLayout;
struct CutPoint;
struct ModuleFrame;

DECLARE_MODULE_ENTRY_POINTS(offset);

// Dialog controls of "IDD_DLG_OFFSET".
inline constexpr int OFFSET_IDC_NAME = 100;
inline constexpr int OFFSET_IDC_OD = 101;
inline constexpr int OFFSET_IDC_WALL = 102;
inline constexpr int OFFSET_IDC_RUN = 103;
inline constexpr int OFFSET_IDC_SET = 104;
inline constexpr int OFFSET_IDC_ROLL = 105;
inline constexpr int OFFSET_IDC_OD_UNITS = 106;
inline constexpr int OFFSET_IDC_WALL_UNITS = 107;
inline constexpr int OFFSET_IDC_RUN_UNITS = 108;
inline constexpr int OFFSET_IDC_SET_UNITS = 109;
inline constexpr int OFFSET_IDC_ROLL_UNITS = 110;
inline constexpr int OFFSET_IDC_BEVEL = 111;
inline constexpr int OFFSET_IDC_OFFSET_TEXT = 112;
inline constexpr int OFFSET_IDC_MITER_TEXT = 113;

// Components.
inline constexpr int OFFSET_TRAVEL = 0;
inline constexpr int OFFSET_ENDS = 1;

// The tag of the views of the travel's second end.
inline constexpr int OFFSET_SECOND_END_TAG = 0x100;

// [PrimaryBevel index][component][end].
extern const SimpleConstructionTable OFFSET_CONSTRUCTION;

// The module's description for the shared module helpers.
const ModuleFrame& offset_frame();

// The rolling offset's parameters and the quantities derived from them.
struct OffsetParams {
    float od = 0.0f;    // "MainOD"
    float wall = 0.0f;  // "MainThick"
    float run = 0.0f;   // "Run": along the pipe axis
    float set = 0.0f;   // "Set": across it, along y
    float roll = 0.0f;  // "Roll": across it, along x
    int bevel = -1;     // "PrimaryBevel" as a BEVEL_KEYWORDS index; -1 unknown
    std::string bevelKeyword;
    std::string units;  // "Units"
    float radius = 0.0f;        // R, the outside radius
    float insideRadius = 0.0f;  // R - wall
    float offset = 0.0f;        // d, the true offset across the pipe axis
    float alpha = 0.0f;         // its direction, to_polar(Roll, Set)
    float length = 0.0f;        // L = |T|, the travel between the joints
    float beta = 0.0f;          // the travel's angle from the pipe axis
    float miterDegrees = 0.0f;  // (180 - beta in degrees) / 2
};
// Reads them by name: the only place the rolling offset reads its parameters.
OffsetParams offset_read_params(JointWindow* joint);
// The joint's record of them, read again only after a parameter changed.
const OffsetParams& offset_params(JointWindow* joint);

// Frames: the travel's own frame puts T on its +z axis; the ends' frame is
// joint space turned half round about y (the same turn both ways).
void offset_travel_to_joint(const OffsetParams& p, CutPoint* point);
void offset_joint_to_travel(const OffsetParams& p, CutPoint* point);
void offset_turn_ends(CutPoint* point);

// The entry of the joint's bevel kind for (component, end): 0, or 1 for an
// unknown "PrimaryBevel" (nothing stored).
int offset_construction(JointWindow* joint, ConstructionEntry* out, int component, int end);
void offset_initgui(JointWindow* joint, HWND dialog);
// Writes "offset: <d> <Units>" and "miter: <m> deg" into the dialog.
void offset_info_texts(JointWindow* joint, HWND dialog);
int offset_genpath3d(JointWindow* joint, int component, int set, int count);
int offset_genpath2d(JointWindow* joint, int component, int set);
void offset_declare_print(JointWindow* joint, int set);
void offset_declare_render(JointWindow* joint);
// 0, or ML_ERROR_ALL when a check fails; wParam VALIDATE_QUIET posts nothing.
int offset_validate(JointWindow* joint, WPARAM wParam);
void offset_report(JointWindow* joint, PrintLayout* layout, int component);
// The travel and the end pipe, shown as the two ends and the travel between them.
void offset_build3d(JointWindow* joint, WPARAM wParam);

// The miter joint: the ends of two pipes of one size butted together at the
// joint angle "Theta". Both pieces are cut alike, so the module has one
// component, "pipe", whose template serves both; the 3D view shows the piece
// twice, the second turned into place. The module keeps no state of its own:
// it works on the joint it is handed, whose parameters it reads into one
// record kept on that joint.
#pragma once

#include <string>

#include "app/host/module_entry_declarations.h"
#include "modules/kit/construction_table.h"
#include "platform/wintypes.h"

class PrintLayout;
struct ModuleFrame;

DECLARE_MODULE_ENTRY_POINTS(miter);

// Dialog controls of "IDD_DLG_MITER".
inline constexpr int MITER_IDC_NAME = 100;
inline constexpr int MITER_IDC_OD = 101;
inline constexpr int MITER_IDC_WALL = 102;
inline constexpr int MITER_IDC_ANGLE = 103;
inline constexpr int MITER_IDC_WALL_UNITS = 104;
inline constexpr int MITER_IDC_OD_UNITS = 105;
inline constexpr int MITER_IDC_BEVEL = 106;

// [PrimaryBevel index][component][end].
extern const SimpleConstructionTable MITER_CONSTRUCTION;

// The module's description for the shared module helpers.
const ModuleFrame& miter_frame();

// The miter's parameters as its functions use them.
struct MiterParams {
    float thetaDegrees = 0.0f;  // "Theta", the joint angle in degrees
    float theta = 0.0f;         // the same in radians
    float od = 0.0f;            // "MainOD", the pipe's outside diameter
    float wall = 0.0f;          // "MainThick"
    int bevel = -1;             // "PrimaryBevel" as a BEVEL_KEYWORDS index; -1 unknown
    std::string bevelKeyword;   // "PrimaryBevel" as stored
    std::string units;          // "Units"
};
// Reads them by name: the only place the miter reads its parameters.
MiterParams miter_read_params(JointWindow* joint);
// The joint's record of them, read again only after a parameter changed.
const MiterParams& miter_params(JointWindow* joint);

// The entry of the joint's bevel kind for (component, end): 0, or 1 for an
// unknown "PrimaryBevel" (nothing stored).
int miter_construction(JointWindow* joint, ConstructionEntry* out, int component, int end);
void miter_initgui(JointWindow* joint, HWND dialog);
int miter_genpath3d(JointWindow* joint, int component, int set, int count);
int miter_genpath2d(JointWindow* joint, int component, int set);
// 0, or ML_ERROR_ALL when a check fails; wParam VALIDATE_QUIET posts nothing.
int miter_validate(JointWindow* joint, WPARAM wParam);
void miter_report(JointWindow* joint, PrintLayout* layout, int component);
// The joint's 3D scene: the piece as cut and the mating piece turned into place.
void miter_build3d(JointWindow* joint, WPARAM wParam);

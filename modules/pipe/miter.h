// The miter joint: the ends of two pipes of one size butted together at the
// joint angle "Theta". Both pieces are cut alike, so the module has one
// component, "pipe", whose template serves both; the 3D view shows the piece
// twice, the second turned into place. The module keeps no state: it works
// on the joint it is handed.
#pragma once

#include "app/host/module_entry_declarations.h"
#include "modules/pipe/construction_table.h"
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

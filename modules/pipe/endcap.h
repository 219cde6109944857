// The dead end cap joint: a pipe closed by a short section of pipe laid
// across its end. The pipe ("pipe") ends in a saddle that sits on the side of
// the cap; the cap ("cap") gets the matching hole. Both cut lines are the one
// 3D curve where the pipe's cylinder (axis z) meets the cap's (axis y); only
// the unrolling differs. The module keeps no state of its own: it works on
// the joint it is handed, whose parameters it reads into one record kept on
// that joint.
#pragma once

#include <string>

#include "app/host/module_entry_declarations.h"
#include "modules/kit/construction_table.h"
#include "platform/wintypes.h"

class PrintLayout;
struct ModuleFrame;

DECLARE_MODULE_ENTRY_POINTS(endcap);

// Dialog controls of "IDD_DLG_ENDCAP".
inline constexpr int ENDCAP_IDC_NAME = 100;
inline constexpr int ENDCAP_IDC_OD = 101;
inline constexpr int ENDCAP_IDC_WALL = 102;
inline constexpr int ENDCAP_IDC_WALL_UNITS = 104;
inline constexpr int ENDCAP_IDC_OD_UNITS = 105;
inline constexpr int ENDCAP_IDC_BEVEL = 106;
inline constexpr int ENDCAP_IDC_CAP_OD_UNITS = 110;
inline constexpr int ENDCAP_IDC_CAP_WALL_UNITS = 111;
inline constexpr int ENDCAP_IDC_CAP_OD = 112;
inline constexpr int ENDCAP_IDC_CAP_WALL = 113;

// Components.
inline constexpr int ENDCAP_PIPE = 0;
inline constexpr int ENDCAP_CAP = 1;

// [PrimaryBevel index][component][end].
extern const SimpleConstructionTable ENDCAP_CONSTRUCTION;

// The module's description for the shared module helpers.
const ModuleFrame& endcap_frame();

// The end cap's parameters as its functions use them.
struct EndcapParams {
    float od = 0.0f;       // "MainOD", the pipe's outside diameter
    float wall = 0.0f;     // "MainThick"
    float capOd = 0.0f;    // "CapOD"
    float capWall = 0.0f;  // "CapThick"
    int bevel = -1;        // "PrimaryBevel" as a BEVEL_KEYWORDS index; -1 unknown
    std::string bevelKeyword;
    std::string units;     // "Units"
};
// Reads them by name: the only place the end cap reads its parameters.
EndcapParams endcap_read_params(JointWindow* joint);
// The joint's record of them, read again only after a parameter changed.
const EndcapParams& endcap_params(JointWindow* joint);

// The entry of the joint's bevel kind for (component, end): 0, or 1 for an
// unknown "PrimaryBevel" (nothing stored).
int endcap_construction(JointWindow* joint, ConstructionEntry* out, int component, int end);
void endcap_initgui(JointWindow* joint, HWND dialog);
int endcap_genpath3d(JointWindow* joint, int component, int set, int count);
int endcap_genpath2d(JointWindow* joint, int component, int set);
// The end cap's reading of the outline codes: 4 and 10 copy the inside line,
// 11 the outside line, 3 merges the nearer points, 5 and 6 take the envelope
// with the inside line first; 1 when the code was one of these.
int endcap_outline(int outlineOp, CutPath* out, const CutPath* outside, const CutPath* inside);
// 0, or ML_ERROR_ALL when a check fails; wParam VALIDATE_QUIET posts nothing.
int endcap_validate(JointWindow* joint, WPARAM wParam);
void endcap_report(JointWindow* joint, PrintLayout* layout, int component);
// The pipe and the cap walls, the cap placed below the pipe's end.
void endcap_build3d(JointWindow* joint, WPARAM wParam);

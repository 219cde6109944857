// The bevel module: one set of entry points for two joint classes. A
// "bevel" is the end of a pipe (component 0) cut to meet a flat plate
// (component 1) tilted against the pipe's axis by the bevel angle "Theta";
// a "conebevel" is the end of a cone cut the same way. "ThroughSurface" says
// whether the pipe ends on the plate's near face, passes through it to its
// far face, or passes right through uncut. The module keeps no state of its
// own: it works on the joint it is handed, whose parameters it reads into
// one record kept on that joint.
#pragma once

#include <string>

#include "app/host/module_entry_declarations.h"
#include "geometry/cut_point.h"
#include "modules/kit/construction_table.h"
#include "modules/kit/kit_keyword_tables.h"
#include "platform/wintypes.h"

class PrintLayout;
struct ModuleFrame;

DECLARE_MODULE_ENTRY_POINTS(bevel);

// Dialog controls of "IDD_DLG_BEVEL" and "IDD_DLG_CONEBEVEL".
inline constexpr int BEVEL_IDC_NAME = 100;
inline constexpr int BEVEL_IDC_OD = 101;
inline constexpr int BEVEL_IDC_WALL = 102;
inline constexpr int BEVEL_IDC_PLATE = 103;
inline constexpr int BEVEL_IDC_ANGLE = 104;
inline constexpr int BEVEL_IDC_OD_UNITS = 105;
inline constexpr int BEVEL_IDC_WALL_UNITS = 106;
inline constexpr int BEVEL_IDC_PLATE_UNITS = 107;
inline constexpr int BEVEL_IDC_SURFACE = 108;
inline constexpr int BEVEL_IDC_PRIMARY_BEVEL = 109;
inline constexpr int BEVEL_IDC_SECONDARY_BEVEL = 110;
inline constexpr int BEVEL_IDC_OD2 = 111;  // the cone's alone from here on
inline constexpr int BEVEL_IDC_LENGTH = 112;
inline constexpr int BEVEL_IDC_ORIGIN = 113;
inline constexpr int BEVEL_IDC_UNITS4 = 114;
inline constexpr int BEVEL_IDC_UNITS5 = 115;
inline constexpr int BEVEL_IDC_UNITS6 = 116;

// Components.
inline constexpr int BEVEL_PIPE = 0;  // the pipe or the cone
inline constexpr int BEVEL_PLATE = 1;

// The "ThroughSurface" positions the bevel has rows for.
inline constexpr int BEVEL_ON_SURFACE = 0;
inline constexpr int BEVEL_INSIDE_WALL = 1;
inline constexpr int BEVEL_INSIDE_PIPE = 2;
inline constexpr int BEVEL_SURFACE_ROWS = 3;

// [ThroughSurface][bevel][component][end], stored flat so that the entry
// number s * 12 + b * 4 + component * 2 + end addresses it.
inline constexpr int BEVEL_CONSTRUCTION_COUNT = 36;
extern const ConstructionEntry BEVEL_CONSTRUCTION[BEVEL_CONSTRUCTION_COUNT];

// The module's description for the shared module helpers, per class.
const ModuleFrame& bevel_frame(bool cone);

// The bevel's parameters as its functions use them.
struct BevelParams : KitCutKeywords {
    bool cone = false;          // the joint's class is "conebevel"
    const char* word = "Pipe";  // "Pipe" or "Cone" in the messages
    float od = 0.0f;            // "MainOD"
    float od2 = 0.0f;           // "MainOD2", the cone's second end
    float length = 0.0f;        // "MainLen"
    float origin = 0.0f;        // "MainOrg"
    float wall = 0.0f;          // "MainThick"
    float plate = 0.0f;         // "PlateThick", t
    float thetaDegrees = 0.0f;  // "Theta"
    float theta = 0.0f;         // the same in radians
    float R = 0.0f, Ri = 0.0f;  // outside and inside radius of the pipe (the cone's first end)
};
// Reads them by name: the only place the module reads its parameters.
BevelParams bevel_read_params(JointWindow* joint);
// The joint's record of them, read again only after a parameter changed.
const BevelParams& bevel_params(JointWindow* joint);

// The entry for (component, end): 0 and *out set, or 1 when a keyword is
// not in its table (or the entry lies outside the table), *out untouched.
int bevel_construction(JointWindow* joint, ConstructionEntry* out, int component, int end);

void bevel_initgui(JointWindow* joint, HWND dialog);
// The bitwise OR of the codes of every failing check; request bit
// VALIDATE_QUIET posts nothing, the low 12 bits name the component.
int bevel_validate(JointWindow* joint, int request);
// WM_USER_HASTEMPLATE for the component.
int bevel_hastemplate(JointWindow* joint, int component);
void bevel_report(JointWindow* joint, PrintLayout* layout, int component);
// What the 3D model hands its builders: the axial range of the pipe's wall
// with the builder's end mode, and the plate's size across (width, along x)
// and along its tilted axis (length).
struct BevelScene {
    float start = 0.0f, end = 0.0f;
    int endMode = 0;
    float width = 0.0f, length = 0.0f;
};
BevelScene bevel_scene(JointWindow* joint);
// The direction the pipe's part moves in when the view is exploded, from
// the wall's axial range as the builder used it.
CutPoint bevel_explode(JointWindow* joint, float start, float end);
void bevel_build3d(JointWindow* joint, WPARAM wParam);

// The 3D cut lines and quadrant points of a component, and its template
// lines with the outline.
int bevel_genpath3d(JointWindow* joint, int component, int set, int count);
int bevel_genpath2d(JointWindow* joint, int component, int set);
int bevel_gentemplatelines(JointWindow* joint, int component, int set);

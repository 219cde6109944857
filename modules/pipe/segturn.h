// The segmented turn and the segmented helix: a slow turn of one pipe size
// made of straight segments mitred together, flat (class "segturn") or
// climbing about a vertical axis (class "helix"). Every joint turns the pipe
// by alpha = CurveAngle / NumSegments; the turn is NumSegments - 1 full
// segments and a half segment at each end. The module has one template,
// component 0 "pipe": one full segment cut at both ends. Components 1 and 2
// ("-") are the half segments and exist for the 3D view only. The module
// keeps no state of its own: it works on the joint it is handed, whose
// parameters it reads into one record kept on that joint.
#pragma once

#include <string>

#include "app/host/module_entry_declarations.h"
#include "modules/kit/construction_table.h"
#include "platform/wintypes.h"

class PrintLayout;
struct ModuleFrame;

DECLARE_MODULE_ENTRY_POINTS(segturn);

// Dialog controls of "IDD_DLG_SEGTURN".
inline constexpr int SEGTURN_IDC_NAME = 100;
inline constexpr int SEGTURN_IDC_OD = 101;
inline constexpr int SEGTURN_IDC_WALL = 102;
inline constexpr int SEGTURN_IDC_RADIUS = 103;
inline constexpr int SEGTURN_IDC_ANGLE = 104;
inline constexpr int SEGTURN_IDC_JOINTS = 105;
inline constexpr int SEGTURN_IDC_OD_UNITS = 106;
inline constexpr int SEGTURN_IDC_WALL_UNITS = 107;
inline constexpr int SEGTURN_IDC_RADIUS_UNITS = 108;
inline constexpr int SEGTURN_IDC_RISE_LABEL = 109;
inline constexpr int SEGTURN_IDC_RISE = 110;
inline constexpr int SEGTURN_IDC_RISE_UNITS = 111;
inline constexpr int SEGTURN_IDC_BEVEL = 112;
inline constexpr int SEGTURN_IDC_LEN_MAX = 113;
inline constexpr int SEGTURN_IDC_LEN_CENTRE = 114;
inline constexpr int SEGTURN_IDC_LEN_MIN = 115;
inline constexpr int SEGTURN_IDC_LEN_MIN_LABEL = 116;
inline constexpr int SEGTURN_IDC_LEN_CENTRE_LABEL = 117;
inline constexpr int SEGTURN_IDC_LEN_MAX_LABEL = 118;
inline constexpr int SEGTURN_IDC_MITER = 119;
inline constexpr int SEGTURN_IDC_MITER_LABEL = 120;

// Components.
inline constexpr int SEGTURN_SEGMENT = 0;     // the full segment: the template
inline constexpr int SEGTURN_FIRST_HALF = 1;  // 3D only
inline constexpr int SEGTURN_LAST_HALF = 2;   // 3D only

// The tag of the views of the segment's second cut.
inline constexpr int SEGTURN_SECOND_END_TAG = 0x100;
// The tags of the half segments' trimming views.
inline constexpr int SEGTURN_FIRST_HALF_TAG = 1;
inline constexpr int SEGTURN_LAST_HALF_TAG = 0x102;

// Centre-line tubes of the segmented turn's 3D view.
inline constexpr int SEGTURN_CENTRE_MESH = 3;
inline constexpr int SEGTURN_CENTRE_COLOUR = static_cast<int>(0xFF780000u);

// [PrimaryBevel index][component][end].
extern const SimpleConstructionTable SEGTURN_CONSTRUCTION;

// The module's description for the shared module helpers, per class.
const ModuleFrame& segturn_frame(bool helix);

// The parameters as the module's functions use them.
struct SegturnParams {
    bool helix = false;           // the class key is "helix" exactly
    float od = 0.0f;              // "MainOD"
    float wall = 0.0f;            // "MainThick"
    float radius = 0.0f;          // "CurveRadius", R: the centre line's radius
    float angleDegrees = 0.0f;    // "CurveAngle", the whole turn in degrees
    int segments = 0;             // "NumSegments", N: the number of joints
    float segmentsReal = 0.0f;    // the same read as a real
    float rise = 0.0f;            // "Rise" (helix; 0 for the turn)
    int bevel = -1;               // "PrimaryBevel" as a BEVEL_KEYWORDS index; -1 unknown
    std::string bevelKeyword;
    std::string units;            // "Units"
};
// Reads them by name: the only place the module reads its parameters.
SegturnParams segturn_read_params(JointWindow* joint);
// The joint's record of them, read again only after a parameter changed.
const SegturnParams& segturn_params(JointWindow* joint);

// The geometry of one joint in single precision, as every stage reads it.
struct SegturnShape {
    float theta = 0.0f;   // the whole turn in radians
    float alpha = 0.0f;   // the turn at one joint
    float ro = 0.0f;      // outside radius
    float ri = 0.0f;      // inside radius
    float lp = 0.0f;      // plane length 2 R tan(alpha / 2)
    float length = 0.0f;  // L: the segment's length along its axis
    float h = 0.0f;       // rise per segment (helix)
    float rc = 0.0f;      // R / cos(alpha / 2): a polygon corner's distance from the axis
    float c = 0.0f;       // 2 sqrt(Rc^2 - R^2): the segment seen from above
    float beta = 0.0f;    // atan(h / c): a helix segment's slope
};
SegturnShape segturn_shape(const SegturnParams& p);

// L: the plane length, and for the helix the length with the rise per segment.
float segturn_seglength(JointWindow* joint);
// The entry of the joint's bevel kind for (component, end): 0, or 1 for an
// unknown "PrimaryBevel" (nothing stored).
int segturn_construction(JointWindow* joint, ConstructionEntry* out, int component, int end);
void segturn_initgui(JointWindow* joint, HWND dialog);
// Writes the miter angle and the shortest, centre-line and longest segment
// lengths into the dialog; all four empty while NumSegments is not positive.
void segturn_showsegments(JointWindow* joint, HWND dialog);
int segturn_genpath3d(JointWindow* joint, int component, int set, int count);
int segturn_genpath2d(JointWindow* joint, int component, int set);
void segturn_declare_print(JointWindow* joint, int set);
void segturn_declare_render(JointWindow* joint);
// 0, or ML_ERROR_ALL when a check fails; wParam VALIDATE_QUIET posts nothing.
int segturn_validate(JointWindow* joint, WPARAM wParam);
void segturn_report(JointWindow* joint, PrintLayout* layout, int component);

// One wall of the 3D view as handed to the wall builder.
using SegturnWallBuilder = int (*)(JointWindow* joint, WPARAM wParam, int component, float* start, float* end,
                                   int startOption, int endOption);
// The segment and both half segments, built through the builder in turn: the
// full segment from 0 to MainOD, the first half from the segment's start to
// L / 2 (end fixed), the last half from L / 2 (fixed) to the first half's
// start. Returns the length the parts move apart by when exploded.
float segturn_build_walls(JointWindow* joint, WPARAM wParam, SegturnWallBuilder builder);
// The joint's 3D scene through the kit's wall builder.
void segturn_build3d(JointWindow* joint, WPARAM wParam);
void segturn_build3d_with(JointWindow* joint, WPARAM wParam, SegturnWallBuilder builder);

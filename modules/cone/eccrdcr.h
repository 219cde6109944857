// The eccentric reducer: a transition piece between two parallel circular
// pipe ends, cut from flat sheet and rolled or bent along brake lines. The
// first end (diameter "MainOD") lies in the plane z = 0 about the origin; the
// second (diameter "MainOD2") in the plane z = "Run" about ("Roll", "Set").
// The surface is ruled by straight lines between the two mid-wall circles;
// the flat development lays those rulings out strip by strip. The module
// has one component, the plate "reducer", and builds its 3D model by folding
// the development back into space. It keeps no state of its own: it works on
// the joint it is handed.
#pragma once

#include <string>

#include "app/host/module_entry_declarations.h"
#include "platform/wintypes.h"

class PrintLayout;
struct ModuleFrame;

DECLARE_MODULE_ENTRY_POINTS(eccrdcr);

// Dialog controls of "IDD_DLG_ECCRDCR".
inline constexpr int ECCRDCR_IDC_NAME = 100;
inline constexpr int ECCRDCR_IDC_OD = 101;
inline constexpr int ECCRDCR_IDC_OD2 = 102;
inline constexpr int ECCRDCR_IDC_WALL = 103;
inline constexpr int ECCRDCR_IDC_RUN = 104;
inline constexpr int ECCRDCR_IDC_SET = 105;
inline constexpr int ECCRDCR_IDC_ROLL = 106;
inline constexpr int ECCRDCR_IDC_BREAKS = 109;
inline constexpr int ECCRDCR_UNIT_LABEL_COUNT = 6;
extern const int ECCRDCR_UNIT_LABELS[ECCRDCR_UNIT_LABEL_COUNT];

// Slots of the module's own lines in the joint's path store (set and
// component as generated; the flat end curves always in the display set,
// component 0). 3D: the wall lines at slots 0 (first end) and 1 (second
// end), kind 0 outer, kind 1 inner; the ruling end points and normals.
inline constexpr int ECCRDCR_SLOT_FIRST_WALL = 0;
inline constexpr int ECCRDCR_SLOT_SECOND_WALL = 1;
inline constexpr int ECCRDCR_SLOT_FIRST_RULING = 2;
inline constexpr int ECCRDCR_SLOT_SECOND_RULING = 3;
inline constexpr int ECCRDCR_SLOT_NORMALS = 4;
// Template: the outline at slot 0, the flat end curves at slots 2 and 3.
inline constexpr int ECCRDCR_SLOT_OUTLINE = 0;
inline constexpr int ECCRDCR_SLOT_FLAT_FIRST = 2;
inline constexpr int ECCRDCR_SLOT_FLAT_SECOND = 3;

// The warning of a second end that passes in front of the first, and the
// marker that turns the 3D model's outer face red with it.
inline constexpr int ECCRDCR_WARNING_CODE = 0x10000;
inline constexpr const char* ECCRDCR_WARPING_TEXT =
    " Excessive warping: The second end should not pass in front of the first end.";

// The module's description for the shared module helpers.
const ModuleFrame& eccrdcr_frame();

// The reducer's parameters as its functions use them (joint units).
struct EccrdcrParams {
    float od = 0.0f;    // "MainOD", first end
    float od2 = 0.0f;   // "MainOD2", second end
    float wall = 0.0f;  // "MainThick", the sheet
    float run = 0.0f;   // "Run": z of the second end
    float set = 0.0f;   // "Set": y of the second end's centre
    float roll = 0.0f;  // "Roll": x of the second end's centre
    int breaks = 0;     // "NumberOfBreaks"; 0 rolled
    std::string units;  // "Units"
    // Mid-wall radii of the two ends.
    float r1() const { return od / 2.0f - wall / 2.0f; }
    float r2() const { return od2 / 2.0f - wall / 2.0f; }
};
// Reads them by name: the only place the module reads its parameters.
EccrdcrParams eccrdcr_read_params(JointWindow* joint);
// The joint's record of them, read again only after a parameter changed.
const EccrdcrParams& eccrdcr_params(JointWindow* joint);

// Rulings per half turn: the print resolution of the larger mid-wall
// diameter when rolled; from the brake count otherwise (at least 2, at most
// that resolution).
int eccrdcr_ruling_count(const EccrdcrParams& p);
// The mid-wall point at angle a of the first end (end 0) or the second
// (any other end): param = angle = a, radius the mid-wall radius.
int eccrdcr_endpoint(JointWindow* joint, CutPoint* out, float a, int end);
// The second end's angle paired with the first end's angle 0.
float eccrdcr_matched_angle(JointWindow* joint);
// The distance of p from the first end's centre (the origin) for end 0,
// else from the second end's centre (Roll, Set, Run).
float eccrdcr_enddistance(JointWindow* joint, const CutPoint* p, int end);
// In x and y: the farthest crossing, as a distance from p along the probe
// p .. p + 3 s dir, with the outline of a square of half side s about the
// origin whose corners are rounded to circles of radius s / 5; -1 when the
// probe crosses none of it (-2 when it runs along a side and crosses
// nothing else).
float eccrdcr_probe(const CutPoint* p, const CutPoint* dir, float s);
// The 3D stage: ruling end points, normals and wall lines of (set, component).
int eccrdcr_genpath3d(JointWindow* joint, int component, int set, int count);
// The flat stage: outline of (set, component), flat end curves of the display set.
int eccrdcr_genpath2d(JointWindow* joint, int component, int set);

void eccrdcr_initgui(JointWindow* joint, HWND dialog);
// 0, or ML_ERROR_ALL when a check fails; wParam VALIDATE_QUIET posts nothing.
int eccrdcr_validate(JointWindow* joint, WPARAM wParam);
void eccrdcr_report(JointWindow* joint, PrintLayout* layout, int component);
void eccrdcr_declare_print(JointWindow* joint, int set);
void eccrdcr_declare_render(JointWindow* joint);
// The plate folded back from its development into mesh 0, with its markers.
void eccrdcr_build3d(JointWindow* joint);
// The brake (or, rolled, construction) lines on a drawing of the template;
// dc null draws into the layout's DXF output.
void eccrdcr_draw_extras(PrintLayout* layout, HDC dc);

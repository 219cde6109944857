// The cone reducer: pipe 1, a cone and pipe 2 assembled into an eccentric or
// concentric reducer. Reducer frame: z along pipe 1's axis, y the direction
// of "Set", x the direction of "Roll"; pipe 2's axis is parallel to pipe 1's
// through ("Roll", "Set", "Run"), and the cone runs from pipe 1's end to
// pipe 2's, its axis tilted by "Thetar" and rolled about itself by
// "rotJN_SECangR" so that its seam meets the first joint plane where wanted.
// The joint keeps two hidden cone miter joints as its children (looked up in
// the open-joint list, never held), and makes all of its lines when it
// declares its print paths: its GenPath makes none.
#pragma once

#include <cmath>
#include <string>

#include "app/host/module_entry_declarations.h"
#include "geometry/cut_point.h"
#include "platform/wintypes.h"

class CutPath;
class ShapeParams;
class PrintLayout;
struct ModuleFrame;

DECLARE_MODULE_ENTRY_POINTS(conereducer);

// Dialog controls of "IDD_DLG_CONEREDUCER".
inline constexpr int CONEREDUCER_IDC_NAME = 100;
inline constexpr int CONEREDUCER_IDC_PIPE1OD = 101;
inline constexpr int CONEREDUCER_IDC_PIPE1THICK = 102;
inline constexpr int CONEREDUCER_IDC_CONETHICK = 103;
inline constexpr int CONEREDUCER_IDC_RUN = 104;
inline constexpr int CONEREDUCER_IDC_PIPE2OD = 105;
inline constexpr int CONEREDUCER_IDC_PIPE2THICK = 106;
inline constexpr int CONEREDUCER_IDC_ROLL = 107;
inline constexpr int CONEREDUCER_IDC_SET = 108;
inline constexpr int CONEREDUCER_IDC_BEVEL = 1027;
inline constexpr int CONEREDUCER_UNIT_LABEL_COUNT = 8;
extern const int CONEREDUCER_UNIT_LABELS[CONEREDUCER_UNIT_LABEL_COUNT];

// The class of the hidden children and their fixed internal names.
inline constexpr const char* CONEREDUCER_CHILD_CLASS = "conemiter";
inline constexpr const char* CONEREDUCER_CHILD_NAMES[2] = {"cr_child_A_7Q2ZK9W4X", "cr_child_B_7Q2ZK9W4X"};
// The error of a joint whose children are missing.
inline constexpr int CONEREDUCER_INIT_ERROR = 0xFFFF;
inline constexpr const char* CONEREDUCER_INIT_ERROR_TEXT = "Error initializing Cone Reducer";
// The layout's markers in the scene (no part shows this mesh).
inline constexpr int CONEREDUCER_MARKER_MESH = 9;

// The module's description for the shared module helpers.
const ModuleFrame& conereducer_frame();

// The reducer's parameters as its functions use them (joint units).
struct ConereducerParams {
    float pipe1OD = 0.0f, pipe1Thick = 0.0f;
    float coneThick = 0.0f;
    float run = 0.0f;
    float pipe2OD = 0.0f, pipe2Thick = 0.0f;
    float set = 0.0f, roll = 0.0f;
    float e0z = 0.0f, e0t = 0.0f;  // first end circle: z of its centre, extra tilt (radians)
    float theta = 0.0f;            // "Thetar" as stored (six digits)
    float rho = 0.0f;              // "rotJN_SECangR" as stored
    std::string units, bevel;
    float r1() const { return pipe1OD * 0.5f; }
    float r2() const { return pipe2OD * 0.5f; }
    // The whole offset, Set and Roll together, and the cone's tilt from
    // the pipes' axis that it gives over the Run (what "Thetar" stores).
    float offset() const { return std::sqrt(set * set + roll * roll); }
    float tilt() const { return std::atan(offset() / run); }
};
// Reads them by name: the only place the module reads its parameters.
ConereducerParams conereducer_read_params(JointWindow* joint);
// The joint's record of them, read again only after a parameter changed.
const ConereducerParams& conereducer_params(JointWindow* joint);

// The direction of the offset ("srangler"): the polar angle of (Set, Roll)
// from +y towards +x; pi/2 for a concentric reducer.
float conereducer_offset_angle(float set, float roll);
// The seam angle of a point: its polar angle about z from +y towards +x,
// moved within half a turn of its own x coordinate.
float conereducer_seam_angle(float x, float y);

// The joint planes worked out from the parameters: the ends of the cone's
// lower (a) and upper (b) outline lines in the plane x = 0, their crossings
// with pipe 1's wall lines, and the layout path (the lower crossing, the
// first plane's normal, a point of the second plane and its normal, both
// before placement). pipe2ID is pipe 2's bore as the module answers it.
struct ConereducerOutline {
    CutPoint P0a, P1a, P0b, P1b;
    CutPoint lower, upper;
    CutPoint path[4];
};
ConereducerOutline conereducer_outline(const ConereducerParams& p, float pipe2ID);
// The layout path's planes carried into the reducer frame: point and normal
// of the first joint plane, then of the second.
void conereducer_place_planes(const ConereducerParams& p, const CutPoint layout[4], CutPoint planes[4]);
// Whether every generator of the cone's inside surface meets the plane
// through q with normal n (reducer frame) on that surface itself, not on
// its continuation past its apex.
bool conereducer_inside_meets(const ConereducerParams& p, const CutPoint& q, const CutPoint& n);

// The first two joints of the open-joint list the reducer hosts (null when missing).
void conereducer_getchildren(JointWindow* joint, JointWindow** first, JointWindow** second);
// Makes the children that are missing; none when no conemiter record is registered.
void conereducer_make_children(JointWindow* joint);

// 0, or ML_ERROR_ALL when a check fails; wParam VALIDATE_QUIET posts nothing.
int conereducer_validate(JointWindow* joint, WPARAM wParam);
// The joint planes, the cone's surface and its roll.
void conereducer_layout(JointWindow* joint);
void conereducer_placesecondary(JointWindow* joint);
void conereducer_solveroll(JointWindow* joint);
// The same search on another joint's cone: the sweep angle at which other's
// Do3DPoint generator of the cone (component 1; cone's radius1, length and
// axial offset) meets the plane through the layout path's point 0 with its
// point 1 as normal at the seam angle -phi, by at most 10 secant steps;
// stored as the reducer's "rotJN_SECangR" once, at the end.
void conereducer_solveroll2(JointWindow* joint, JointWindow* other, const ShapeParams* cone);
// The lines, views and quadrants of a path set (all three components).
void conereducer_declare_print(JointWindow* joint, int set);
// Perpendicular cut: rebuilds one outline at each junction from the other.
void conereducer_junctions(JointWindow* joint, int set);
void conereducer_build3d(JointWindow* joint, WPARAM wParam);
void conereducer_initgui(JointWindow* joint, HWND dialog);
void conereducer_report(JointWindow* joint, PrintLayout* layout, int component);
// The cone template's straight seam edges, drawn on the template's page or
// into its DXF drawing (dc null).
void conereducer_draw_seam_edges(PrintLayout* layout, HDC dc);

// Turns x, y and z of p about the z axis (from +x towards +y) or the x axis
// (from +y towards +z) by t; the other fields stay.
void conereducer_rz(CutPoint* p, float t);
void conereducer_rx(CutPoint* p, float t);
// The plane path (point and normal of each joint plane), in the reducer frame.
CutPath& conereducer_layout_path(JointWindow* joint);
CutPath& conereducer_plane_path(JointWindow* joint);

// The reinforcing pad: a saddle of plate on a header pipe round the hole a
// branch pipe leaves through. The module cuts no pipes itself: it hosts a
// hidden joint of the branch module whose header is the pad (outside
// diameter HeaderOD + 2 MainThick, the branch ending on the header pipe's
// own surface), feeds it the pad's dimensions after every change, copies
// its header hole lines and builds the pad's outline round them. Component
// 0 is the pad's template as printed, component 1 ("-", no tab) the pad as
// it lies on the header. The module keeps no state of its own: its
// parameters are read into one record kept on the joint.
#pragma once

#include <string>

#include "app/host/module_entry_declarations.h"
#include "platform/wintypes.h"

class CutPath;
class PrintLayout;
struct CutPoint;
struct ModuleFrame;

DECLARE_MODULE_ENTRY_POINTS(repad);

// Dialog controls of "IDD_DLG_REPAD".
inline constexpr int REPAD_IDC_NAME = 100;
inline constexpr int REPAD_IDC_HEADER_OD = 102;
inline constexpr int REPAD_IDC_BRANCH_OD = 103;
inline constexpr int REPAD_IDC_THETA = 104;
inline constexpr int REPAD_IDC_OFFSET = 105;
inline constexpr int REPAD_IDC_WIDTH = 106;
inline constexpr int REPAD_IDC_LENGTH_A = 107;
inline constexpr int REPAD_IDC_LENGTH_B = 108;
inline constexpr int REPAD_IDC_SHAPE = 109;
inline constexpr int REPAD_IDC_RADIUS = 110;
inline constexpr int REPAD_IDC_MATERIAL = 111;
inline constexpr int REPAD_IDC_BEVEL = 112;
inline constexpr int REPAD_IDC_THICKNESS = 113;
inline constexpr int REPAD_IDC_RADIUS_LABEL = 114;
inline constexpr int REPAD_IDC_LENGTH_A_LABEL = 115;
inline constexpr int REPAD_IDC_LENGTH_B_LABEL = 116;
inline constexpr int REPAD_IDC_MATERIAL_TEXT = 117;
inline constexpr int REPAD_IDC_UNITS = 1024;  // no control has it
inline constexpr int REPAD_IDC_HEADER_OD_UNITS = 1204;
inline constexpr int REPAD_IDC_BRANCH_OD_UNITS = 1205;
inline constexpr int REPAD_IDC_OFFSET_UNITS = 1206;
inline constexpr int REPAD_IDC_THICKNESS_UNITS = 1207;
inline constexpr int REPAD_IDC_WIDTH_UNITS = 1208;
inline constexpr int REPAD_IDC_LENGTH_A_UNITS = 1227;
inline constexpr int REPAD_IDC_LENGTH_B_UNITS = 1228;
inline constexpr int REPAD_IDC_RADIUS_UNITS = 1229;

// The hidden joint: a joint of this module index, named this (made unique).
inline constexpr int REPAD_HIDDEN_MODULE_INDEX = 1;
inline constexpr const char* REPAD_HIDDEN_NAME = "$$$repad$$$982369231";
// The tag convexpath marks the points it moves with.
inline constexpr int REPAD_CONVEX_MARK = 9081200;

// The module's description for the shared module helpers.
const ModuleFrame& repad_frame();

// The pad's parameters as its functions use them.
struct RepadParams {
    float headerOD = 0.0f, branchOD = 0.0f, thick = 0.0f;  // "HeaderOD", "BranchOD", "MainThick"
    float thetaDegrees = 0.0f, theta = 0.0f;                // "Theta", and in radians
    float offset = 0.0f, width = 0.0f, lengthA = 0.0f, lengthB = 0.0f, radius = 0.0f;
    float ro = 0.0f, rm = 0.0f, rh = 0.0f;  // outside, mid-thickness and header radius
    std::string shape, material, bevel, units, otherJoint;
};
// Reads them by name: the only place the pad reads its parameters.
RepadParams repad_read_params(JointWindow* joint);
// The joint's record of them, read again only after a parameter changed.
const RepadParams& repad_params(JointWindow* joint);

// The hidden joint: the open joint "OtherJoint" names, taken only when the
// pad hosts it; null otherwise.
JointWindow* repad_hidden_joint(JointWindow* pad);
// Makes the hidden joint when the pad has none (nothing when it cannot be made).
void repad_make_hidden_joint(JointWindow* pad);
// Passes the pad's dimensions to its hidden joint and drops what it had computed.
void repad_feed_hidden_joint(JointWindow* pad);

void repad_initgui(JointWindow* joint, HWND dialog);
// Shows the length and radius rows the shape uses and explains the material.
void repad_showshape(JointWindow* joint, HWND dialog);
// 0, or ML_ERROR_ALL when a check fails; VALIDATE_QUIET posts nothing.
int repad_validate(JointWindow* joint, WPARAM wParam);
void repad_report(JointWindow* joint, PrintLayout* layout, int component);
void repad_declare_print(JointWindow* joint, int set);
void repad_declare_render(JointWindow* joint);
void repad_build3d(JointWindow* joint, WPARAM wParam);

int repad_genpath3d(JointWindow* joint, int component, int set, int count);
int repad_genpath2d(JointWindow* joint, int component, int set);

// Outline operations on closed template lines (the last point repeats the first).
// Appends the curve at distance dist outside in, its axial ends moved out to
// maxX + right and minX - left; nothing for fewer than three points.
void repad_offsetcurve(CutPath* out, const CutPath* in, float dist, float right, float left);
// Straightens the concave runs of the line in place.
void repad_convexpath(CutPath* path);
// Appends the n - 1 points strictly between from and to; nothing for n <= 1.
void repad_lineto(CutPath* path, const CutPoint& from, const CutPoint& to, int n);

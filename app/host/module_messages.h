// The message protocol between the host and the joint-type modules, and the
// messages the host's own joint windows handle. Every answer travels through
// LPARAM (WM_USER_USESJOINT alone answers through WPARAM); the sender presets
// it, so a module that ignores a message leaves the preset for the host.
#pragma once

#include "geometry/path_kinds.h"
#include "platform/wintypes.h"

// --- Messages to a module's Proc --------------------------------------------
inline constexpr UINT WM_USER_REFRESHDLG = 0x8001;          // show every parameter again
inline constexpr UINT WM_USER_INITDLL = 0x8002;             // once per joint start
inline constexpr UINT WM_USER_VALIDATE = 0x8003;            // wParam component & 0xFF; int* preset 0
inline constexpr UINT WM_USER_HASTEMPLATE = 0x8004;         // wParam component; int* preset 0
inline constexpr UINT WM_USER_SETUNITS = 0x8005;            // wParam 2022 inches, 2023 millimetres
inline constexpr UINT WM_USER_DECLAREPRINTPATHS = 0x8006;   // wParam component or 0xFFFF; lParam path set
inline constexpr UINT WM_USER_GET_PRINTLABELS = 0x8007;     // wParam component; lParam PrintLayout*
inline constexpr UINT WM_USER_GET_COMPONENTNAME = 0x8008;   // wParam component; 60-byte slot preset ""
inline constexpr UINT WM_USER_GET_PATHMODE = 0x8009;        // wParam component | end << 16; int* preset PM_NONE
inline constexpr UINT WM_USER_GET_ODPARAM = 0x800A;         // wParam component; text preset ""
inline constexpr UINT WM_USER_GET_WALLPARAM = 0x800B;       // wParam component; text preset ""
inline constexpr UINT WM_USER_GET_BITMAPID = 0x800C;        // wParam a BITMAPID_* request; int* preset 0
inline constexpr UINT WM_USER_GET_SCROLLMODE = 0x800D;      // text preset ""; first letter read
inline constexpr UINT WM_USER_GET_VIEWTABS = 0x800E;        // int* preset 0; VT_* bits
inline constexpr UINT WM_USER_GET_PARAM = 0x800F;           // wParam const char* name; text preset ""
inline constexpr UINT WM_USER_BUILD3D = 0x8010;
inline constexpr UINT WM_USER_DECLARERENDERPATHS = 0x8011;  // wParam 0xFFFF; lParam 1 (display set)
inline constexpr UINT WM_USER_JOINTRENAMED = 0x8012;        // wParam old name; lParam new name
inline constexpr UINT WM_USER_JOINTCHANGED = 0x8013;        // lParam the recomputed joint's name
inline constexpr UINT WM_USER_USESJOINT = 0x8014;           // wParam int* preset 0; lParam joint name
inline constexpr UINT WM_USER_GET_KEYWORD = 0x8015;         // wParam control id; text: display in, keyword out
inline constexpr UINT WM_USER_GET_DISPLAYTEXT = 0x8016;     // wParam control id; text: keyword in, display out
inline constexpr UINT WM_USER_CANEXPLODE = 0x8017;          // int* preset 0
inline constexpr UINT WM_USER_GET_COMPONENTTYPE = 0x8018;   // wParam component; int* preset 0
inline constexpr UINT WM_USER_PARAMSCHANGED = 0x8019;       // wParam delay; lParam refresh code
inline constexpr UINT WM_USER_JOINTDESTROY = 0x801A;
inline constexpr UINT WM_USER_JOINTCLOSING = 0x801B;        // wParam a copy of the closed joint's name
inline constexpr UINT WM_USER_GET_SHAPEPARAMS = 0x801C;     // wParam component; lParam ShapeParams*
inline constexpr UINT WM_USER_TIMER = 0x801F;               // wParam timer id; lParam the timer's lParam
inline constexpr UINT WM_USER_GET_EXPLODE = 0x8020;         // wParam scene part id; float* preset 0
inline constexpr UINT WM_USER_GET_ROTATION = 0x8021;        // wParam scene part id; float* preset 0
inline constexpr UINT WM_USER_GET_PRINTFLAGS = 0x8023;      // wParam layout part; int* preset 0; PL_* bits
inline constexpr UINT WM_USER_DRAWPRINTPAGE = 0x8024;       // wParam DC; lParam PrintLayout*
inline constexpr UINT WM_USER_DRAWPRINTTEMPLATE = 0x8025;   // wParam DC; lParam PrintLayout*
inline constexpr UINT WM_USER_PRINTSELF = 0x8026;           // wParam layout part; lParam PrintLayout*
inline constexpr UINT WM_USER_DRAWPRINTEXTRAS = 0x8029;     // wParam DC; lParam PrintLayout*

// The same number as WM_USER_GET_ODPARAM, towards the print progress dialog
// only (wParam page number, lParam page count).
inline constexpr UINT WM_USER_PRINTPROGRESS = 0x800A;

// The joint dialog procedure hands every message of this range to the module.
inline constexpr UINT WM_USER_MODULE_FIRST = 0x8000;
inline constexpr UINT WM_USER_MODULE_LAST = 0x802E;

// --- Messages to the host's joint windows -----------------------------------
inline constexpr UINT WM_USER_REFRESH = 0x8064;      // to the module dialog; wParam delay (0: 450 ms); lParam code
inline constexpr UINT WM_USER_RECREATEDLG = 0x8065;  // to the MDI child; lParam GetDlg number + 1
inline constexpr UINT WM_USER_NAMECHANGED = 0x8066;  // to the own module dialog; wParam old, lParam new name

// --- Arguments and answers ---------------------------------------------------
// WM_USER_VALIDATE: validate without adding messages (only between modules).
inline constexpr WPARAM VALIDATE_QUIET = 0x10000;

// Component argument meaning every component.
inline constexpr WPARAM ALL_COMPONENTS = 0xFFFF;

// Path kinds (WM_USER_GET_PATHMODE): PM_HOLECUT, PM_ENDCUT, PM_PLUGCUT, and
// the host's own PM_CUTLINE3D and PM_NONE, defined with the lines they name.

// View tabs (WM_USER_GET_VIEWTABS); 0 means no tab control.
inline constexpr int VT_PROMPT = 1;
inline constexpr int VT_TEMPLATES = 2;
inline constexpr int VT_3D = 4;

// Print flags (WM_USER_GET_PRINTFLAGS).
inline constexpr int PL_ALLPAGES = 0x01;
inline constexpr int PL_NOFOOTER = 0x02;
inline constexpr int PL_MODULEPAGE = 0x04;
inline constexpr int PL_MODULETEMPLATE = 0x08;
inline constexpr int PL_MODULEPRINT = 0x10;
inline constexpr int PL_MODULEEXTRAS = 0x20;

// Component types (WM_USER_GET_COMPONENTTYPE); anything else gives no shape.
inline constexpr int COMPONENT_PIPE = 1;
inline constexpr int COMPONENT_PLATE = 2;
inline constexpr int COMPONENT_CONE = 3;

// Bitmap requests (WM_USER_GET_BITMAPID).
inline constexpr WPARAM BITMAPID_ICON = 1;          // from the program's resources
inline constexpr WPARAM BITMAPID_THUMBNAIL = 2;     // answered by modules, never asked
inline constexpr WPARAM BITMAPID_PROMPT = 10;       // from the module's instance
inline constexpr WPARAM BITMAPID_PROMPT_LARGE = 11; // from the module's instance

// Refresh codes (lParam of WM_USER_REFRESH, passed on as WM_USER_PARAMSCHANGED).
inline constexpr LPARAM REFRESH_CHANGE = 0;        // Param::set, units commands, 3D view
inline constexpr LPARAM REFRESH_START = 5;         // joint start and modules
inline constexpr LPARAM REFRESH_USED_JOINT = 50;   // union module: a referred joint was recomputed

// Default delay of the recompute timer when WM_USER_REFRESH gives 0.
inline constexpr UINT REFRESH_DEFAULT_DELAY_MS = 450;

// Answer buffer sizes. The component-name slot and the parameter-name buffer
// are fixed by the protocol; every other text answer (scroll mode, parameter
// values, keywords, display texts) gets 260 bytes, terminated after the call.
inline constexpr int COMPONENT_NAME_SIZE = 60;
inline constexpr int PARAM_NAME_ANSWER_SIZE = 265;  // WM_USER_GET_ODPARAM, WM_USER_GET_WALLPARAM
inline constexpr int ANSWER_TEXT_SIZE = 260;
inline constexpr int CLOSING_NAME_MAX = 255;  // characters of the WM_USER_JOINTCLOSING copy

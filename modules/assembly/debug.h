// The automation joint: it computes nothing of its own but drives another
// open joint, its base joint (named by "Joint_0"), writing values into the
// base joint's visible real parameters over ranges on timers, one
// parameter at a time ("go") or all of them nested like the wheels of an
// odometer ("matrix"), and moving the 3D view of a copy of the base joint
// between two views ("move"). Its dialog has one row per driven parameter
// and is written at run time. No menu offers the module.
#pragma once

#include <string>
#include <vector>

#include "app/host/module_entry_declarations.h"
#include "platform/wintypes.h"

class JointWindow;
struct Param;

DECLARE_MODULE_ENTRY_POINTS(debug);

// --- Controls ------------------------------------------------------------------

inline constexpr int DEBUG_IDC_NAME = 1025;
inline constexpr int DEBUG_IDC_BASE = 6000;  // the base joint's list
inline constexpr int DEBUG_IDC_STEPS = 1102;
inline constexpr int DEBUG_IDC_MATRIX = 1107;
inline constexpr int DEBUG_IDC_STOP = 1106;  // "X"
inline constexpr int DEBUG_IDC_MOVE = 1103;
inline constexpr int DEBUG_IDC_RESET = 1251;  // "Rst"
// Row i: label (the driven parameter's name), start and end edits, "go".
inline constexpr int DEBUG_ID_LABEL = 13000;
inline constexpr int DEBUG_ID_START = 3000;
inline constexpr int DEBUG_ID_END = 4000;
inline constexpr int DEBUG_ID_GO = 5000;
inline constexpr int DEBUG_ID_POS = 14000;  // no control has these

// The most rows: past them the start edits' ids would run into the end
// edits'. A base joint with more visible real parameters drives only the
// first ones.
inline constexpr int DEBUG_MAX_ROWS = 1000;

// Timers on the automation joint's dialog.
inline constexpr UINT_PTR DEBUG_TIMER_STEP = 2;   // single-parameter run
inline constexpr UINT_PTR DEBUG_TIMER_RANGE = 3;  // range run
inline constexpr UINT_PTR DEBUG_TIMER_VIEW = 4;   // view animation
inline constexpr UINT DEBUG_STEP_MS = 200;
inline constexpr UINT DEBUG_VIEW_MS = 50;

// The view animation's fraction, from 0 to 1: one for the whole program,
// shared by every automation joint.
extern float viewFraction;

// --- The parameter record ----------------------------------------------------

struct DebugRow {
    float start = 0.0f;  // "RangeStart_i"
    float end = 0.0f;    // "RangeEnd_i"
    float pos = 0.0f;    // "RangePos_i"
};

struct DebugParams {
    std::string base;      // "Joint_0": the base joint's name, "" none
    int jointCount = 0;    // "JointCount", the number of rows
    int step = 0;          // "Step"
    int stepMax = 0;       // "StepMax"
    int whichParam = 0;    // "WhichParamActive"
    std::vector<DebugRow> rows;  // rows 0 .. min(JointCount, DEBUG_MAX_ROWS) - 1
};
// Reads them by name: the only place the module reads its own parameters.
DebugParams debug_read_params(JointWindow* joint);
// The joint's record of them, read again only after a parameter changed.
const DebugParams& debug_params(JointWindow* joint);

// The base joint of the automation joint: the open joint of that name, or null.
JointWindow* debug_base(JointWindow* joint);
// Whether a parameter is one a row drives: visible and real.
bool debug_drives(const Param* p);

// --- Dialog ----------------------------------------------------------------------

// Fills the whole dialog: the base joint list (a single candidate becomes the
// base joint), the row records of the base joint's parameters (the dialog
// re-created when there are more rows than before), then debug_filldialog.
void debug_initgui(JointWindow* joint, HWND dialog);
// Shows the values, then labels each row with its parameter's name and sets
// its start and end to that parameter's current value.
void debug_filldialog(JointWindow* joint, JointWindow* base, HWND dialog);
// The name of the parameter row i drives, as its label reads.
std::string debug_row_label(HWND dialog, int row);

// --- Runs ----------------------------------------------------------------------------

// A step count below 1 starts none of them.
void debug_startstep(JointWindow* joint, const char* baseName, const char* paramName, int row, float start,
                     float end, int steps);
void debug_steptick(JointWindow* joint);
void debug_startrange(JointWindow* joint, const char* baseName, int steps);
void debug_rangetick(JointWindow* joint);
// One step of the range run at row i, carried into later rows at its end.
int debug_rangestep(HWND dialog, JointWindow* joint, int row);
void debug_watchjoint(JointWindow* joint, const char* baseName);
void debug_viewtick(JointWindow* joint);
// "Rst": the second copy takes the base joint's view again.
void debug_resetview(JointWindow* joint);

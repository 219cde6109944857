// The automation joint's three timed runs: one parameter from its start to
// its end (timer 2), every row nested like the wheels of an odometer (timer
// 3), and the view of the base joint's second copy moved towards the first
// copy's (timer 4). Every write into the base joint goes through its
// parameter setters and ends in a request to recompute.
#include "modules/assembly/debug.h"

#include <cmath>
#include <string>

#include "app/common/frame_windows.h"
#include "app/host/module_messages.h"
#include "app/joint/joint_window.h"
#include "app/joint/open_joints.h"
#include "platform/win.h"

float viewFraction = 0.0f;

namespace {

// The base joint recomputes 1 ms after the request.
inline constexpr WPARAM RECOMPUTE_SOON = 1;
// A range step that comes this close to its end (relative to the range)
// writes the end itself: the text round-trip of the positions would
// otherwise stop just short of it and step past it next.
inline constexpr float END_TOLERANCE = 1e-5f;

std::string indexed(const char* prefix, int i)
{
    return prefix + std::to_string(i);
}

// Writes a value into the base joint's parameter of that name (when it has
// one) without a notification of its own, and shows it there.
void writeBase(JointWindow* base, const std::string& name, float value, int flags)
{
    Param* p = base->param(name.c_str());
    if (!p)
        return;
    base->paramF(name.c_str(), value, flags);
    p->show();
}

void requestRecompute(JointWindow* base)
{
    if (base->hwndDialog)
        SendMessage(base->hwndDialog, WM_USER_REFRESH, RECOMPUTE_SOON, REFRESH_CHANGE);
}

// The first row from `from` on whose start differs from its end; -1 none.
int nextVaryingRow(const DebugParams& p, int from)
{
    for (int i = from; i < static_cast<int>(p.rows.size()); ++i)
        if (p.rows[static_cast<size_t>(i)].start != p.rows[static_cast<size_t>(i)].end)
            return i;
    return -1;
}

int interpolate(int from, int to, float t)
{
    // Carried in double: a zoom from 500 towards 0 at the single-precision
    // fraction 0.1 gives 449, just below 450.
    const int value = static_cast<int>(from + static_cast<double>(t) * (to - from));
    return value < 0 ? 0 : value;
}

float interpolate(float from, float to, float t)
{
    return from + t * (to - from);
}

JointWindow* copyOf(JointWindow* base, const char* suffix)
{
    const std::string name = std::string(base->getS("JointName")) + suffix;
    return find_joint_byname(name.c_str());
}

void showView(JointWindow* copy)
{
    const ViewState& v = copy->views[VIEW_RECORD_3D];
    if (copy->hwndZoom)
        SendMessage(copy->hwndZoom, TBM_SETPOS, TRUE, v.zoom);
    if (copy->hwndExplode)
        SendMessage(copy->hwndExplode, TBM_SETPOS, TRUE, v.explode);
    if (copy->hwndGraphics)
        InvalidateRect(copy->hwndGraphics, nullptr, FALSE);
}

}  // namespace

// --- Single-parameter run ---------------------------------------------------------

void debug_startstep(JointWindow* joint, const char* baseName, const char* paramName, int row, float start, float,
                     int steps)
{
    if (steps < 1)
        return;  // no run divides by a step count of 0 or below
    JointWindow* base = find_joint_byname(baseName);
    joint->paramF("Step", 0.0f, 0);
    joint->paramI("StepMax", steps, 0);
    joint->paramI("WhichParamActive", row, 0);
    if (!base)
        return;
    writeBase(base, paramName, start, 0);
    requestRecompute(base);
    SetTimer(joint->hwndDialog, DEBUG_TIMER_STEP, DEBUG_STEP_MS, nullptr);
}

void debug_steptick(JointWindow* joint)
{
    const DebugParams& p = debug_params(joint);
    const int step = p.step, max = p.stepMax, w = p.whichParam;
    const float s = joint->getF(indexed("RangeStart_", w).c_str());
    const float e = joint->getF(indexed("RangeEnd_", w).c_str());
    if (max < 1 || step > max) {
        KillTimer(joint->hwndDialog, DEBUG_TIMER_STEP);
        return;
    }
    joint->paramI("Step", step + 1, 0);
    JointWindow* base = find_joint_byname(joint->getS("Joint_0"));
    if (!base)
        return;
    const float v = s + (e - s) * (static_cast<float>(step) / static_cast<float>(max));
    writeBase(base, debug_row_label(joint->hwndDialog, w), v, PARAM_SET_QUIET);
    requestRecompute(base);
    if (statusBar) {
        const std::string text = "step:" + std::to_string(step);
        SendMessage(statusBar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

// --- Range run ------------------------------------------------------------------------

void debug_startrange(JointWindow* joint, const char* baseName, int steps)
{
    if (steps < 1)
        return;
    JointWindow* base = find_joint_byname(baseName);
    joint->paramF("Step", 0.0f, 0);
    joint->paramI("StepMax", steps, 0);
    joint->paramI("WhichParamActive", 0, 0);
    const int rows = static_cast<int>(debug_params(joint).rows.size());
    for (int n = 0; n < rows; ++n) {
        const std::string start = joint->getS(indexed("RangeStart_", n).c_str());
        joint->paramS(indexed("RangePos_", n).c_str(), start.c_str(), 0);
    }
    if (base)
        SetTimer(joint->hwndDialog, DEBUG_TIMER_RANGE, DEBUG_STEP_MS, nullptr);
}

void debug_rangetick(JointWindow* joint)
{
    const DebugParams& p = debug_params(joint);
    if (p.stepMax < 1) {
        KillTimer(joint->hwndDialog, DEBUG_TIMER_RANGE);
        return;
    }
    const int row = nextVaryingRow(p, 0);
    if (row >= 0)
        debug_rangestep(joint->hwndDialog, joint, row);
}

int debug_rangestep(HWND dialog, JointWindow* joint, int row)
{
    const DebugParams& p = debug_params(joint);
    if (row < 0 || row >= static_cast<int>(p.rows.size()) || p.stepMax < 1)
        return 0;
    const int steps = p.stepMax;
    const DebugRow r = p.rows[static_cast<size_t>(row)];
    JointWindow* base = debug_base(joint);
    if (!base)
        return 0;
    const std::string name = debug_row_label(dialog, row);
    const std::string pos = indexed("RangePos_", row);
    const float s = r.start, e = r.end;
    if ((s < e && r.pos < e) || (s > e && r.pos > e)) {
        float next = r.pos + (e - s) * (1.0f / static_cast<float>(steps));
        const float near = END_TOLERANCE * std::fabs(e - s);
        if ((s < e && next >= e - near) || (s > e && next <= e + near))
            next = e;
        joint->paramF(pos.c_str(), next, 0);
        writeBase(base, name, next, PARAM_SET_QUIET);
    } else {
        joint->paramF(pos.c_str(), s, 0);
        writeBase(base, name, s, PARAM_SET_QUIET);
        const int carry = nextVaryingRow(debug_params(joint), row + 1);
        if (carry >= 0)
            debug_rangestep(dialog, joint, carry);
    }
    requestRecompute(base);
    return 0;
}

// --- View animation ----------------------------------------------------------------

void debug_watchjoint(JointWindow* joint, const char* baseName)
{
    if (debug_params(joint).stepMax < 1)
        return;  // the fraction would never pass 1
    if (find_joint_byname(baseName))
        SetTimer(joint->hwndDialog, DEBUG_TIMER_VIEW, DEBUG_VIEW_MS, nullptr);
    viewFraction = 0.0f;
}

void debug_viewtick(JointWindow* joint)
{
    const int steps = debug_params(joint).stepMax;
    if (steps < 1) {
        KillTimer(joint->hwndDialog, DEBUG_TIMER_VIEW);
        return;
    }
    JointWindow* base = debug_base(joint);
    JointWindow* first = base ? copyOf(base, " [1]") : nullptr;
    JointWindow* second = base ? copyOf(base, " [2]") : nullptr;
    // The fraction moves on also when a joint is missing, so the run ends.
    viewFraction = viewFraction + 1.0f / static_cast<float>(steps);
    const float t = viewFraction;
    if (!(t <= 1.0f)) {
        KillTimer(joint->hwndDialog, DEBUG_TIMER_VIEW);
        return;
    }
    if (!base || !first || !second)
        return;
    const ViewState& from = base->views[VIEW_RECORD_3D];
    const ViewState& to = first->views[VIEW_RECORD_3D];
    ViewState& v = second->views[VIEW_RECORD_3D];
    v.zoom = interpolate(from.zoom, to.zoom, t);
    v.explode = interpolate(from.explode, to.explode, t);
    v.rotX = interpolate(from.rotX, to.rotX, t);
    v.rotY = interpolate(from.rotY, to.rotY, t);
    v.rotZ = interpolate(from.rotZ, to.rotZ, t);
    showView(second);
}

void debug_resetview(JointWindow* joint)
{
    KillTimer(joint->hwndDialog, DEBUG_TIMER_VIEW);
    viewFraction = 0.0f;
    JointWindow* base = debug_base(joint);
    JointWindow* second = base ? copyOf(base, " [2]") : nullptr;
    if (!second)
        return;
    const ViewState& from = base->views[VIEW_RECORD_3D];
    ViewState& v = second->views[VIEW_RECORD_3D];
    v.zoom = from.zoom;
    v.explode = from.explode;
    v.rotX = from.rotX;
    v.rotY = from.rotY;
    v.rotZ = from.rotZ;
    showView(second);
}

// The automation module's procedure: the answers that make it a joint
// without components, templates or preview tabs, the base joint followed
// through renames and closings, the timers and the dialog's commands. Its
// point and path entry points do nothing.
#include "modules/assembly/debug.h"

#include <cstring>
#include <string>

#include "app/host/module_messages.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "geometry/shape_params.h"
#include "modules/kit/kit_dynamic_dialog.h"
#include "modules/kit/module_kit.h"
#include "platform/win.h"

namespace {

inline constexpr int SELF_CLICK = 14444;  // a click a module makes itself
inline constexpr int ICON_ID = 403, THUMBNAIL_ID = 105, PICTURE_ID = 104;

bool clicked(int code)
{
    return code == BN_CLICKED || code == SELF_CLICK;
}

// A name without a record is ignored, so a control id in a row's range does no harm when that row
// was never made.
void notifyParam(JointWindow* joint, const std::string& name, int code)
{
    if (Param* p = joint->param(name.c_str()))
        p->onNotify(code);
}

int bitmapId(WPARAM which)
{
    switch (which) {
    case BITMAPID_ICON: return ICON_ID;
    case BITMAPID_THUMBNAIL: return THUMBNAIL_ID;
    case BITMAPID_PROMPT: return PICTURE_ID;
    default: return 0;
    }
}

// The comparison is exact, case included, and a null name matches nothing.
bool namesBase(JointWindow* joint, const char* name)
{
    return name && std::strcmp(joint->getS("Joint_0"), name) == 0;
}

// The driven parameter is known only by the text of the row's label, so the row must have been
// labelled by debug_filldialog before this runs. debug_steptick reads both ends from the records
// again, so a range changed during the run counts from the next tick.
void go(JointWindow* joint, HWND dialog, int row)
{
    const std::string name = debug_row_label(dialog, row);
    const int steps = joint->getI("StepMax");
    const std::string index = std::to_string(row);
    const float end = joint->getF(("RangeEnd_" + index).c_str());
    const float start = joint->getF(("RangeStart_" + index).c_str());
    const std::string base = joint->getS("Joint_0");
    debug_startstep(joint, base.c_str(), name.c_str(), row, start, end, steps);
}

void command(JointWindow* joint, HWND dialog, WPARAM wParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    const std::string base = joint->getS("Joint_0");
    switch (id) {
    case DEBUG_IDC_NAME:
        notifyParam(joint, "JointName", code);
        return;
    case DEBUG_IDC_BASE:
        if (code == CBN_SELCHANGE) {
            kit_recreate_dialog(joint, joint->getI("JointCount"), false);
            if (Param* p = joint->param("Joint_0"))
                p->takeSelection();
            // The handle is taken from the joint after the re-creation, not from the dialog
            // argument, which was passed in before it.
            debug_initgui(joint, joint->hwndDialog);
        }
        return;
    case DEBUG_IDC_STEPS:
        notifyParam(joint, "StepMax", code);
        return;
    case DEBUG_IDC_MATRIX:
        if (clicked(code))
            debug_startrange(joint, base.c_str(), joint->getI("StepMax"));
        return;
    // Acts on whatever notification code the control sends. The reached values stay in the
    // RangePos_ records, but a new matrix run does not resume from them: debug_startrange sets
    // each position back to its start.
    case DEBUG_IDC_STOP:
        KillTimer(joint->hwndDialog, DEBUG_TIMER_RANGE);
        return;
    case DEBUG_IDC_MOVE:
        if (clicked(code))
            debug_watchjoint(joint, base.c_str());
        return;
    case DEBUG_IDC_RESET:
        if (clicked(code))
            debug_resetview(joint);
        return;
    default:
        break;
    }
    // Each kind of row control has a block of 1000 ids, and the row is the distance from the
    // block's first id: 4012 is the end edit of row 12, and 5003 the "go" button of row 3. The
    // fixed controls have already returned from the switch above.
    if (id >= DEBUG_ID_GO && id < DEBUG_ID_GO + DEBUG_MAX_ROWS) {
        if (clicked(code))
            go(joint, dialog, id - DEBUG_ID_GO);
    } else if (id >= DEBUG_ID_START && id < DEBUG_ID_START + DEBUG_MAX_ROWS) {
        notifyParam(joint, "RangeStart_" + std::to_string(id - DEBUG_ID_START), code);
    } else if (id >= DEBUG_ID_END && id < DEBUG_ID_END + DEBUG_MAX_ROWS) {
        notifyParam(joint, "RangeEnd_" + std::to_string(id - DEBUG_ID_END), code);
    }
}

// Every component gets the base joint's shape 0, whichever component is asked for. Type 0 is set
// first so that it stands when there is no base joint or it has no such shape.
void fillShape(JointWindow* joint, WPARAM component, ShapeParams* shape)
{
    if (!shape)
        return;
    shape->setType(0);
    if (JointWindow* base = debug_base(joint)) {
        if (const ShapeParams* source = base->shape(0))
            shape->scaleFrom(source, 1.0f);
    }
    // Set after the copy, so that the shape names this joint and the requested component whatever
    // the copy brought along.
    shape->joint = joint;
    shape->component = static_cast<int>(component);
}

// The ids are those the run starters pass to SetTimer. Each tick function kills its own timer when
// its step count is below 1.
void timer(JointWindow* joint, WPARAM id)
{
    switch (id) {
    case DEBUG_TIMER_STEP: debug_steptick(joint); break;
    case DEBUG_TIMER_RANGE: debug_rangetick(joint); break;
    case DEBUG_TIMER_VIEW: debug_viewtick(joint); break;
    default: break;
    }
}

}  // namespace

// The return value is 0 for every message, handled or not. Answers travel through the pointers in
// lParam, or in wParam for WM_USER_USESJOINT, so a caller must look there and not at the result.
INT_PTR debug_proc(JointWindow* joint, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!joint)
        return 0;
    switch (message) {
    case WM_USER_REFRESHDLG:
        debug_initgui(joint, dialog);
        break;
    case WM_SETFOCUS:
        debug_initgui(joint, joint->hwndDialog);
        break;
    case WM_USER_INITDLL:
        kit_recreate_dialog(joint, joint->getI("JointCount"), true);
        joint->invalidate(PS_PRINT, CV_ALL, -1);
        joint->invalidate(PS_DISP, CV_ALL, -1);
        break;
    case WM_USER_HASTEMPLATE:
    case WM_USER_CANEXPLODE:
        kit_answer_int(lParam, 0);
        break;
    // Both kinds of path are marked valid without any work, since debug_genpath builds none.
    case WM_USER_DECLAREPRINTPATHS:
        joint->markvalid(static_cast<int>(lParam), CV_PRINTPATHS, 0);
        joint->markvalid(static_cast<int>(lParam), CV_RENDERPATHS, 0);
        break;
    case WM_USER_GET_COMPONENTNAME:
        kit_answer_text(lParam, "", COMPONENT_NAME_SIZE);
        break;
    case WM_USER_GET_PATHMODE:
        kit_answer_int(lParam, PM_NONE);
        break;
    case WM_USER_GET_ODPARAM:
    case WM_USER_GET_WALLPARAM:
        kit_answer_text(lParam, "", PARAM_NAME_ANSWER_SIZE);
        break;
    case WM_USER_GET_BITMAPID:
        kit_answer_int(lParam, bitmapId(wParam));
        break;
    case WM_USER_GET_SCROLLMODE:
        kit_answer_text(lParam, " ", ANSWER_TEXT_SIZE);
        break;
    case WM_USER_GET_VIEWTABS:
        kit_answer_int(lParam, 0);
        break;
    // The 0 is written first and stands when there is no base joint. Otherwise the type of the
    // base joint's component 0 replaces it, whichever component was asked about.
    case WM_USER_GET_COMPONENTTYPE:
        kit_answer_int(lParam, 0);
        if (JointWindow* base = debug_base(joint))
            kit_answer_int(lParam, base->componentType(0));
        break;
    case WM_USER_GET_SHAPEPARAMS:
        fillShape(joint, wParam, reinterpret_cast<ShapeParams*>(lParam));
        break;
    // Here wParam carries the address of the answer and lParam the joint name. The flag is only
    // ever set to 1, so without a match the caller's value stays.
    case WM_USER_USESJOINT:
        if (wParam && namesBase(joint, reinterpret_cast<const char*>(lParam)))
            *reinterpret_cast<int*>(wParam) = 1;
        break;
    // wParam is the old name and lParam the new one, with null taken as an empty name. Since the
    // base joint is found by name alone, skipping this update would lose it after a rename.
    case WM_USER_JOINTRENAMED:
        if (namesBase(joint, reinterpret_cast<const char*>(wParam))) {
            const std::string renamed = lParam ? reinterpret_cast<const char*>(lParam) : "";
            joint->paramS("Joint_0", renamed.c_str(), 0);
            kit_recreate_dialog(joint, joint->getI("JointCount"), false);
        }
        break;
    // The dialog is re-created when any joint closes, not just the base joint. The base name is
    // cleared first, so debug_base already gives null by then: later range ticks write nothing,
    // and a view run only counts its fraction up to its end.
    case WM_USER_JOINTCLOSING:
        if (namesBase(joint, reinterpret_cast<const char*>(wParam)))
            joint->paramS("Joint_0", "", 0);
        kit_recreate_dialog(joint, joint->getI("JointCount"), true);
        if (joint->hwndDialog)
            SendMessage(joint->hwndDialog, WM_USER_REFRESH, 0, REFRESH_START);
        break;
    case WM_USER_TIMER:
        timer(joint, wParam);
        break;
    case WM_COMMAND:
        command(joint, dialog, wParam);
        break;
    default:
        break;
    }
    return 0;
}

// The point passed in is left as it was.
int debug_dopoint(JointWindow*, CutPoint*, float, float, float, int, int, unsigned)
{
    return 0;
}

int debug_do3dpoint(JointWindow*, CutPoint*, int, float, float, float)
{
    return 0;
}

// Nothing is written to the output point, so a caller can't rely on it holding a mapped position.
int debug_mappoint(JointWindow*, const CutPoint*, CutPoint*, int)
{
    return 0;
}

// No component has a path to build, in line with the PM_NONE answer to WM_USER_GET_PATHMODE.
int debug_genpath(JointWindow*, int, int, int, int)
{
    return 0;
}

// As in debug_mappoint, the output point is not written.
int debug_mapto3d(JointWindow*, CutPoint*, const CutPoint*, int, float, float, unsigned)
{
    return 0;
}

// The segmented turn's dialog procedure and host message handler: it answers
// validation, report, the path declarations and the 3D build itself, keeps
// the turn's four computed texts up to date, gives the same pipe answers for
// every component number, and leaves everything else to the module frame.
#include "modules/pipe/segturn.h"

#include <cmath>
#include <iterator>
#include <sstream>
#include <string>

#include "app/host/module_messages.h"
#include "app/joint/joint_window.h"
#include "modules/kit/kit_dialog_steps.h"
#include "modules/kit/module_kit.h"
#include "platform/win.h"

namespace {

// The computed texts' numbers: general notation, 5 significant digits.
std::string number5(float value)
{
    std::ostringstream out;
    out.precision(5);
    out << value;
    return out.str();
}

void setText(HWND dialog, int id, const std::string& text)
{
    SendMessageA(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void show(HWND dialog, const int* ids, int count, bool shown)
{
    for (int i = 0; i < count; ++i)
        ShowWindow(GetDlgItem(dialog, ids[i]), shown ? SW_SHOW : SW_HIDE);
}

const int helixRow[] = {SEGTURN_IDC_RISE, SEGTURN_IDC_RISE_LABEL, SEGTURN_IDC_RISE_UNITS};
const int turnRows[] = {SEGTURN_IDC_LEN_MAX,         SEGTURN_IDC_LEN_CENTRE,   SEGTURN_IDC_LEN_MIN,
                        SEGTURN_IDC_LEN_MAX_LABEL,   SEGTURN_IDC_LEN_CENTRE_LABEL, SEGTURN_IDC_LEN_MIN_LABEL,
                        SEGTURN_IDC_MITER,           SEGTURN_IDC_MITER_LABEL};

}  // namespace

void segturn_showsegments(JointWindow* joint, HWND dialog)
{
    const SegturnParams& p = segturn_params(joint);
    const int written[] = {SEGTURN_IDC_MITER, SEGTURN_IDC_LEN_MIN, SEGTURN_IDC_LEN_CENTRE, SEGTURN_IDC_LEN_MAX};
    if (p.segments <= 0) {
        // No joints: nothing to work out (validation says why).
        for (int id : written)
            setText(dialog, id, "");
        return;
    }
    const SegturnShape s = segturn_shape(p);
    const float n = static_cast<float>(p.segments);
    const float t = std::tan(s.theta / n * 0.5f);
    const std::string units = " " + p.units;
    setText(dialog, SEGTURN_IDC_MITER, number5(p.angleDegrees / n * 0.5f) + " deg");
    setText(dialog, SEGTURN_IDC_LEN_MIN, number5(t * (p.radius - p.od * 0.5f) * 2.0f) + units);
    setText(dialog, SEGTURN_IDC_LEN_CENTRE, number5(s.length) + units);
    setText(dialog, SEGTURN_IDC_LEN_MAX, number5(t * (p.radius + p.od * 0.5f) * 2.0f) + units);
}

void segturn_initgui(JointWindow* joint, HWND dialog)
{
    const bool helix = segturn_params(joint).helix;
    kit_initgui(joint, dialog, segturn_frame(helix));
    // The rise row and the computed rows share their place in the dialog.
    show(dialog, helixRow, static_cast<int>(std::size(helixRow)), helix);
    show(dialog, turnRows, static_cast<int>(std::size(turnRows)), !helix);
    if (!helix)
        segturn_showsegments(joint, dialog);
}

INT_PTR segturn_proc(JointWindow* joint, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const ModuleFrame& frame = segturn_frame(segturn_params(joint).helix);
    // The same pipe for every component number.
    if (kit_answer_one_pipe(joint, dialog, message, wParam, lParam, frame))
        return 0;
    switch (message) {
    case WM_USER_REFRESHDLG:
        segturn_initgui(joint, dialog);
        return 0;
    case WM_USER_PARAMSCHANGED:
        segturn_showsegments(joint, dialog);
        return 0;
    case WM_USER_SETUNITS:
        if (kit_convert_units(joint, frame, wParam))
            segturn_initgui(joint, dialog);
        return 0;
    case WM_USER_VALIDATE:
        if (lParam)
            *reinterpret_cast<int*>(lParam) = segturn_validate(joint, wParam);
        return 0;
    case WM_USER_GET_PRINTLABELS:
        if (lParam)
            segturn_report(joint, reinterpret_cast<PrintLayout*>(lParam), static_cast<int>(wParam & 0xFFFF));
        return 0;
    case WM_USER_DECLAREPRINTPATHS:
        segturn_declare_print(joint, static_cast<int>(lParam));
        return 0;
    case WM_USER_DECLARERENDERPATHS:
        segturn_declare_render(joint);
        return 0;
    case WM_USER_BUILD3D:
        segturn_build3d(joint, wParam);
        return 0;
    case WM_USER_GET_COMPONENTTYPE:
        kit_answer_int(lParam, COMPONENT_PIPE);
        return 0;
    default:
        return kit_proc(joint, dialog, message, wParam, lParam, frame);
    }
}

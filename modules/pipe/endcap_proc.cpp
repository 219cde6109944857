// The end cap's dialog procedure and host message handler: the end cap
// answers validation, report and 3D build itself, names the cap's diameter
// for every component past the pipe, gives its shapes a fixed extent, and
// leaves everything else to the shared module frame.
#include "modules/pipe/endcap.h"

#include "app/host/module_messages.h"
#include "geometry/shape_params.h"
#include "modules/kit/module_kit.h"

void endcap_initgui(JointWindow* joint, HWND dialog)
{
    kit_initgui(joint, dialog, endcap_frame());
}

INT_PTR endcap_proc(JointWindow* joint, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool pipe = (wParam & 0xFFFF) == ENDCAP_PIPE;
    switch (message) {
    case WM_USER_REFRESHDLG:
        endcap_initgui(joint, dialog);
        return 0;
    case WM_USER_VALIDATE:
        if (lParam)
            *reinterpret_cast<int*>(lParam) = endcap_validate(joint, wParam);
        return 0;
    case WM_USER_GET_PRINTLABELS:
        if (lParam)
            endcap_report(joint, reinterpret_cast<PrintLayout*>(lParam), static_cast<int>(wParam & 0xFFFF));
        return 0;
    case WM_USER_BUILD3D:
        endcap_build3d(joint, wParam);
        return 0;
    case WM_USER_GET_ODPARAM:
        kit_answer_text(lParam, pipe ? "MainOD" : "CapOD", PARAM_NAME_ANSWER_SIZE);
        return 0;
    case WM_USER_GET_WALLPARAM:
        kit_answer_text(lParam, pipe ? "MainID" : "CapID", PARAM_NAME_ANSWER_SIZE);
        return 0;
    case WM_USER_GET_SHAPEPARAMS:
        kit_proc(joint, dialog, message, wParam, lParam, endcap_frame());
        kit_plain_cylinder(reinterpret_cast<ShapeParams*>(lParam));  // for every component number
        return 0;
    default:
        return kit_proc(joint, dialog, message, wParam, lParam, endcap_frame());
    }
}

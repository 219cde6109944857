// The end cap's dialog procedure and host message handler: the end cap
// answers validation, report and 3D build itself, names the cap's diameter
// for every component past the pipe, gives its shapes a fixed extent, and
// leaves everything else to the shared module frame.
#include "modules/pipe/endcap.h"

#include "app/common/text_utils.h"
#include "app/host/module_messages.h"
#include "geometry/shape_params.h"
#include "modules/pipe/module_kit.h"

namespace {

void answerName(LPARAM lParam, const char* name)
{
    if (lParam)
        copy_field(reinterpret_cast<char*>(lParam), PARAM_NAME_ANSWER_SIZE, name);
}

}  // namespace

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
        answerName(lParam, pipe ? "MainOD" : "CapOD");
        return 0;
    case WM_USER_GET_WALLPARAM:
        answerName(lParam, pipe ? "MainID" : "CapID");
        return 0;
    case WM_USER_GET_SHAPEPARAMS:
        kit_proc(joint, dialog, message, wParam, lParam, endcap_frame());
        if (auto* shape = reinterpret_cast<ShapeParams*>(lParam)) {
            // A plain cylinder of no set length, for every component number.
            shape->radiusMin = shape->radius1;
            shape->radiusMax = shape->radius1;
            shape->length = 0.0f;
            shape->axialOffset = 0.0f;
        }
        return 0;
    default:
        return kit_proc(joint, dialog, message, wParam, lParam, endcap_frame());
    }
}

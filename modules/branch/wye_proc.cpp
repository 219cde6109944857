// The wye's dialog procedure and host message handler: the wye answers
// validation, report and 3D build itself, and the questions whose answers
// differ from the shared module frame's; everything else is the frame's.
#include "modules/branch/wye.h"

#include <cstring>

#include "app/common/text_utils.h"
#include "app/host/module_messages.h"
#include "app/joint/joint_window.h"
#include "geometry/shape_params.h"
#include "modules/kit/module_kit.h"

namespace {

int componentOf(WPARAM wParam)
{
    return static_cast<int>(wParam & 0xFFFF);
}

// WM_USER_GET_ODPARAM and WM_USER_GET_WALLPARAM: a component the class does
// not have gets the empty text; the frame answers the others.
bool sizeParamOutside(const ModuleFrame& frame, WPARAM wParam, LPARAM lParam)
{
    if (componentOf(wParam) < frame.componentCount)
        return false;
    kit_answer_text(lParam, "", PARAM_NAME_ANSWER_SIZE);
    return true;
}

// WM_USER_GET_PARAM: "MainID" and "zero"; nothing is written for any other name.
void computedParam(JointWindow* joint, const ModuleFrame& frame, WPARAM wParam, LPARAM lParam)
{
    char answer[ANSWER_TEXT_SIZE];
    if (lParam && kit_computed_param(joint, frame, reinterpret_cast<const char*>(wParam), answer))
        copy_field(reinterpret_cast<char*>(lParam), ANSWER_TEXT_SIZE, answer);
}

int componentType(WyeClass cls, WPARAM wParam)
{
    const int c = componentOf(wParam);
    if (c == 0 || c == 1)
        return COMPONENT_PIPE;
    return cls == WyeClass::Plate && (c == WYE_PLATE_BRANCH_SIDE || c == WYE_PLATE_TRUNK_SIDE) ? COMPONENT_PLATE : 0;
}

bool knownClass(WyeClass cls)
{
    return cls != WyeClass::Other;
}

}  // namespace

void wye_initgui(JointWindow* joint, HWND dialog)
{
    kit_initgui(joint, dialog, wye_frame(wye_class_of(joint->moduleClass())));
}

INT_PTR wye_proc(JointWindow* joint, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WyeClass cls = wye_class_of(joint->moduleClass());
    const ModuleFrame& frame = wye_frame(cls);
    switch (message) {
    case WM_USER_REFRESHDLG:
        wye_initgui(joint, dialog);
        return 0;
    case WM_USER_VALIDATE:
        kit_answer_int(lParam, wye_validate(joint, wParam));
        return 0;
    case WM_USER_GET_PRINTLABELS:
        if (lParam)
            wye_report(joint, reinterpret_cast<PrintLayout*>(lParam), componentOf(wParam));
        return 0;
    case WM_USER_BUILD3D:
        wye_build3d(joint, wParam);
        return 0;
    case WM_USER_HASTEMPLATE:
        if (!knownClass(cls)) {
            kit_answer_int(lParam, 0);
            return 0;
        }
        break;
    case WM_USER_GET_ODPARAM:
    case WM_USER_GET_WALLPARAM:
        if (sizeParamOutside(frame, wParam, lParam))
            return 0;
        break;
    case WM_USER_GET_BITMAPID:
        if (!knownClass(cls))
            return 0;
        break;
    case WM_USER_GET_PARAM:
        computedParam(joint, frame, wParam, lParam);
        return 0;
    case WM_USER_GET_COMPONENTTYPE:
        kit_answer_int(lParam, componentType(cls, wParam));
        return 0;
    case WM_USER_GET_SHAPEPARAMS:
        kit_proc(joint, dialog, message, wParam, lParam, frame);
        kit_plain_cylinder(reinterpret_cast<ShapeParams*>(lParam));
        return 0;
    default:
        break;
    }
    return kit_proc(joint, dialog, message, wParam, lParam, frame);
}

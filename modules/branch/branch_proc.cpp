// The branch module's dialog procedure and host message handler: the
// answers that differ from the shared module frame's are made here, the
// rest are the frame's.
#include "modules/branch/branch.h"

#include <cstring>
#include <iterator>

#include "app/common/text_utils.h"
#include "app/host/module_messages.h"
#include "app/joint/joint_window.h"
#include "geometry/shape_params.h"
#include "modules/pipe/kit_dialog_steps.h"
#include "modules/pipe/kit_keyword_tables.h"
#include "modules/pipe/module_kit.h"
#include "platform/win.h"

namespace {

inline constexpr int NAME_LIMIT = 60;

void show(JointWindow* joint, const char* name)
{
    if (Param* p = joint->param(name))
        p->show();
}

// WM_USER_GET_PARAM: the inside diameters and the negated plate thickness;
// "0" for any other name.
void computedParam(JointWindow* joint, const ModuleFrame& frame, const char* name, char* out)
{
    if (kit_computed_param(joint, frame, name, out))
        return;
    if (name && std::strcmp(name, "nPlateThick") == 0)
        copy_field(out, ANSWER_TEXT_SIZE, kit_number6(-joint->getF("PlateThick")).c_str());
    else
        copy_field(out, ANSWER_TEXT_SIZE, "0");
}

// WM_USER_GET_ODPARAM and WM_USER_GET_WALLPARAM.
void sizeParam(const ModuleFrame& frame, WPARAM component, bool wall, LPARAM lParam)
{
    if (!lParam)
        return;
    char* out = reinterpret_cast<char*>(lParam);
    if (component < 2) {
        const KitComponent& c = frame.components[component];
        copy_field(out, PARAM_NAME_ANSWER_SIZE, wall ? c.insideParam : c.odParam);
    } else if (component <= 10) {
        copy_field(out, PARAM_NAME_ANSWER_SIZE, wall ? "PlateThick" : "zero");
    }
}

int componentType(WPARAM wParam)
{
    const int c = static_cast<int>(wParam);
    if (c == 0 || c == 1)
        return COMPONENT_PIPE;
    return c >= 2 && c <= 5 ? 2 : 0;
}

}  // namespace

void branch_initgui(JointWindow* joint, HWND dialog)
{
    const BranchClass cls = branch_class_of(joint->moduleClass());
    const ModuleFrame& frame = branch_frame(cls);
    EnableWindow(GetDlgItem(dialog, BRANCH_IDC_MAIN_WALL), TRUE);
    kit_fill_size_lists(joint, dialog, frame);
    const bool onSurface = std::strcmp(joint->getS("ThroughSurface"), "surface") == 0;
    const bool noCut = cls == BranchClass::Interference || (cls == BranchClass::Branch && onSurface);
    kit_fill_bevel_combo(joint, dialog, BRANCH_IDC_PRIMARY_BEVEL, "PrimaryBevel", noCut);
    kit_fill_combo(dialog, BRANCH_IDC_SECONDARY_BEVEL, BEVEL_CHOICE_DISPLAYS, BEVEL_KIND_COUNT);
    // "Aligned" is reached only from a joint file: the list stops before it.
    if (cls == BranchClass::Branch)
        kit_fill_combo(dialog, BRANCH_IDC_SURFACE, THROUGH_SURFACE_DISPLAYS, THROUGH_SURFACE_COUNT - 1);
    SendMessage(GetDlgItem(dialog, BRANCH_IDC_NAME), EM_LIMITTEXT, NAME_LIMIT, 0);
    for (const char* name : {"JointName", "Theta", "PrimaryBevel", "SecondaryBevel"})
        show(joint, name);
    if (cls == BranchClass::Branch)
        show(joint, "ThroughSurface");
    if (cls == BranchClass::Branch || cls == BranchClass::Interference)
        show(joint, "Offset");
    for (const char* name : {"BranchOD", "BranchThick", "MainOD", "MainThick"})
        show(joint, name);
    const char* units = joint->getS("Units");
    for (int i = 0; i < frame.unitLabelCount; ++i)
        SetDlgItemText(dialog, frame.unitLabels[i], units);
    kit_select_size(joint, dialog, frame.sizeCombos[0], units);
    kit_select_size(joint, dialog, frame.sizeCombos[1], units);
}

int branch_hastemplate(JointWindow* joint, WPARAM wParam)
{
    const int c = static_cast<int>(wParam & 0xF);
    const int code = branch_validate(joint, c | static_cast<int>(VALIDATE_QUIET));
    if (c == 0)
        return branch_params(joint).primaryNone || (code & 1) ? 0 : 1;
    if (c == 1)
        return code & 2 ? 0 : 1;
    if (branch_params(joint).cls != BranchClass::Plate)
        return 0;
    return code & (c + 1) ? 0 : 1;
}

INT_PTR branch_proc(JointWindow* joint, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const BranchClass cls = branch_class_of(joint->moduleClass());
    const ModuleFrame& frame = branch_frame(cls);
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == BRANCH_IDC_SURFACE) {
            if (Param* p = joint->param("ThroughSurface"))
                p->onNotify(HIWORD(wParam));
            // The header bevel list offers "No Cut" only on the surface.
            if (HIWORD(wParam) == CBN_SELCHANGE)
                branch_initgui(joint, dialog);
            return 1;
        }
        return kit_command(joint, dialog, frame, wParam);
    case WM_USER_REFRESHDLG:
        branch_initgui(joint, dialog);
        return 0;
    case WM_USER_INITDLL:
        return 0;
    case WM_USER_VALIDATE:
        kit_answer_int(lParam, branch_validate(joint, static_cast<int>(wParam)));
        return 0;
    case WM_USER_HASTEMPLATE:
        kit_answer_int(lParam, branch_hastemplate(joint, wParam));
        return 0;
    case WM_USER_SETUNITS:
        if (kit_convert_units(joint, frame, wParam))
            branch_initgui(joint, dialog);
        return 0;
    case WM_USER_DECLAREPRINTPATHS:
        branch_declare_print(joint, static_cast<int>(lParam));
        return 0;
    case WM_USER_DECLARERENDERPATHS:
        branch_declare_render(joint, wParam);
        return 0;
    case WM_USER_GET_PRINTLABELS:
        if (lParam)
            branch_report(joint, reinterpret_cast<PrintLayout*>(lParam), static_cast<int>(wParam & 0xFFFF));
        return 0;
    case WM_USER_BUILD3D:
        branch_build3d(joint, wParam);
        return 0;
    case WM_USER_GET_PATHMODE:
        // component | end << 16; the mode is the component's at either end.
        return kit_proc(joint, dialog, message, wParam & 0xFFFF, lParam, frame);
    case WM_USER_GET_ODPARAM:
    case WM_USER_GET_WALLPARAM:
        sizeParam(frame, wParam, message == WM_USER_GET_WALLPARAM, lParam);
        return 0;
    case WM_USER_GET_COMPONENTTYPE:
        kit_answer_int(lParam, componentType(wParam));
        return 0;
    case WM_USER_GET_PARAM:
        if (lParam)
            computedParam(joint, frame, reinterpret_cast<const char*>(wParam), reinterpret_cast<char*>(lParam));
        return 0;
    default:
        return kit_proc(joint, dialog, message, wParam, lParam, frame);
    }
}

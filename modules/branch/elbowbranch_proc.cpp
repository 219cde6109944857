// The elbow branch's dialog procedure and host message handler: the dialog
// filling, the controls of the one dialog for three classes, the case-blind
// bevel keyword and the branch's shape; everything else is the shared
// module frame's.
#include "modules/branch/elbowbranch.h"

#include "app/host/module_messages.h"
#include "app/joint/joint_window.h"
#include "geometry/shape_params.h"
#include "modules/kit/kit_dialog_steps.h"
#include "modules/kit/module_kit.h"
#include "platform/win.h"

namespace {

inline constexpr int NAME_LIMIT = 60;

void fillKeywords(HWND dialog, const KeywordTable& table)
{
    HWND combo = GetDlgItem(dialog, table.controlId);
    SendMessage(combo, CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < table.count; ++i)
        SendMessage(combo, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(table.displays[i]));
}

// WM_USER_GET_SHAPEPARAMS: the branch pipe; any other component is empty.
void shapeOf(JointWindow* joint, WPARAM wParam, ShapeParams* shape)
{
    if (!shape)
        return;
    const int component = static_cast<int>(wParam);
    const ElbowBranchParams& p = elbowbranch_params(joint);
    kit_pipe_shape(shape, joint, component, component == 0 ? p.mainOD : 0.0f, component == 0 ? p.mainThick : 0.0f);
    kit_plain_cylinder(shape);
}

}  // namespace

void elbowbranch_initgui(JointWindow* joint, HWND dialog)
{
    const ElbowVariant variant = elbowbranch_variant_of(joint->moduleClass());
    const ModuleFrame& frame = elbowbranch_frame(variant);
    kit_fill_size_lists(joint, dialog, frame);  // both diameter combos
    fillKeywords(dialog, frame.keywords[0]);
    SendMessage(GetDlgItem(dialog, ELBOWBRANCH_IDC_NAME), EM_LIMITTEXT, NAME_LIMIT, 0);
    for (int i = 0; i < frame.paramCount; ++i) {
        Param* p = joint->param(frame.params[i].name);
        if (p && p->controlId >= 0)
            p->show();
    }
    const char* units = joint->getS("Units");
    for (int i = 0; i < frame.unitLabelCount; ++i)
        SetDlgItemText(dialog, frame.unitLabels[i], units);
    const bool side = variant == ElbowVariant::Side;
    for (int id : {ELBOWBRANCH_IDC_LATERAL_UNITS, ELBOWBRANCH_IDC_LATERAL, ELBOWBRANCH_IDC_LATERAL_LABEL})
        ShowWindow(GetDlgItem(dialog, id), side ? SW_HIDE : SW_SHOW);
    SetDlgItemText(dialog, ELBOWBRANCH_IDC_OFFSET_LABEL, side ? "Radial Offset" : "Axial Offset");
    // Only the pipe's diameter is selected and has walls; the elbow's keeps its text.
    kit_select_size(joint, dialog, frame.sizeCombos[0], units);
}

INT_PTR elbowbranch_proc(JointWindow* joint, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const ElbowVariant variant = elbowbranch_variant_of(joint->moduleClass());
    const ModuleFrame& frame = elbowbranch_frame(variant);
    switch (message) {
    case WM_COMMAND:
        // The side dialog hides the lateral offset, and the control is still the module's.
        if (kit_command(joint, dialog, frame, wParam))
            return 1;
        return LOWORD(wParam) == ELBOWBRANCH_IDC_LATERAL ? 1 : 0;
    case WM_USER_REFRESHDLG:
        elbowbranch_initgui(joint, dialog);
        return 0;
    case WM_USER_SETUNITS:
        if (kit_convert_units(joint, frame, wParam))
            elbowbranch_initgui(joint, dialog);
        return 0;
    case WM_USER_VALIDATE:
        kit_answer_int(lParam, elbowbranch_validate(joint, wParam));
        return 0;
    case WM_USER_GET_PRINTLABELS:
        if (lParam)
            elbowbranch_report(joint, reinterpret_cast<PrintLayout*>(lParam), static_cast<int>(wParam & 0xFFFF));
        return 0;
    case WM_USER_BUILD3D:
        elbowbranch_build3d(joint, wParam);
        return 0;
    case WM_USER_GET_KEYWORD:
        if (lParam)
            kit_keyword_of_any_case(frame.keywords, frame.keywordCount, static_cast<int>(wParam),
                                    reinterpret_cast<char*>(lParam));
        return 0;
    case WM_USER_GET_SHAPEPARAMS:
        shapeOf(joint, wParam, reinterpret_cast<ShapeParams*>(lParam));
        return 0;
    default:
        return kit_proc(joint, dialog, message, wParam, lParam, frame);
    }
}

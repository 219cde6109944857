// The cone branch module's dialog: its four size lists, the header bevel
// list that offers "No Cut" only where the joint allows it, "Branch ends"
// (the branch) or the simplification box (the miter), and what its
// controls do.
#include "modules/cone/conebranch.h"

#include "app/joint/joint_window.h"
#include "modules/kit/kit_dialog_steps.h"
#include "modules/kit/kit_keyword_tables.h"
#include "modules/kit/module_kit.h"
#include "platform/win.h"

namespace {

inline constexpr int NAME_LIMIT = 60;

void show(JointWindow* joint, const char* name)
{
    if (Param* p = joint->param(name))
        p->show();
}

}  // namespace

void conebranch_initgui(JointWindow* joint, HWND dialog)
{
    const ConeBranchParams p = conebranch_params(joint);  // a copy: the bevel list may set a parameter
    const ModuleFrame& frame = conebranch_frame(p.cls);
    EnableWindow(GetDlgItem(dialog, CONE_IDC_MAIN_WALL), TRUE);
    kit_fill_size_lists(joint, dialog, frame);
    const bool noCut =
        p.cls == ConeClass::Interference || (p.cls == ConeClass::Branch && p.surfaceKeyword == "surface");
    kit_fill_bevel_combo(joint, dialog, CONE_IDC_PRIMARY_BEVEL, "PrimaryBevel", noCut);
    kit_fill_combo(dialog, CONE_IDC_SECONDARY_BEVEL, BEVEL_CHOICE_DISPLAYS, BEVEL_KIND_COUNT);
    const bool branch = p.cls == ConeClass::Branch;
    EnableWindow(GetDlgItem(dialog, CONE_IDC_SURFACE), branch ? TRUE : FALSE);
    // "Aligned" is reached only from a joint file: the list stops before it.
    if (branch)
        kit_fill_combo(dialog, CONE_IDC_SURFACE, THROUGH_SURFACE_DISPLAYS, THROUGH_SURFACE_COUNT - 1);
    SendMessage(GetDlgItem(dialog, CONE_IDC_NAME), EM_LIMITTEXT, NAME_LIMIT, 0);
    for (const char* name : {"JointName", "MainOD", "MainOD2", "MainLen", "MainOrg", "MainThick", "BranchOD",
                             "BranchOD2", "BranchLen", "BranchOrg", "BranchThick", "Theta", "Offset",
                             "VerticalOffset", "PrimaryBevel", "SecondaryBevel"})
        show(joint, name);
    show(joint, branch ? "ThroughSurface" : "Simplify");
    const char* units = joint->getS("Units");
    for (int i = 0; i < frame.unitLabelCount; ++i)
        SetDlgItemText(dialog, frame.unitLabels[i], units);
    kit_select_size(joint, dialog, frame.sizeCombos[0], units);
    kit_select_size(joint, dialog, frame.sizeCombos[1], units);
}

int conebranch_command(JointWindow* joint, HWND dialog, WPARAM wParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    const ModuleFrame& frame = conebranch_frame(conebranch_params(joint).cls);
    if (id == CONE_IDC_SURFACE) {
        if (Param* p = joint->param("ThroughSurface"))
            p->onNotify(code);
        // The header bevel list offers "No Cut" only on the surface.
        if (code == CBN_SELCHANGE)
            conebranch_initgui(joint, dialog);
        return 1;
    }
    const int handled = kit_command(joint, dialog, frame, wParam);
    // A new branch size also takes the second diameter's list entry.
    if (id == CONE_IDC_BRANCH_OD) {
        if (Param* od2 = joint->param("BranchOD2")) {
            if (code == CBN_SELCHANGE) {
                if (SendMessage(GetDlgItem(dialog, CONE_IDC_BRANCH_OD2), CB_GETCOUNT, 0, 0) > 0)
                    od2->takeSelection();
            } else if (code == CBN_EDITCHANGE) {
                od2->takeNumber();
            }
        }
    }
    return handled;
}

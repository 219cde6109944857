// Filling the union's run-time dialog: the whole dialog (union_initgui) and
// one block (union_filljointblock), with the blocks' close marks.
#include "modules/assembly/union.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/joint/joint_window.h"
#include "app/params/param.h"
#include "geometry/geom_helpers.h"
#include "geometry/shape_params.h"
#include "geometry/units.h"
#include "modules/kit/kit_dynamic_dialog.h"
#include "platform/win.h"

namespace {

inline constexpr int NAME_LIMIT = 60;

// Whether the control shows the value already: a check box checked unless
// the value is "0", an edit of that text, a list with that entry chosen
// (the union translates no keywords; an empty value shows the list's first
// entry, as the list's own search for the empty text finds it, or none in an
// empty list).
bool shows(const Param& p, HWND control)
{
    char text[PARAM_VALUE_SIZE] = {};
    switch (p.controlKind) {
    case CK_CHECKBOX:
        return SendMessage(control, BM_GETCHECK, 0, 0) ==
               static_cast<LRESULT>(std::strcmp(p.value, "0") == 0 ? BST_UNCHECKED : BST_CHECKED);
    case CK_EDIT:
        GetWindowText(control, text, sizeof text);
        return std::strcmp(text, p.value) == 0;
    case CK_KEYCOMBO: {
        const LRESULT chosen = SendMessage(control, CB_GETCURSEL, 0, 0);
        if (p.value[0] == '\0')
            return chosen == (SendMessage(control, CB_GETCOUNT, 0, 0) > 0 ? 0 : CB_ERR);
        if (chosen == CB_ERR)
            return false;
        return std::strlen(p.value) < CB_GETLBTEXT_LIMIT - 1 &&
               SendMessage(control, CB_GETLBTEXT, static_cast<WPARAM>(chosen), reinterpret_cast<LPARAM>(text)) != CB_ERR &&
               std::strcmp(text, p.value) == 0;
    }
    default:
        return false;
    }
}

// Param::show, left out where the control shows the value already: a
// dialog of many blocks filled again repaints only what changed.
void show(JointWindow* joint, const std::string& name)
{
    Param* p = joint->param(name.c_str());
    if (!p)
        return;
    HWND control = p->hwndDialog ? GetDlgItem(p->hwndDialog, p->controlId) : nullptr;
    if (control && shows(*p, control))
        return;
    p->show();
}

// Enabling and labels, as show(): a control is sent only a change.
void enable(HWND dialog, int id, bool on)
{
    HWND control = GetDlgItem(dialog, id);
    if (control && (IsWindowEnabled(control) != FALSE) != on)
        EnableWindow(control, on ? TRUE : FALSE);
}

void setText(HWND dialog, int id, const char* text)
{
    HWND control = GetDlgItem(dialog, id);
    if (!control)
        return;
    char shown[PARAM_VALUE_SIZE] = {};
    GetWindowText(control, shown, sizeof shown);
    if (std::strcmp(shown, text) != 0)
        SetWindowText(control, text);
}

// The rotation row reads "Shift" and the units on a plate.
void rotationLabels(JointWindow* joint, HWND dialog, int a)
{
    const bool plate = joint->componentType(0) == SHAPE_PLATE;
    const std::string units = joint->getS("Units");
    setText(dialog, UNION_ID_ROTATION_LABEL + a, plate ? "Shift" : "Rotation");
    setText(dialog, UNION_ID_ROTATION_UNITS + a, plate ? units.c_str() : "deg.");
}

}  // namespace

void union_initgui(JointWindow* joint, HWND dialog)
{
    if (!joint)
        return;
    SendDlgItemMessage(dialog, UNION_IDC_NAME, EM_LIMITTEXT, NAME_LIMIT, 0);
    show(joint, "JointName");
    int c = -1;
    JointWindow* base = union_base(joint, &c);
    if (base && c >= 0)
        union_setbasejoint(joint, base, c);
    // Every block, those past the dialog's too: what a block's names become
    // does not depend on whether it has controls (it has none past the
    // dialog's, and their control calls do nothing).
    for (int i = 0; i < std::min(joint->getI("JointCount"), UNION_MAX_FILE_BLOCKS + 1); ++i) {
        kit_list_joints(dialog, UNION_ID_JOINT + i, "union", nullptr);
        const std::string name = union_name("Joint_", i);
        JointWindow* other = union_find(joint->getS(name.c_str()));
        if (other && union_joinable(other)) {
            union_filljointblock(joint, other, dialog, i, 1);
        } else {
            // A union (or the union itself) is never a block's joint.
            if (!other)
                joint->paramS(name.c_str(), "", 0);
            union_filljointblock(joint, nullptr, dialog, i, 0);
        }
    }
    // The base block may have chosen its component just now: the buttons
    // follow the base as the blocks leave it, as the block rows do.
    base = union_base(joint, &c);
    const bool haveBase = base && c >= 0;
    enable(dialog, UNION_IDC_ADD, haveBase);
    enable(dialog, UNION_IDC_SIMPLIFY, haveBase);
}

void union_filljointblock(JointWindow* joint, JointWindow* other, HWND dialog, int a, int known)
{
    if (joint->getI("JointCount") > 1)
        kit_close_mark(joint, dialog, UNION_ID_CLOSE + 1, UNION_ID_CLOSE + a);
    show(joint, union_name("Joint_", a));
    show(joint, "Simplify");
    ShapeParams* u = joint->shape(0);
    const std::string component = union_name("Joint_JN_", a);
    if (other && known == 1) {
        const float ratio = units_factor(other->getS("Units"), joint->getS("Units"));
        enable(dialog, UNION_ID_COMPONENT + a, true);
        const float tolerance = std::strcmp(joint->getS("Units"), "mm") == 0 ? 0.0254f : 0.001f;
        const std::string current = joint->getS(component.c_str());
        std::vector<std::string> entries;
        std::string last;
        int listed = 0, matching = 0;
        for (int k = 0;; ++k) {
            const std::string name = other->componentName(k);
            if (name.empty())
                break;
            if (name[0] == '-')
                continue;
            const bool list = a == 0 || (u && other->shape(k) && union_matchshapes(u, other->shape(k), ratio, tolerance));
            if (!list)
                continue;
            entries.push_back(name);
            last = name;
            ++listed;
            if (name == current)
                ++matching;
        }
        kit_set_combo_entries(dialog, UNION_ID_COMPONENT + a, entries);
        bool chosen = false;
        if (listed == 1) {
            joint->paramS(component.c_str(), last.c_str(), 0);
            chosen = true;
        } else if (listed > 1 && matching == 0) {
            joint->paramS(component.c_str(), last.c_str(), 0);
            chosen = true;
        } else if (listed == 0) {
            joint->paramS(component.c_str(), "", 0);
        }
        if (a == 0 && chosen) {
            union_setbasejoint(joint, other, other->findComponent(last.c_str()));
            u = joint->shape(0);
        }
        const int index = listed ? other->findComponent(joint->getS(component.c_str())) : -1;
        ShapeParams* y = index >= 0 ? other->shape(index) : nullptr;
        show(joint, component);
        if (a > 0) {
            const std::string displacement = union_name("Displacement_", a);
            const std::string orientation = union_name("Orientation_", a);
            const bool constant = u && u->radius1 == u->radius2;
            if (!constant) {
                joint->paramS(displacement.c_str(), "0", PARAM_SET_QUIET);
                if (y && u && u->getType() == SHAPE_CONE)
                    joint->paramS(orientation.c_str(), sign_f(y->apexHeight) == sign_f(u->apexHeight) ? "0" : "1",
                                  PARAM_SET_QUIET);
            }
            for (int id : {UNION_ID_DISPLACEMENT, UNION_ID_REVERSE, UNION_ID_DISPLACEMENT_UNITS,
                           UNION_ID_ORIENTATION_LABEL, UNION_ID_DISPLACED_LABEL})
                enable(dialog, id + a, constant);
            show(joint, displacement);
            show(joint, orientation);
            enable(dialog, UNION_ID_ROTATION + a, true);
            show(joint, union_name("Rotation_", a));
            rotationLabels(joint, dialog, a);
        }
    } else {
        // A block naming a union keeps its names: it is only left out.
        if (!union_find(joint->getS(union_name("Joint_", a).c_str())))
            joint->paramS(component.c_str(), "", 0);
        kit_set_combo_entries(dialog, UNION_ID_COMPONENT + a, {});
        show(joint, component);
        enable(dialog, UNION_ID_COMPONENT + a, false);
        rotationLabels(joint, dialog, a);
        if (a > 0)
            for (int id : {UNION_ID_DISPLACEMENT, UNION_ID_ROTATION, UNION_ID_REVERSE})
                enable(dialog, id + a, false);
    }
    setText(dialog, UNION_ID_DISPLACEMENT_UNITS + a, joint->getS("Units"));
}

// Filling the automation joint's dialog: the base joint list, the row
// records made from the base joint's parameters, and the rows' labels and
// ranges.
#include "modules/assembly/debug.h"

#include <algorithm>
#include <string>

#include "app/joint/joint_window.h"
#include "modules/kit/kit_dynamic_dialog.h"
#include "modules/kit/module_kit.h"
#include "platform/win.h"

namespace {

inline constexpr int NAME_LIMIT = 60;
inline constexpr int LABEL_SIZE = 159;  // room for 158 characters

std::string indexed(const char* prefix, int i)
{
    return prefix + std::to_string(i);
}

void show(JointWindow* joint, const std::string& name)
{
    if (Param* p = joint->param(name.c_str()))
        p->show();
}

int drivenCount(JointWindow* base)
{
    int count = 0;
    for (const auto& entry : base->paramMap)
        count += debug_drives(entry.second) ? 1 : 0;
    return std::min(count, DEBUG_MAX_ROWS);
}

// The four records of row n, as a new row has them.
void makeRow(JointWindow* joint, int n)
{
    const std::string text = indexed("RangeText_", n), end = indexed("RangeEnd_", n),
                      start = indexed("RangeStart_", n), pos = indexed("RangePos_", n);
    const ParamDecl row[] = {
        {text.c_str(), -1, "", PV_TEXT, 0, CK_NONE},
        {end.c_str(), DEBUG_ID_END + n, "1", PV_REAL, 0, CK_EDIT},
        {start.c_str(), DEBUG_ID_START + n, "0", PV_REAL, 0, CK_EDIT},
        {pos.c_str(), DEBUG_ID_POS + n, "0", PV_REAL, PF_HIDDEN, CK_EDIT},
    };
    kit_reset_params(&joint->paramMap, row, 4);
}

}  // namespace

std::string debug_row_label(HWND dialog, int row)
{
    char text[LABEL_SIZE] = {};
    GetDlgItemText(dialog, DEBUG_ID_LABEL + row, text, LABEL_SIZE);
    return text;
}

void debug_initgui(JointWindow* joint, HWND dialog)
{
    SendDlgItemMessage(dialog, DEBUG_IDC_NAME, EM_LIMITTEXT, NAME_LIMIT, 0);
    std::string only;
    if (kit_list_joints(dialog, DEBUG_IDC_BASE, "debug", &only) == 1)
        joint->paramS("Joint_0", only.c_str(), 0);
    show(joint, "JointName");

    JointWindow* base = debug_base(joint);
    if (!base) {
        joint->paramS("Joint_0", "", 0);
        debug_filldialog(joint, nullptr, dialog);
        return;
    }
    const int count = drivenCount(base);
    const int rows = debug_params(joint).jointCount;
    // Up to one row past the last; never past the rows the ids leave room for.
    for (int n = std::max(rows, 0); n <= std::min(count, DEBUG_MAX_ROWS - 1); ++n)
        makeRow(joint, n);
    if (rows < count) {
        joint->paramI("JointCount", count, 0);
        kit_recreate_dialog(joint, count, false);
    }
    joint->paramI("JointCount", count, 0);
    debug_filldialog(joint, base, dialog);
}

void debug_filldialog(JointWindow* joint, JointWindow* base, HWND dialog)
{
    show(joint, "Joint_0");
    show(joint, "StepMax");
    const int rows = std::clamp(debug_params(joint).jointCount, 0, DEBUG_MAX_ROWS);
    for (int i = 0; i < rows; ++i) {
        show(joint, indexed("RangeStart_", i));
        show(joint, indexed("RangeEnd_", i));
    }
    if (!base)
        return;
    int k = 0;
    for (const auto& entry : base->paramMap) {
        const Param* p = entry.second;
        if (!debug_drives(p))
            continue;
        if (k >= DEBUG_MAX_ROWS)
            break;
        SetDlgItemText(dialog, DEBUG_ID_LABEL + k, p->name);
        const std::string value = p->value;  // the base joint may hear of the writes below
        joint->paramS(indexed("RangeEnd_", k).c_str(), value.c_str(), 0);
        joint->paramS(indexed("RangeStart_", k).c_str(), value.c_str(), 0);
        ++k;
    }
}

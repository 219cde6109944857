// The automation joint's dialog template, written at run time: the name,
// the base joint, the step count and the run buttons, then one row per
// driven parameter.
#include "modules/assembly/debug.h"

#include <algorithm>

#include "app/host/dlgtemplate.h"
#include "modules/kit/kit_dynamic_dialog.h"
#include "platform/win.h"

namespace {

const char* const BUTTON = MAKEINTRESOURCE(DLG_CLASS_BUTTON);
const char* const EDIT = MAKEINTRESOURCE(DLG_CLASS_EDIT);
const char* const STATIC = MAKEINTRESOURCE(DLG_CLASS_STATIC);

void button(KitTemplateWriter& w, const char* text, int x, int y, int cx, int id, int cy = 12)
{
    w.item(text, KIT_STYLE_ROW_CONTROL, x, y, cx, cy, id, BUTTON);
}

void row(KitTemplateWriter& w, int i)
{
    const int y = 37 + 15 * i;
    w.item("Displaced", KIT_STYLE_LABEL, 4, y, 40, 12, DEBUG_ID_LABEL + i, STATIC);
    w.item("", KIT_STYLE_ROW_CONTROL, 50, y - 2, 45, 12, DEBUG_ID_START + i, EDIT);
    w.item("", KIT_STYLE_ROW_CONTROL, 100, y - 2, 45, 12, DEBUG_ID_END + i, EDIT);
    button(w, "go", 150, y - 2, 15, DEBUG_ID_GO + i);
}

}  // namespace

// number: the last row's index (the host asks for rows 0 .. number); none
// when negative, and at most the rows the control ids leave room for.
int debug_getdlg(void* buffer, const char*, int, int number)
{
    const int last = std::clamp(number, -1, DEBUG_MAX_ROWS - 1);
    KitTemplateWriter w(buffer);
    kit_dynamic_header(w, 100 * last + 75);
    kit_joint_name_items(w);
    kit_base_joint_items(w);
    w.item("10", KIT_STYLE_ROW_CONTROL, 140, 18, 25, 12, DEBUG_IDC_STEPS, EDIT);
    // The run buttons stack in two rows of 9 above the step count, so that
    // none of them lies over another or over the edit.
    button(w, "matrix", 140, 0, 25, DEBUG_IDC_MATRIX, 9);
    button(w, "X", 140, 9, 25, DEBUG_IDC_STOP, 9);
    button(w, "move", 165, 0, 25, DEBUG_IDC_MOVE, 9);
    button(w, "Rst", 165, 9, 25, DEBUG_IDC_RESET, 9);
    for (int i = 0; i <= last; ++i)
        row(w, i);
    return w.finish();
}

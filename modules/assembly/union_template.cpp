// The union's dialog template, written at run time: the name, the base
// joint and its component, then one framed block per further joint, and
// the "Add Joint" and "Simplify" row while another block may be added.
#include "modules/assembly/union.h"

#include <algorithm>
#include <string>

#include "app/host/dlgtemplate.h"
#include "modules/kit/kit_dynamic_dialog.h"
#include "platform/win.h"

namespace {

constexpr DWORD STYLE_FRAME = 0x50000012;          // etched frame
constexpr DWORD STYLE_BITMAP_BUTTON = 0x50000080;
constexpr DWORD STYLE_CHECK = 0x50000103;           // auto check box
constexpr DWORD STYLE_ADD = 0x50014000;
constexpr DWORD STYLE_SIMPLIFY = 0x50014003;
constexpr int HEIGHT_MAX = 65535;  // the layout reads it back unsigned

const char* const BUTTON = MAKEINTRESOURCE(DLG_CLASS_BUTTON);
const char* const EDIT = MAKEINTRESOURCE(DLG_CLASS_EDIT);
const char* const STATIC = MAKEINTRESOURCE(DLG_CLASS_STATIC);
const char* const COMBO = MAKEINTRESOURCE(DLG_CLASS_COMBOBOX);

void label(KitTemplateWriter& w, const char* text, int x, int y, int cx, int cy, int id = 0)
{
    w.item(text, KIT_STYLE_LABEL, x, y, cx, cy, id, STATIC);
}

void block(KitTemplateWriter& w, int i)
{
    const int y = 100 * (i - 1);
    w.item("Another Joint", STYLE_FRAME, 0, y + 52, 141, 95, 0, STATIC);
    w.item(" ", STYLE_BITMAP_BUTTON, 2, y + 54, 8, 10, UNION_ID_CLOSE + i, BUTTON);
    label(w, std::to_string(i).c_str(), 12, y + 54, 40, 12);
    label(w, "Joint", 4, y + 67, 40, 12);
    w.item("", KIT_STYLE_JOINT_COMBO, 50, y + 65, 83, 55, UNION_ID_JOINT + i, COMBO);
    label(w, "Component", 4, y + 82, 40, 12);
    w.item("", KIT_STYLE_JOINT_COMBO, 50, y + 80, 83, 55, UNION_ID_COMPONENT + i, COMBO);
    label(w, "Orientation", 4, y + 97, 46, 12, UNION_ID_ORIENTATION_LABEL + i);
    w.item("reverse", STYLE_CHECK, 52, y + 95, 68, 12, UNION_ID_REVERSE + i, BUTTON);
    label(w, "Displaced", 4, y + 112, 40, 12, UNION_ID_DISPLACED_LABEL + i);
    w.item("", KIT_STYLE_ROW_CONTROL, 50, y + 110, 73, 12, UNION_ID_DISPLACEMENT + i, EDIT);
    label(w, "in", 126, y + 112, 12, 8, UNION_ID_DISPLACEMENT_UNITS + i);
    label(w, "Rotation", 4, y + 127, 40, 12, UNION_ID_ROTATION_LABEL + i);
    w.item("0", KIT_STYLE_ROW_CONTROL, 50, y + 125, 50, 12, UNION_ID_ROTATION + i, EDIT);
    label(w, "deg", 102, y + 127, 14, 8, UNION_ID_ROTATION_UNITS + i);
}

}  // namespace

// number: the further blocks, held to 0 .. UNION_MAX_BLOCKS so that no
// coordinate wraps.
int union_getdlg(void* buffer, const char*, int, int number)
{
    const int n = std::clamp(number, 0, UNION_MAX_BLOCKS);
    KitTemplateWriter w(buffer);
    kit_dynamic_header(w, 75 + 100 * n, HEIGHT_MAX);
    kit_joint_name_items(w);
    kit_base_joint_items(w);
    label(w, "Component", 4, 37, 40, 12);
    w.item("", KIT_STYLE_JOINT_COMBO, 50, 33, 83, 55, UNION_ID_COMPONENT, COMBO);
    for (int i = 1; i <= n; ++i)
        block(w, i);
    if (n < UNION_MAX_BLOCKS) {
        const int y = 100 * n + 51;
        w.item("Add Joint", STYLE_ADD, 2, y, 83, 14, UNION_IDC_ADD, BUTTON);
        w.item("Simplify", STYLE_SIMPLIFY, 90, y, 54, 14, UNION_IDC_SIMPLIFY, BUTTON);  // kept inside the dialog
    }
    return w.finish();
}

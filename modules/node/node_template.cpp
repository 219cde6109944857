// The node's dialog template, written at run time: the joint name, the
// header block, one block per branch and the construction group.
#include "modules/node/node.h"

#include <algorithm>
#include <string>

#include "app/host/dlgtemplate.h"
#include "modules/kit/kit_dynamic_dialog.h"
#include "modules/kit/module_kit_template.h"
#include "platform/win.h"

namespace {

constexpr DWORD STYLE_LABEL = KIT_STYLE_LABEL;
constexpr DWORD STYLE_FRAME = 0x50000012;
constexpr DWORD STYLE_NUMBER_EDIT = KIT_STYLE_ROW_CONTROL;
constexpr DWORD STYLE_SIZE_COMBO = 0x50210302;
constexpr DWORD STYLE_LIST_COMBO = 0x50210003;
constexpr DWORD STYLE_BITMAP_BUTTON = 0x50000080;
constexpr DWORD STYLE_PUSH_BUTTON = 0x50004000;

constexpr int BLOCK_HEIGHT = 112;

const char* const BUTTON = MAKEINTRESOURCE(DLG_CLASS_BUTTON);
const char* const EDIT = MAKEINTRESOURCE(DLG_CLASS_EDIT);
const char* const STATIC = MAKEINTRESOURCE(DLG_CLASS_STATIC);
const char* const COMBO = MAKEINTRESOURCE(DLG_CLASS_COMBOBOX);

void label(KitTemplateWriter& w, const char* text, int x, int y, int cx, int cy, int id = 0)
{
    w.item(text, STYLE_LABEL, x, y, cx, cy, id, STATIC);
}

void headerBlock(KitTemplateWriter& w, bool mitered)
{
    label(w, "Header OD", 4, 22, 40, 12);
    w.item("", STYLE_SIZE_COMBO, 46, 20, 80, 35, NODE_ID_OD, COMBO);
    label(w, "in", 127, 22, 11, 8, NODE_ID_UNITS);
    label(w, "Header Wall", 4, 37, 40, 12);
    w.item("", STYLE_SIZE_COMBO, 46, 35, 80, 35, NODE_ID_WALL, COMBO);
    label(w, "in", 127, 37, 11, 8, NODE_ID_UNITS + 1);
    label(w, "Header Angle", 4, 52, 50, 12);
    w.item("0", STYLE_NUMBER_EDIT, 55, 50, 30, 12, NODE_ID_ANGLE, EDIT);
    label(w, "deg", 89, 52, 14, 8);
    if (mitered) {
        label(w, "Miter Angle", 4, 67, 50, 12);
        w.item("180", STYLE_NUMBER_EDIT, 55, 65, 30, 12, NODE_IDC_MITER_ANGLE, EDIT);  // MiterAngle replaces it
        label(w, "deg", 89, 67, 14, 8);
    }
}

void branchBlock(KitTemplateWriter& w, int i, int n, int origin)
{
    const int y = origin + BLOCK_HEIGHT * i;
    const int units = NODE_ID_UNITS + 4 * i;
    label(w, "Branch OD", 4, y + 22, 40, 12);
    w.item("", STYLE_SIZE_COMBO, 46, y + 20, 80, 35, NODE_ID_OD + i, COMBO);
    label(w, "in", 127, y + 22, 11, 8, units);
    label(w, "Branch Wall", 4, y + 37, 40, 12);
    w.item("", STYLE_SIZE_COMBO, 46, y + 35, 80, 35, NODE_ID_WALL + i, COMBO);
    label(w, "in", 127, y + 37, 11, 8, units + 1);
    w.item("", STYLE_FRAME, 0, y + 7, 141, 107, 0, STATIC);
    if (n >= 2)
        w.item(" ", STYLE_BITMAP_BUTTON, 2, y + 9, 8, 10, NODE_ID_DELETE + i, BUTTON);
    if (i >= 2)
        w.item(" ", STYLE_BITMAP_BUTTON, 12, y + 9, 8, 10, NODE_ID_UP + i, BUTTON);
    if (i < n)
        w.item(" ", STYLE_BITMAP_BUTTON, 20, y + 9, 8, 10, NODE_ID_DOWN + i, BUTTON);
    label(w, ("branch " + std::to_string(i)).c_str(), 30, y + 9, 40, 10);
    label(w, "Branch Angle", 4, y + 52, 50, 12);
    w.item("0", STYLE_NUMBER_EDIT, 55, y + 50, 30, 12, NODE_ID_ANGLE + i, EDIT);
    label(w, "deg", 89, y + 52, 14, 8);
    label(w, "Lateral Offset", 4, y + 67, 50, 12);
    w.item("", STYLE_NUMBER_EDIT, 55, y + 65, 53, 12, NODE_ID_OFFSET + i, EDIT);
    label(w, "in", 111, y + 67, 12, 8, units + 2);
    label(w, "Displacement", 4, y + 82, 50, 12);
    w.item("", STYLE_NUMBER_EDIT, 55, y + 80, 53, 12, NODE_ID_DISPLACEMENT + i, EDIT);
    label(w, "in", 111, y + 82, 12, 8, units + 3);
    label(w, "Rotation", 4, y + 97, 30, 12);
    w.item("0", STYLE_NUMBER_EDIT, 55, y + 95, 30, 12, NODE_ID_ROTATION + i, EDIT);
    label(w, "deg", 89, y + 97, 14, 8);
}

void constructionGroup(KitTemplateWriter& w, int n, int base, bool mitered)
{
    const int y = BLOCK_HEIGHT * n + base;
    // Up to as many blocks as the variant's pipe limit: 69 for a node, 68
    // for a mitered node, whose limit is one pipe lower.
    if (n <= node_max_pipes(mitered))
        w.item("Add Branch", STYLE_PUSH_BUTTON, 2, y - 24, 83, 14, NODE_IDC_ADD_BRANCH, BUTTON);
    w.item("", STYLE_FRAME, 0, y - 6, 141, 87, 0, STATIC);
    label(w, "Joint Construction", 4, y - 3, 90, 12);
    w.item("Branch ends", STYLE_LABEL, 10, y + 6, 90, 12, 0, "static");
    w.item("", STYLE_LIST_COMBO, 10, y + 14, 120, 55, NODE_IDC_THROUGH, COMBO);
    w.item("Hole bevel type", STYLE_LABEL, 10, y + 30, 90, 12, 0, "static");
    w.item("", STYLE_LIST_COMBO, 10, y + 38, 120, 55, NODE_IDC_PRIMARY, COMBO);
    w.item("End bevel type", STYLE_LABEL, 10, y + 54, 90, 12, 0, "static");
    w.item("", STYLE_LIST_COMBO, 10, y + 62, 120, 55, NODE_IDC_SECONDARY, COMBO);
}

}  // namespace

int node_getdlg(void* buffer, const char* classKey, int, int number)
{
    const bool mitered = node_class_is_mitered(classKey);
    // A count read from a file can be anything: past NODE_MAX_BLOCKS the
    // height and the y positions would wrap their 16-bit fields (validation
    // refuses such a joint), and a negative count gives no block.
    const int n = std::clamp(number, 0, NODE_MAX_BLOCKS);
    const int extra = mitered ? 15 : 0;  // the mitered header's miter angle row

    KitTemplateWriter w(buffer);
    // The height of the most blocks needs all 16 bits of its field: the
    // kit's header, which keeps it signed, is not used.
    w.header("My Dialog", KIT_STYLE_DIALOG, 2, 2, 144, BLOCK_HEIGHT * n + 175 + extra, "MS Sans Serif", 8);
    kit_joint_name_items(w);
    headerBlock(w, mitered);
    for (int i = 1; i <= n; ++i)
        branchBlock(w, i, n, -52 + extra);
    constructionGroup(w, n, 90 + extra, mitered);
    return w.finish();
}

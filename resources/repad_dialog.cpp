// The reinforcing pad's dialog "IDD_DLG_REPAD": name, header and branch
// diameters, branch angle and offset, pad thickness, shape with its width,
// lengths and radius, the material with its explanation (117), and the
// bevel kind of the pad's edges. The module shows or hides the length and
// radius rows (edit, units label and caption 114-116) by shape.
#include "platform/win.h"
#include "resources/program_resources.h"

namespace {

using tubrix_platform::DialogResource;

constexpr DWORD CHILD = WS_CHILD | WS_VISIBLE;
constexpr DWORD LABEL = CHILD;
constexpr DWORD EDIT = CHILD | WS_BORDER | WS_TABSTOP;
// Diameter combos: a list with an edit field; filled by inserting at the end.
constexpr DWORD SIZE_COMBO =
    CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_SORT | CBS_HASSTRINGS | CBS_NOINTEGRALHEIGHT;
constexpr DWORD KEYWORD_LIST = CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

const DialogResource repadDialog{
    nullptr, WS_CHILD | DS_SETFONT, 2, 2, 154, 280, "MS Sans Serif", 8,
    {
        {"STATIC", "Joint Name", -1, LABEL, 4, 7, 48, 12},
        {"EDIT", "", 100, EDIT, 50, 5, 100, 12},
        {"STATIC", "Header OD", -1, LABEL, 4, 22, 40, 12},
        {"COMBOBOX", "", 102, SIZE_COMBO, 50, 20, 83, 55},
        {"STATIC", "in", 1204, LABEL, 138, 22, 15, 8},
        {"STATIC", "Branch OD", -1, LABEL, 4, 37, 40, 12},
        {"COMBOBOX", "", 103, SIZE_COMBO, 50, 35, 83, 55},
        {"STATIC", "in", 1205, LABEL, 138, 37, 15, 8},
        {"STATIC", "Joint Angle", -1, LABEL, 4, 52, 47, 12},
        {"EDIT", "", 104, EDIT, 60, 50, 40, 12},
        {"STATIC", "deg", -1, LABEL, 105, 52, 15, 8},
        {"STATIC", "Lateral Offset", -1, LABEL, 4, 67, 47, 12},
        {"EDIT", "", 105, EDIT, 60, 65, 40, 12},
        {"STATIC", "in", 1206, LABEL, 105, 67, 15, 8},
        {"STATIC", "Pad Thickness", -1, LABEL, 4, 82, 55, 12},
        {"EDIT", "", 113, EDIT, 60, 80, 40, 12},
        {"STATIC", "in", 1207, LABEL, 105, 82, 15, 8},
        {"STATIC", "Shape", -1, LABEL, 12, 97, 90, 12},
        {"COMBOBOX", "", 109, KEYWORD_LIST, 40, 95, 80, 55},
        {"STATIC", "Pad Width", -1, LABEL, 4, 112, 47, 12},
        {"EDIT", "", 106, EDIT, 60, 110, 40, 12},
        {"STATIC", "in", 1208, LABEL, 105, 112, 15, 8},
        {"STATIC", "Pad Length A", 115, LABEL, 4, 127, 47, 12},
        {"EDIT", "", 107, EDIT, 60, 125, 40, 12},
        {"STATIC", "in", 1227, LABEL, 105, 127, 15, 8},
        {"STATIC", "Pad Length B", 116, LABEL, 4, 142, 47, 12},
        {"EDIT", "", 108, EDIT, 60, 140, 40, 12},
        {"STATIC", "in", 1228, LABEL, 105, 142, 15, 8},
        {"STATIC", "Pad Radius", 114, LABEL, 4, 157, 47, 12},
        {"EDIT", "", 110, EDIT, 60, 155, 40, 12},
        {"STATIC", "in", 1229, LABEL, 105, 157, 15, 8},
        {"STATIC", "Material", -1, LABEL, 12, 172, 90, 12},
        {"COMBOBOX", "", 111, KEYWORD_LIST, 40, 170, 80, 55},
        {"STATIC", " ", 117, LABEL, 5, 187, 148, 22},
        {"BUTTON", "Joint Construction", -1, CHILD | BS_GROUPBOX, 4, 217, 148, 43},
        {"STATIC", "Pad bevel type", -1, LABEL, 12, 227, 90, 12},
        {"COMBOBOX", "", 112, KEYWORD_LIST, 12, 240, 120, 55},
    },
    0};

}  // namespace

void resources_register_repad_dialog()
{
    tubrix_platform::registerDialogResource(nullptr, "IDD_DLG_REPAD", repadDialog);
}

// The cone branch module's dialogs "IDD_DLG_CONEBRANCH" and
// "IDD_DLG_CONEMITER": name, both components' diameters at each end,
// lengths, origins and walls, the angle and both offsets, then (the branch)
// where the branch ends or (the miter) the near-parallel simplification,
// and the joint construction: the bevel of each component.
#include "platform/win.h"
#include "resources/program_resources.h"

namespace {

using tubrix_platform::DialogResource;

// WS_VISIBLE is part of the base style because a control created without it stays hidden until
// code shows it.
constexpr DWORD CHILD = WS_CHILD | WS_VISIBLE;
// With no SS_NOTIFY the labels send no click messages to the dialog, and with no WS_TABSTOP the
// Tab key passes over them.
constexpr DWORD LABEL = CHILD;
// ES_AUTOHSCROLL is not set, so typing stops when the text fills the box: at 100 units of width
// for the joint name, at 30 for the angle.
constexpr DWORD EDIT = CHILD | WS_BORDER | WS_TABSTOP;
// BS_AUTOCHECKBOX flips its own tick on a click, so dialog code only has to read or set the state.
constexpr DWORD CHECKBOX = CHILD | WS_TABSTOP | BS_AUTOCHECKBOX;
// Size combos: the lists are filled by inserting at the end, so the sorted
// style leaves them in table order.
constexpr DWORD SIZE_COMBO =
    CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_SORT | CBS_HASSTRINGS | CBS_NOINTEGRALHEIGHT;
// CBS_DROPDOWNLIST lets the user pick but not type, unlike the size combos. There is no CBS_SORT,
// so even strings sent with CB_ADDSTRING keep the order in which they were added.
constexpr DWORD KEYWORD_LIST = CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

// Positions and sizes are in dialog units, which scale with the font named here, so another font
// resizes the whole layout. A combo's height covers its field and its dropped list together: the
// 55 of the combo at 18 does not hide the row at 33. Controls with id -1 cannot be told apart by
// id; the "in" labels have ids of their own, which do not rise in order down the page (1208, 1227,
// 1228, 1229, 1204). The group box only draws a frame, and its lists are placed from the dialog's
// corner, not from the box.
const DialogResource coneBranchDialog{
    nullptr, WS_CHILD | DS_SETFONT, 2, 2, 154, 700, "MS Sans Serif", 8,
    {
        {"STATIC", "Joint Name", -1, LABEL, 4, 7, 44, 12},
        {"EDIT", "", 1025, EDIT, 50, 3, 100, 12},
        {"STATIC", "Header OD", -1, LABEL, 4, 22, 44, 12},
        {"COMBOBOX", "", 1000, SIZE_COMBO, 50, 18, 83, 55},
        {"STATIC", "in", 1208, LABEL, 138, 22, 15, 8},
        {"STATIC", "Header OD2", -1, LABEL, 4, 37, 44, 12},
        {"COMBOBOX", "", 1300, SIZE_COMBO, 50, 33, 83, 55},
        {"STATIC", "in", 1227, LABEL, 138, 37, 15, 8},
        {"STATIC", "Header Len", -1, LABEL, 4, 52, 44, 12},
        {"EDIT", "", 1301, EDIT, 60, 49, 40, 12},
        {"STATIC", "in", 1228, LABEL, 104, 52, 15, 8},
        {"STATIC", "Header Org", -1, LABEL, 4, 67, 44, 12},
        {"EDIT", "", 1302, EDIT, 60, 64, 40, 12},
        {"STATIC", "in", 1229, LABEL, 104, 67, 15, 8},
        {"STATIC", "Header Wall", -1, LABEL, 4, 82, 44, 12},
        {"COMBOBOX", "", 1026, SIZE_COMBO, 50, 78, 83, 55},
        {"STATIC", "in", 1204, LABEL, 138, 82, 15, 8},
        {"STATIC", "Branch OD", -1, LABEL, 4, 97, 44, 12},
        {"COMBOBOX", "", 1001, SIZE_COMBO, 50, 93, 83, 55},
        {"STATIC", "in", 1205, LABEL, 138, 97, 15, 8},
        {"STATIC", "Branch OD2", -1, LABEL, 4, 112, 44, 12},
        {"COMBOBOX", "", 1303, SIZE_COMBO, 50, 108, 83, 55},
        {"STATIC", "in", 1230, LABEL, 138, 112, 15, 8},
        {"STATIC", "Branch Len", -1, LABEL, 4, 127, 44, 12},
        {"EDIT", "", 1304, EDIT, 60, 124, 40, 12},
        {"STATIC", "in", 1231, LABEL, 104, 127, 15, 8},
        {"STATIC", "Branch Org", -1, LABEL, 4, 142, 44, 12},
        {"EDIT", "", 1305, EDIT, 60, 139, 40, 12},
        {"STATIC", "in", 1232, LABEL, 104, 142, 15, 8},
        {"STATIC", "Branch Wall", -1, LABEL, 4, 157, 44, 12},
        {"COMBOBOX", "", 1002, SIZE_COMBO, 50, 153, 83, 55},
        {"STATIC", "in", 1206, LABEL, 138, 157, 15, 8},
        {"STATIC", "Branch Angle", -1, LABEL, 4, 172, 44, 12},
        {"EDIT", "", 1004, EDIT, 60, 169, 30, 12},
        {"STATIC", "deg", -1, LABEL, 94, 172, 14, 8},
        {"STATIC", "Lateral Offset", -1, LABEL, 4, 187, 44, 12},
        {"EDIT", "", 1003, EDIT, 60, 184, 40, 12},
        {"STATIC", "in", 1207, LABEL, 104, 187, 15, 8},
        {"STATIC", "Vertical Offset", -1, LABEL, 4, 202, 55, 12},
        {"EDIT", "", 1306, EDIT, 60, 199, 40, 12},
        {"STATIC", "in", 1233, LABEL, 104, 202, 15, 8},
        {"BUTTON", "Joint Construction", -1, CHILD | BS_GROUPBOX, 4, 217, 148, 93},
        {"STATIC", "Branch ends", -1, LABEL, 12, 226, 80, 12},
        {"COMBOBOX", "", 1107, KEYWORD_LIST, 12, 235, 120, 95},
        {"STATIC", "Header cone bevel type", -1, LABEL, 12, 254, 90, 12},
        {"COMBOBOX", "", 1027, KEYWORD_LIST, 12, 263, 120, 55},
        {"STATIC", "Branch cone bevel type", -1, LABEL, 12, 282, 90, 12},
        {"COMBOBOX", "", 1028, KEYWORD_LIST, 12, 291, 120, 55},
    },
    0};

// The rows down to the vertical offset keep the ids and places of the branch dialog, so 1001 is
// the branch's diameter there and the second cone's here; renumbering one table alone would end
// that match. The check box 1103 stands in for the list 1107 and fills 215 to 225, which is why
// the group box starts at 231 and not at 217. It holds two label and list pairs, 28 units apart,
// where the branch has three, so it is 66 high and not 93.
const DialogResource coneMiterDialog{
    nullptr, WS_CHILD | DS_SETFONT, 2, 2, 154, 700, "MS Sans Serif", 8,
    {
        {"STATIC", "Joint Name", -1, LABEL, 4, 7, 44, 12},
        {"EDIT", "", 1025, EDIT, 50, 3, 100, 12},
        {"STATIC", "Primary OD", -1, LABEL, 4, 22, 44, 12},
        {"COMBOBOX", "", 1000, SIZE_COMBO, 50, 18, 83, 55},
        {"STATIC", "in", 1208, LABEL, 138, 22, 15, 8},
        {"STATIC", "Primary OD2", -1, LABEL, 4, 37, 44, 12},
        {"COMBOBOX", "", 1300, SIZE_COMBO, 50, 33, 83, 55},
        {"STATIC", "in", 1227, LABEL, 138, 37, 15, 8},
        {"STATIC", "Primary Len", -1, LABEL, 4, 52, 44, 12},
        {"EDIT", "", 1301, EDIT, 60, 49, 40, 12},
        {"STATIC", "in", 1228, LABEL, 104, 52, 15, 8},
        {"STATIC", "Primary Org", -1, LABEL, 4, 67, 44, 12},
        {"EDIT", "", 1302, EDIT, 60, 64, 40, 12},
        {"STATIC", "in", 1229, LABEL, 104, 67, 15, 8},
        {"STATIC", "Primary Wall", -1, LABEL, 4, 82, 44, 12},
        {"COMBOBOX", "", 1026, SIZE_COMBO, 50, 78, 83, 55},
        {"STATIC", "in", 1204, LABEL, 138, 82, 15, 8},
        {"STATIC", "Second OD", -1, LABEL, 4, 97, 44, 12},
        {"COMBOBOX", "", 1001, SIZE_COMBO, 50, 93, 83, 55},
        {"STATIC", "in", 1205, LABEL, 138, 97, 15, 8},
        {"STATIC", "Second OD2", -1, LABEL, 4, 112, 44, 12},
        {"COMBOBOX", "", 1303, SIZE_COMBO, 50, 108, 83, 55},
        {"STATIC", "in", 1230, LABEL, 138, 112, 15, 8},
        {"STATIC", "Second Len", -1, LABEL, 4, 127, 44, 12},
        {"EDIT", "", 1304, EDIT, 60, 124, 40, 12},
        {"STATIC", "in", 1231, LABEL, 104, 127, 15, 8},
        {"STATIC", "Second Org", -1, LABEL, 4, 142, 44, 12},
        {"EDIT", "", 1305, EDIT, 60, 139, 40, 12},
        {"STATIC", "in", 1232, LABEL, 104, 142, 15, 8},
        {"STATIC", "Second Wall", -1, LABEL, 4, 157, 44, 12},
        {"COMBOBOX", "", 1002, SIZE_COMBO, 50, 153, 83, 55},
        {"STATIC", "in", 1206, LABEL, 138, 157, 15, 8},
        {"STATIC", "Miter Angle", -1, LABEL, 4, 172, 44, 12},
        {"EDIT", "", 1004, EDIT, 60, 169, 30, 12},
        {"STATIC", "deg", -1, LABEL, 94, 172, 14, 8},
        {"STATIC", "Lateral Offset", -1, LABEL, 4, 187, 44, 12},
        {"EDIT", "", 1003, EDIT, 60, 184, 40, 12},
        {"STATIC", "in", 1207, LABEL, 104, 187, 15, 8},
        {"STATIC", "Vertical Offset", -1, LABEL, 4, 202, 55, 12},
        {"EDIT", "", 1306, EDIT, 60, 199, 40, 12},
        {"STATIC", "in", 1233, LABEL, 104, 202, 15, 8},
        {"BUTTON", "simplify near parallel surfaces", 1103, CHECKBOX, 4, 215, 140, 10},
        {"BUTTON", "Joint Construction", -1, CHILD | BS_GROUPBOX, 4, 231, 148, 66},
        {"STATIC", "Primary bevel type", -1, LABEL, 12, 240, 90, 12},
        {"COMBOBOX", "", 1027, KEYWORD_LIST, 12, 249, 120, 55},
        {"STATIC", "Second bevel type", -1, LABEL, 12, 268, 90, 12},
        {"COMBOBOX", "", 1028, KEYWORD_LIST, 12, 277, 120, 55},
    },
    0};

}  // namespace

// Neither dialog is registered under its name until this has run. Both tables have static storage,
// so they stay valid after it returns.
void resources_register_cone_dialogs()
{
    // The name is the key for the lookup, so code that opens the dialog must ask for this same
    // string.
    tubrix_platform::registerDialogResource(nullptr, "IDD_DLG_CONEBRANCH", coneBranchDialog);
    tubrix_platform::registerDialogResource(nullptr, "IDD_DLG_CONEMITER", coneMiterDialog);
}

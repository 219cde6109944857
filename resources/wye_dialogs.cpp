// The wye module's dialogs: "IDD_DLG_WYE" (name, pipe size and wall, wye
// angle, bevel kind), "IDD_DLG_CROSS" (the same without the angle) and
// "IDD_DLG_WYEPLATE" (the wye's with the crotch plate's six values).
#include "platform/win.h"
#include "resources/program_resources.h"

namespace {

using tubrix_platform::DialogResource;

// Shared by the controls of all three dialogs, group boxes included: WS_VISIBLE shows a control as
// soon as its dialog is shown, with no separate call.
constexpr DWORD CHILD = WS_CHILD | WS_VISIBLE;
constexpr DWORD LABEL = CHILD;
// WS_TABSTOP is on the edits and combos but not on the labels, so the Tab key passes from one
// input to the next in list order.
constexpr DWORD EDIT = CHILD | WS_BORDER | WS_TABSTOP;
// Size combos: the lists are filled by inserting at the end, so the sorted
// style leaves them in table order.
constexpr DWORD SIZE_COMBO =
    CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_SORT | CBS_HASSTRINGS | CBS_NOINTEGRALHEIGHT;
// CBS_DROPDOWNLIST lets the user pick a listed entry but not type one. The size combos use
// CBS_DROPDOWN instead, so a size missing from the table can be typed in.
constexpr DWORD KEYWORD_LIST = CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

// Each control gives its class, text, id, style, then x, y, width and height. Captions share the
// id -1 and so cannot be addressed singly, while the "in" labels have ids of their own through
// which their text can be changed. Here 105 belongs to the OD and 104 to the wall, the reverse of
// the order of the combos 101 and 102. A combo's height of 55 covers its dropped list, not just
// the closed box.
const DialogResource wyeDialog{
    nullptr, WS_CHILD | DS_SETFONT, 2, 2, 154, 300, "MS Sans Serif", 8,
    {
        {"STATIC", "Joint Name", -1, LABEL, 4, 7, 48, 12},
        {"EDIT", "", 100, EDIT, 50, 5, 100, 12},
        {"STATIC", "Pipe OD", -1, LABEL, 4, 22, 40, 12},
        {"COMBOBOX", "", 101, SIZE_COMBO, 50, 20, 83, 55},
        {"STATIC", "Pipe Wall", -1, LABEL, 4, 37, 40, 12},
        {"COMBOBOX", "", 102, SIZE_COMBO, 50, 35, 83, 55},
        {"STATIC", "Wye Angle", -1, LABEL, 4, 52, 47, 12},
        {"EDIT", "90", 103, EDIT, 60, 50, 30, 12},
        {"STATIC", "in", 105, LABEL, 138, 22, 15, 8},
        {"STATIC", "in", 104, LABEL, 138, 37, 15, 8},
        {"STATIC", "deg", -1, LABEL, 94, 52, 14, 8},
        {"BUTTON", "Joint Construction", -1, CHILD | BS_GROUPBOX, 4, 67, 148, 43},
        {"STATIC", "Pipe bevel type", -1, LABEL, 12, 77, 90, 12},
        {"COMBOBOX", "", 106, KEYWORD_LIST, 12, 90, 120, 55},
    },
    0};

// Ids and positions match the wye dialog's, so code for the name, sizes and bevel works on both.
// There is no control 103 here, so a lookup of the angle finds nothing. The angle's row at y 50
// stays empty and the group box remains at 67.
const DialogResource crossDialog{
    nullptr, WS_CHILD | DS_SETFONT, 2, 2, 154, 300, "MS Sans Serif", 8,
    {
        {"STATIC", "Joint Name", -1, LABEL, 4, 7, 48, 12},
        {"EDIT", "", 100, EDIT, 50, 5, 100, 12},
        {"STATIC", "Pipe OD", -1, LABEL, 4, 22, 40, 12},
        {"COMBOBOX", "", 101, SIZE_COMBO, 50, 20, 83, 55},
        {"STATIC", "Pipe Wall", -1, LABEL, 4, 37, 40, 12},
        {"COMBOBOX", "", 102, SIZE_COMBO, 50, 35, 83, 55},
        {"STATIC", "in", 105, LABEL, 138, 22, 15, 8},
        {"STATIC", "in", 104, LABEL, 138, 37, 15, 8},
        {"BUTTON", "Joint Construction", -1, CHILD | BS_GROUPBOX, 4, 67, 148, 43},
        {"STATIC", "Pipe bevel type", -1, LABEL, 12, 77, 90, 12},
        {"COMBOBOX", "", 106, KEYWORD_LIST, 12, 90, 120, 55},
    },
    0};

// The six plate rows are 15 units apart, so the bevel combo sits 6 * 15 = 90 lower than in the wye
// dialog (180 against 90) and the dialog is 90 taller. Inputs keep the ids 100 to 103 and 106, but
// the unit labels of OD and wall are 1204 and 1205 here, not 105 and 104. The unit ids are not one
// run: they jump from 1208 to 1227, so a loop over them needs both ranges.
const DialogResource plateDialog{
    nullptr, WS_CHILD | DS_SETFONT, 2, 2, 154, 390, "MS Sans Serif", 8,
    {
        {"STATIC", "Joint Name", -1, LABEL, 4, 7, 48, 12},
        {"EDIT", "", 100, EDIT, 50, 5, 100, 12},
        {"STATIC", "Pipe OD", -1, LABEL, 4, 22, 40, 12},
        {"COMBOBOX", "", 101, SIZE_COMBO, 50, 20, 83, 55},
        {"STATIC", "Pipe Wall", -1, LABEL, 4, 37, 40, 12},
        {"COMBOBOX", "", 102, SIZE_COMBO, 50, 35, 83, 55},
        {"STATIC", "Wye Angle", -1, LABEL, 4, 52, 47, 12},
        {"EDIT", "90", 103, EDIT, 60, 50, 30, 12},
        {"STATIC", "Plate Thick", -1, LABEL, 4, 67, 47, 12},
        {"EDIT", "", 107, EDIT, 60, 65, 30, 12},
        {"STATIC", "Plate Length", -1, LABEL, 4, 82, 47, 12},
        {"EDIT", "", 1044, EDIT, 60, 80, 30, 12},
        {"STATIC", "Crotch Length", -1, LABEL, 4, 97, 47, 12},
        {"EDIT", "", 1045, EDIT, 60, 95, 30, 12},
        {"STATIC", "Plate Width", -1, LABEL, 4, 112, 47, 12},
        {"EDIT", "", 1046, EDIT, 60, 110, 30, 12},
        {"STATIC", "Plate Radius", -1, LABEL, 4, 127, 47, 12},
        {"EDIT", "", 1047, EDIT, 60, 125, 30, 12},
        {"STATIC", "Post Diam", -1, LABEL, 4, 142, 47, 12},
        {"EDIT", "", 1048, EDIT, 60, 140, 30, 12},
        {"STATIC", "in", 1204, LABEL, 138, 22, 15, 8},
        {"STATIC", "in", 1205, LABEL, 138, 37, 15, 8},
        {"STATIC", "deg", -1, LABEL, 94, 52, 14, 8},
        {"STATIC", "in", 1206, LABEL, 94, 67, 15, 8},
        {"STATIC", "in", 1207, LABEL, 94, 82, 15, 8},
        {"STATIC", "in", 1208, LABEL, 94, 97, 15, 8},
        {"STATIC", "in", 1227, LABEL, 94, 112, 15, 8},
        {"STATIC", "in", 1228, LABEL, 94, 127, 15, 8},
        {"STATIC", "in", 1229, LABEL, 94, 142, 15, 8},
        {"BUTTON", "Joint Construction", -1, CHILD | BS_GROUPBOX, 4, 158, 148, 43},
        {"STATIC", "Pipe bevel type", -1, LABEL, 12, 167, 90, 12},
        {"COMBOBOX", "", 106, KEYWORD_LIST, 12, 180, 120, 55},
    },
    0};

}  // namespace

void resources_register_wye_dialogs()
{
    tubrix_platform::registerDialogResource(nullptr, "IDD_DLG_WYE", wyeDialog);
    tubrix_platform::registerDialogResource(nullptr, "IDD_DLG_CROSS", crossDialog);
    tubrix_platform::registerDialogResource(nullptr, "IDD_DLG_WYEPLATE", plateDialog);
}

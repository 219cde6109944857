// The bevel's and the cone bevel's dialogs "IDD_DLG_BEVEL" and
// "IDD_DLG_CONEBEVEL": name, sizes, plate thickness, bevel angle, and the
// joint construction (where the pipe ends and the bevel of each cut).
#include "platform/win.h"
#include "resources/program_resources.h"

namespace {

using tubrix_platform::DialogResource;

constexpr DWORD CHILD = WS_CHILD | WS_VISIBLE;
// Labels have no WS_TABSTOP, so the Tab key passes from one input field to the next.
constexpr DWORD LABEL = CHILD;
constexpr DWORD EDIT = CHILD | WS_BORDER | WS_TABSTOP;
// Size combos: the lists are filled by inserting at the end, so the sorted
// style leaves them in table order.
constexpr DWORD SIZE_COMBO =
    CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_SORT | CBS_HASSTRINGS | CBS_NOINTEGRALHEIGHT;
// Unlike the size combos, which also take typed text, CBS_DROPDOWNLIST accepts nothing but an
// entry of the list. It has no CBS_SORT, so appended entries keep the order they were added in.
constexpr DWORD KEYWORD_LIST = CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD GROUP = CHILD | BS_GROUPBOX;

// Tab follows the order of the items, so each new field belongs at its row's place in the list.
// Labels with id -1 cannot be told apart by id, while the unit labels 105 to 107 can be reached
// singly, for OD, wall and plate thickness. A combo's height includes its dropped list: 101 starts
// at 20 and reaches 75, across the rows below it, but covers them only while open.
const DialogResource bevelDialog{
    nullptr, WS_CHILD | DS_SETFONT, 2, 2, 154, 300, "MS Sans Serif", 8,
    {
        {"STATIC", "Joint Name", -1, LABEL, 4, 7, 48, 12},
        {"EDIT", "", 100, EDIT, 50, 5, 100, 12},
        {"STATIC", "Pipe OD", -1, LABEL, 4, 22, 40, 12},
        {"COMBOBOX", "", 101, SIZE_COMBO, 50, 20, 83, 55},
        {"STATIC", "Pipe Wall", -1, LABEL, 4, 37, 40, 12},
        {"COMBOBOX", "", 102, SIZE_COMBO, 50, 35, 83, 55},
        {"STATIC", "Plate Thick", -1, LABEL, 4, 52, 40, 12},
        {"EDIT", "", 103, EDIT, 50, 50, 83, 12},
        {"STATIC", "Bevel Angle", -1, LABEL, 4, 67, 47, 12},
        {"EDIT", "45", 104, EDIT, 60, 65, 30, 12},
        {"STATIC", "in", 105, LABEL, 138, 22, 15, 8},
        {"STATIC", "in", 106, LABEL, 138, 37, 15, 8},
        {"STATIC", "in", 107, LABEL, 138, 52, 15, 8},
        {"STATIC", "deg", -1, LABEL, 94, 67, 14, 8},
        {"BUTTON", "Joint Construction", -1, GROUP, 4, 82, 148, 93},
        {"STATIC", "Pipe ends", -1, LABEL, 12, 92, 80, 12},
        {"COMBOBOX", "", 108, KEYWORD_LIST, 12, 101, 120, 95},
        {"STATIC", "Pipe bevel type", -1, LABEL, 12, 120, 90, 12},
        {"COMBOBOX", "", 109, KEYWORD_LIST, 12, 129, 120, 55},
        {"STATIC", "Plate bevel type", -1, LABEL, 12, 148, 90, 12},
        {"COMBOBOX", "", 110, KEYWORD_LIST, 12, 157, 120, 55},
    },
    0};

// The fields shared with the bevel keep their ids, and 111 to 113 add the second OD, the length
// and the origin. These three rows of 15 units push everything below them down by 45: the wall
// combo moves from 35 to 80 and the group box from 82 to 127. The unit labels are numbered by row
// instead, so 106 stands beside the wall in the bevel but beside OD2 here, and 107 beside the
// length. Code that handles both dialogs cannot tie those ids to one quantity.
const DialogResource coneBevelDialog{
    nullptr, WS_CHILD | DS_SETFONT, 2, 2, 154, 300, "MS Sans Serif", 8,
    {
        {"STATIC", "Joint Name", -1, LABEL, 4, 7, 48, 12},
        {"EDIT", "", 100, EDIT, 50, 5, 100, 12},
        {"STATIC", "Cone OD", -1, LABEL, 4, 22, 40, 12},
        {"COMBOBOX", "", 101, SIZE_COMBO, 50, 20, 83, 55},
        {"STATIC", "Cone OD2", -1, LABEL, 4, 37, 48, 12},
        {"COMBOBOX", "", 111, SIZE_COMBO, 50, 33, 83, 55},
        {"STATIC", "Cone Len", -1, LABEL, 4, 52, 48, 12},
        {"EDIT", "", 112, EDIT, 50, 48, 83, 12},
        {"STATIC", "Cone Org", -1, LABEL, 4, 67, 48, 12},
        {"EDIT", "", 113, EDIT, 50, 63, 83, 12},
        {"STATIC", "Cone Wall", -1, LABEL, 4, 82, 40, 12},
        {"COMBOBOX", "", 102, SIZE_COMBO, 50, 80, 83, 55},
        {"STATIC", "Plate Thick", -1, LABEL, 4, 97, 40, 12},
        {"EDIT", "", 103, EDIT, 50, 95, 83, 12},
        {"STATIC", "Bevel Angle", -1, LABEL, 4, 112, 47, 12},
        {"EDIT", "45", 104, EDIT, 60, 110, 30, 12},
        {"STATIC", "in", 105, LABEL, 138, 22, 15, 8},
        {"STATIC", "in", 106, LABEL, 138, 37, 15, 8},
        {"STATIC", "in", 107, LABEL, 138, 52, 15, 8},
        {"STATIC", "in", 114, LABEL, 138, 67, 15, 8},
        {"STATIC", "in", 115, LABEL, 138, 82, 15, 8},
        {"STATIC", "in", 116, LABEL, 138, 97, 15, 8},
        {"STATIC", "deg", -1, LABEL, 94, 112, 14, 8},
        {"BUTTON", "Joint Construction", -1, GROUP, 4, 127, 148, 93},
        {"STATIC", "Cone ends", -1, LABEL, 12, 137, 80, 12},
        {"COMBOBOX", "", 108, KEYWORD_LIST, 12, 147, 120, 95},
        {"STATIC", "Cone bevel type", -1, LABEL, 12, 162, 90, 12},
        {"COMBOBOX", "", 109, KEYWORD_LIST, 12, 172, 120, 55},
        {"STATIC", "Plate bevel type", -1, LABEL, 12, 187, 90, 12},
        {"COMBOBOX", "", 110, KEYWORD_LIST, 12, 197, 120, 55},
    },
    0};

}  // namespace

void resources_register_bevel_dialogs()
{
    // The dialogs are registered under their names, so a name changed here has to change wherever
    // the dialog is asked for.
    tubrix_platform::registerDialogResource(nullptr, "IDD_DLG_BEVEL", bevelDialog);
    tubrix_platform::registerDialogResource(nullptr, "IDD_DLG_CONEBEVEL", coneBevelDialog);
}

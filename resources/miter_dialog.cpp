// The miter joint's dialog "IDD_DLG_MITER": name, pipe size and wall, joint
// angle, and the bevel kind of the cut.
#include "platform/win.h"
#include "resources/program_resources.h"

namespace {

using tubrix_platform::DialogResource;

constexpr DWORD CHILD = WS_CHILD | WS_VISIBLE;
constexpr DWORD LABEL = CHILD;
constexpr DWORD EDIT = CHILD | WS_BORDER | WS_TABSTOP;
// Size combos: the lists are filled by inserting at the end, so the sorted
// style leaves them in table order.
constexpr DWORD SIZE_COMBO =
    CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_SORT | CBS_HASSTRINGS | CBS_NOINTEGRALHEIGHT;
constexpr DWORD KEYWORD_LIST = CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

const DialogResource miterDialog{
    nullptr, WS_CHILD | DS_SETFONT, 2, 2, 154, 300, "MS Sans Serif", 8,
    {
        {"STATIC", "Joint Name", -1, LABEL, 4, 7, 48, 12},
        {"EDIT", "", 100, EDIT, 50, 5, 100, 12},
        {"STATIC", "Pipe OD", -1, LABEL, 4, 22, 40, 12},
        {"COMBOBOX", "", 101, SIZE_COMBO, 50, 20, 83, 55},
        {"STATIC", "Pipe Wall", -1, LABEL, 4, 37, 40, 12},
        {"COMBOBOX", "", 102, SIZE_COMBO, 50, 35, 83, 55},
        {"STATIC", "Joint Angle", -1, LABEL, 4, 52, 47, 12},
        {"EDIT", "90", 103, EDIT, 60, 50, 30, 12},
        {"STATIC", "in", 105, LABEL, 138, 22, 15, 8},
        {"STATIC", "in", 104, LABEL, 138, 37, 15, 8},
        {"STATIC", "deg", -1, LABEL, 94, 52, 14, 8},
        {"BUTTON", "Joint Construction", -1, CHILD | BS_GROUPBOX, 4, 67, 148, 43},
        {"STATIC", "Pipe bevel type", -1, LABEL, 12, 77, 90, 12},
        {"COMBOBOX", "", 106, KEYWORD_LIST, 12, 90, 120, 55},
    },
    0};

}  // namespace

void resources_register_miter_dialog()
{
    tubrix_platform::registerDialogResource(nullptr, "IDD_DLG_MITER", miterDialog);
}

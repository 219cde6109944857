// The rolling offset joint's dialog "IDD_DLG_OFFSET": name, pipe size and
// wall, the three distances, the two computed texts (true offset and miter
// angle), and the bevel kind of every cut.
#include "platform/win.h"
#include "resources/program_resources.h"

namespace {

using tubrix_platform::DialogResource;

constexpr DWORD CHILD = WS_CHILD | WS_VISIBLE;
constexpr DWORD LABEL = CHILD | SS_NOTIFY;
constexpr DWORD EDIT = CHILD | WS_BORDER | WS_TABSTOP;
// Size combos: the lists are filled by inserting at the end, so the sorted
// style leaves them in table order.
constexpr DWORD SIZE_COMBO =
    CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_SORT | CBS_HASSTRINGS | CBS_NOINTEGRALHEIGHT;
constexpr DWORD KEYWORD_LIST = CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

const DialogResource offsetDialog{
    nullptr, WS_CHILD | DS_SETFONT, 2, 2, 154, 300, "MS Sans Serif", 8,
    {
        {"STATIC", "Joint Name", -1, LABEL, 4, 7, 48, 12},
        {"EDIT", "", 100, EDIT | ES_AUTOHSCROLL, 50, 5, 100, 12},
        {"STATIC", "Pipe OD", -1, LABEL, 4, 22, 40, 12},
        {"COMBOBOX", "", 101, SIZE_COMBO, 50, 20, 83, 55},
        {"STATIC", "Pipe Wall", -1, LABEL, 4, 37, 40, 12},
        {"COMBOBOX", "", 102, SIZE_COMBO, 50, 35, 83, 55},
        {"STATIC", "Run", -1, LABEL, 4, 52, 20, 12},
        {"EDIT", "", 103, EDIT, 50, 50, 30, 12},
        {"STATIC", "Set", -1, LABEL, 4, 67, 20, 12},
        {"EDIT", "", 104, EDIT, 50, 65, 30, 12},
        {"STATIC", "Roll", -1, LABEL, 4, 82, 20, 12},
        {"EDIT", "", 105, EDIT, 50, 80, 30, 12},
        {"STATIC", "in", 106, LABEL, 138, 22, 15, 8},
        {"STATIC", "in", 107, LABEL, 138, 37, 15, 8},
        {"STATIC", "in", 108, LABEL, 85, 52, 15, 8},
        {"STATIC", "in", 109, LABEL, 85, 67, 15, 8},
        {"STATIC", "in", 110, LABEL, 85, 82, 15, 8},
        {"STATIC", "", 112, LABEL, 15, 97, 80, 12},
        {"STATIC", "", 113, LABEL, 90, 97, 60, 12},
        {"BUTTON", "Joint Construction", -1, CHILD | BS_GROUPBOX, 4, 112, 148, 43},
        {"STATIC", "Pipe bevel type", -1, LABEL, 12, 122, 90, 12},
        {"COMBOBOX", "", 111, KEYWORD_LIST, 12, 135, 120, 55},
    },
    0};

}  // namespace

void resources_register_offset_dialog()
{
    tubrix_platform::registerDialogResource(nullptr, "IDD_DLG_OFFSET", offsetDialog);
}

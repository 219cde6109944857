// The dead end cap joint's dialog "IDD_DLG_ENDCAP": name, pipe size and
// wall, cap size and wall, and the bevel kind of both cuts.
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

const DialogResource endcapDialog{
    nullptr, WS_CHILD | DS_SETFONT, 2, 2, 154, 300, "MS Sans Serif", 8,
    {
        {"STATIC", "Joint Name", -1, LABEL, 4, 7, 48, 12},
        {"EDIT", "", 100, EDIT, 50, 5, 100, 12},
        {"STATIC", "Pipe OD", -1, LABEL, 4, 22, 40, 12},
        {"COMBOBOX", "", 101, SIZE_COMBO, 50, 20, 83, 55},
        {"STATIC", "Pipe Wall", -1, LABEL, 4, 37, 40, 12},
        {"COMBOBOX", "", 102, SIZE_COMBO, 50, 35, 83, 55},
        {"STATIC", "Cap OD", -1, LABEL, 4, 52, 40, 12},
        {"COMBOBOX", "", 112, SIZE_COMBO, 50, 50, 83, 55},
        {"STATIC", "Cap Wall", -1, LABEL, 4, 67, 40, 12},
        {"COMBOBOX", "", 113, SIZE_COMBO, 50, 65, 83, 55},
        {"STATIC", "in", 105, LABEL, 138, 21, 15, 8},
        {"STATIC", "in", 104, LABEL, 138, 36, 15, 8},
        {"STATIC", "in", 110, LABEL, 138, 51, 15, 8},
        {"STATIC", "in", 111, LABEL, 138, 66, 15, 8},
        {"BUTTON", "Joint Construction", -1, CHILD | BS_GROUPBOX, 4, 81, 148, 41},
        {"STATIC", "Pipe bevel type", -1, LABEL, 12, 92, 90, 12},
        {"COMBOBOX", "", 106, KEYWORD_LIST, 12, 103, 120, 55},
    },
    0};

}  // namespace

void resources_register_endcap_dialog()
{
    tubrix_platform::registerDialogResource(nullptr, "IDD_DLG_ENDCAP", endcapDialog);
}

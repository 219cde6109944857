// The elbow branch's dialog "IDD_DLG_ELBOWBRANCH", one for its three
// classes: name, the pipe's size and wall, the elbow's size and bend
// radius, the offsets and the bevel kind. The offset label 1039 and the
// lateral row (1038, 1003, 1216) are set per class when the dialog is filled.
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

const DialogResource elbowBranchDialog{
    nullptr, WS_CHILD | DS_SETFONT, 2, 2, 154, 300, "MS Sans Serif", 8,
    {
        {"STATIC", "Joint Name", -1, LABEL, 4, 7, 48, 12},
        {"EDIT", "", 1025, EDIT, 50, 5, 100, 12},
        {"STATIC", "Pipe OD", -1, LABEL, 4, 22, 40, 12},
        {"COMBOBOX", "", 1000, SIZE_COMBO, 50, 20, 83, 55},
        {"STATIC", "in", 1211, LABEL, 138, 22, 15, 8},
        {"STATIC", "Pipe Wall", -1, LABEL, 4, 37, 40, 12},
        {"COMBOBOX", "", 1026, SIZE_COMBO, 50, 35, 83, 55},
        {"STATIC", "in", 1212, LABEL, 138, 37, 15, 8},
        {"STATIC", "Elbow OD", -1, LABEL, 4, 52, 47, 12},
        {"COMBOBOX", "", 1001, SIZE_COMBO, 50, 50, 83, 55},
        {"STATIC", "in", 1213, LABEL, 138, 52, 15, 8},
        {"STATIC", "Elbow Radius", -1, LABEL, 4, 67, 47, 12},
        {"EDIT", "", 1020, EDIT, 60, 65, 30, 12},
        {"STATIC", "in", 1214, LABEL, 98, 67, 15, 8},
        {"STATIC", "Axial Offset", 1039, LABEL, 4, 82, 47, 12},
        {"EDIT", "", 1021, EDIT, 60, 80, 30, 12},
        {"STATIC", "in", 1215, LABEL, 98, 82, 15, 8},
        {"STATIC", "Lateral Offset", 1038, LABEL, 4, 97, 47, 12},
        {"EDIT", "", 1003, EDIT, 60, 95, 30, 12},
        {"STATIC", "in", 1216, LABEL, 98, 97, 15, 8},
        {"BUTTON", "Joint Construction", -1, CHILD | BS_GROUPBOX, 4, 112, 148, 43},
        {"STATIC", "Pipe bevel type", -1, LABEL, 12, 122, 90, 12},
        {"COMBOBOX", "", 1027, KEYWORD_LIST, 12, 135, 120, 55},
    },
    0};

}  // namespace

void resources_register_elbowbranch_dialog()
{
    tubrix_platform::registerDialogResource(nullptr, "IDD_DLG_ELBOWBRANCH", elbowBranchDialog);
}

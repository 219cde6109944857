// The segmented turn and helix dialog "IDD_DLG_SEGTURN": name, pipe size and
// wall, the turn's radius, angle and number of joints, then in one place
// either the helix's total rise or the turn's miter angle with the three
// segment lengths below it, and the bevel kind of every cut.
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

const DialogResource segturnDialog{
    nullptr, WS_CHILD | DS_SETFONT, 2, 2, 154, 300, "MS Sans Serif", 8,
    {
        {"STATIC", "Joint Name", -1, LABEL, 4, 7, 48, 12},
        {"EDIT", "", 100, EDIT | ES_AUTOHSCROLL, 50, 5, 100, 12},
        {"STATIC", "Pipe OD", -1, LABEL, 4, 22, 40, 12},
        {"COMBOBOX", "", 101, SIZE_COMBO, 50, 20, 83, 55},
        {"STATIC", "Pipe Wall", -1, LABEL, 4, 37, 40, 12},
        {"COMBOBOX", "", 102, SIZE_COMBO, 50, 35, 83, 55},
        {"STATIC", "Turn Radius", -1, LABEL, 4, 52, 60, 12},
        {"EDIT", "", 103, EDIT, 80, 50, 30, 12},
        {"STATIC", "Turn Angle", -1, LABEL, 4, 67, 60, 12},
        {"EDIT", "90", 104, EDIT, 80, 65, 30, 12},
        {"STATIC", "Number of Joints", -1, LABEL, 4, 82, 70, 12},
        {"EDIT", "6", 105, EDIT, 80, 80, 30, 12},
        {"STATIC", "in", 106, LABEL, 138, 22, 15, 8},
        {"STATIC", "in", 107, LABEL, 138, 37, 15, 8},
        {"STATIC", "in", 108, LABEL, 114, 52, 15, 8},
        {"STATIC", "deg", -1, LABEL, 114, 67, 14, 8},
        // The helix's row and the turn's miter-angle row share one place.
        {"STATIC", "Total Rise", 109, LABEL, 4, 97, 70, 12},
        {"EDIT", "10", 110, EDIT, 80, 95, 30, 12},
        {"STATIC", "in", 111, LABEL, 114, 97, 15, 8},
        {"STATIC", "Miter Angle:", 120, LABEL, 4, 97, 70, 12},
        {"STATIC", "0", 119, LABEL, 80, 97, 35, 8},
        {"STATIC", "Segment Len Max:", 118, LABEL, 4, 112, 70, 12},
        {"STATIC", "0", 113, LABEL, 80, 112, 35, 8},
        {"STATIC", "Segment Len Center:", 117, LABEL, 4, 127, 70, 12},
        {"STATIC", "0", 114, LABEL, 80, 127, 35, 8},
        {"STATIC", "Segment Len Min:", 116, LABEL, 4, 142, 70, 12},
        {"STATIC", "0", 115, LABEL, 80, 142, 35, 8},
        {"BUTTON", "Joint Construction", -1, CHILD | BS_GROUPBOX, 4, 157, 148, 43},
        {"STATIC", "Pipe bevel type", -1, LABEL, 12, 167, 90, 11},
        {"COMBOBOX", "", 112, KEYWORD_LIST, 12, 180, 120, 55},
    },
    0};

}  // namespace

void resources_register_segturn_dialog()
{
    tubrix_platform::registerDialogResource(nullptr, "IDD_DLG_SEGTURN", segturnDialog);
}

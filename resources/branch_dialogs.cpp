// The branch module's dialogs "IDD_DLG_BRANCH" and "IDD_DLG_INTERFERENCE":
// name, both pipes' sizes and walls, the angle and the lateral offset, and
// the joint construction (where the branch ends, the bevel of each pipe).
// Both wall labels carry the id 1023.
#include "platform/win.h"
#include "resources/program_resources.h"

namespace {

using tubrix_platform::DialogResource;

constexpr DWORD CHILD = WS_CHILD | WS_VISIBLE;
constexpr DWORD LABEL = CHILD;
// The input styles carry WS_TABSTOP, which puts them on the Tab path in the order of the item
// lists below.
constexpr DWORD EDIT = CHILD | WS_BORDER | WS_TABSTOP;
// Size combos: the lists are filled by inserting at the end, so the sorted
// style leaves them in table order.
constexpr DWORD SIZE_COMBO =
    CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_SORT | CBS_HASSTRINGS | CBS_NOINTEGRALHEIGHT;
// The bevel and end choices are picked from a fixed list; no free text can be entered, as it can
// in the size combos.
constexpr DWORD KEYWORD_LIST = CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

// Ids do not follow the rows: the angle is 1004 and the offset below it 1003, and the unit labels
// run 1208, 1204, 1205, 1206, 1207 from the header's OD down to the offset. Look an id up by its
// row here and do not count on from a neighbour. As the wall labels share one id, a lookup by it
// reaches the first in the list, the header's. The angle starts at 45 and the offset at 0.
const DialogResource branchDialog{
    nullptr, WS_CHILD | DS_SETFONT, 2, 2, 154, 300, "MS Sans Serif", 8,
    {
        {"STATIC", "Joint Name", -1, LABEL, 4, 7, 48, 12},
        {"EDIT", "", 1025, EDIT, 50, 3, 100, 12},
        {"STATIC", "Header OD", -1, LABEL, 4, 22, 48, 12},
        {"COMBOBOX", "", 1000, SIZE_COMBO, 50, 18, 83, 55},
        {"STATIC", "Header Wall", 1023, LABEL, 4, 37, 48, 12},
        {"COMBOBOX", "", 1026, SIZE_COMBO, 50, 33, 83, 55},
        {"STATIC", "Branch OD", -1, LABEL, 4, 51, 48, 12},
        {"COMBOBOX", "", 1001, SIZE_COMBO, 50, 47, 83, 55},
        {"STATIC", "Branch Wall", 1023, LABEL, 4, 65, 48, 12},
        {"COMBOBOX", "", 1002, SIZE_COMBO, 50, 62, 83, 55},
        {"STATIC", "Branch Angle", -1, LABEL, 4, 80, 48, 12},
        {"EDIT", "45", 1004, EDIT, 60, 77, 30, 12},
        {"STATIC", "Lateral Offset", -1, LABEL, 4, 94, 48, 12},
        {"EDIT", "0", 1003, EDIT, 60, 91, 40, 12},
        {"STATIC", "in", 1208, LABEL, 138, 22, 15, 8},
        {"STATIC", "in", 1204, LABEL, 138, 36, 15, 8},
        {"STATIC", "in", 1205, LABEL, 138, 51, 15, 8},
        {"STATIC", "in", 1206, LABEL, 138, 65, 15, 8},
        {"STATIC", "deg", -1, LABEL, 94, 80, 14, 8},
        {"STATIC", "in", 1207, LABEL, 104, 91, 15, 8},
        {"BUTTON", "Joint Construction", -1, CHILD | BS_GROUPBOX, 4, 109, 148, 93},
        {"STATIC", "Branch ends", -1, LABEL, 12, 118, 80, 12},
        {"COMBOBOX", "", 1107, KEYWORD_LIST, 12, 127, 120, 95},
        {"STATIC", "Header pipe bevel type", -1, LABEL, 12, 146, 90, 12},
        {"COMBOBOX", "", 1027, KEYWORD_LIST, 12, 155, 120, 55},
        {"STATIC", "Branch pipe bevel type", -1, LABEL, 12, 174, 90, 12},
        {"COMBOBOX", "", 1028, KEYWORD_LIST, 12, 183, 120, 55},
    },
    0};

// The size, angle and offset rows match the branch dialog in ids and positions, with 1000 and 1026
// for the primary pipe and 1001 and 1002 for the notched one, so the same code can read both.
// There is no list 1107 here, as this joint has no choice of where the pipe ends, and code shared
// with the branch must allow for its absence. The two bevel lists therefore sit 28 units higher,
// 1027 at 127 instead of 155, and the group box is 80 high instead of 93.
const DialogResource interferenceDialog{
    nullptr, WS_CHILD | DS_SETFONT, 2, 2, 154, 300, "MS Sans Serif", 8,
    {
        {"STATIC", "Joint Name", -1, LABEL, 4, 7, 48, 12},
        {"EDIT", "", 1025, EDIT, 50, 3, 100, 12},
        {"STATIC", "Primary OD", -1, LABEL, 4, 22, 48, 12},
        {"COMBOBOX", "", 1000, SIZE_COMBO, 50, 18, 83, 55},
        {"STATIC", "Primary Wall", 1023, LABEL, 4, 37, 48, 12},
        {"COMBOBOX", "", 1026, SIZE_COMBO, 50, 33, 83, 55},
        {"STATIC", "Notched OD", -1, LABEL, 4, 51, 48, 12},
        {"COMBOBOX", "", 1001, SIZE_COMBO, 50, 47, 83, 55},
        {"STATIC", "Notched Wall", 1023, LABEL, 4, 65, 48, 12},
        {"COMBOBOX", "", 1002, SIZE_COMBO, 50, 62, 83, 55},
        {"STATIC", "Notched Angle", -1, LABEL, 4, 80, 48, 12},
        {"EDIT", "45", 1004, EDIT, 60, 77, 30, 12},
        {"STATIC", "Lateral Offset", -1, LABEL, 4, 94, 48, 12},
        {"EDIT", "0", 1003, EDIT, 60, 91, 40, 12},
        {"STATIC", "in", 1208, LABEL, 138, 22, 15, 8},
        {"STATIC", "in", 1204, LABEL, 138, 36, 15, 8},
        {"STATIC", "in", 1205, LABEL, 138, 51, 15, 8},
        {"STATIC", "in", 1206, LABEL, 138, 65, 15, 8},
        {"STATIC", "deg", -1, LABEL, 94, 80, 14, 8},
        {"STATIC", "in", 1207, LABEL, 104, 91, 15, 8},
        {"BUTTON", "Joint Construction", -1, CHILD | BS_GROUPBOX, 4, 109, 134, 80},
        {"STATIC", "Primary pipe bevel type", -1, LABEL, 12, 118, 90, 12},
        {"COMBOBOX", "", 1027, KEYWORD_LIST, 12, 127, 120, 55},
        {"STATIC", "Notched pipe bevel type", -1, LABEL, 12, 146, 90, 12},
        {"COMBOBOX", "", 1028, KEYWORD_LIST, 12, 155, 120, 55},
    },
    0};

}  // namespace

void resources_register_branch_dialogs()
{
    // Each table is a constant with static storage, so it outlives this call. The two names are
    // separate entries although the dialogs share most control ids.
    tubrix_platform::registerDialogResource(nullptr, "IDD_DLG_BRANCH", branchDialog);
    tubrix_platform::registerDialogResource(nullptr, "IDD_DLG_INTERFERENCE", interferenceDialog);
}

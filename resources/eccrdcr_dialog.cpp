// The eccentric reducer's dialog "IDD_DLG_ECCRDCR": name, the two end
// diameters (typed), the sheet's wall, the second end's run, set and roll,
// and the number of brake lines.
#include "platform/win.h"
#include "resources/program_resources.h"

namespace {

using tubrix_platform::DialogResource;

constexpr DWORD CHILD = WS_CHILD | WS_VISIBLE;
constexpr DWORD LABEL = CHILD | SS_NOTIFY;
constexpr DWORD EDIT = CHILD | WS_BORDER | WS_TABSTOP;
// The diameters can be typed as well as picked, since CBS_DROPDOWN keeps an edit field.
constexpr DWORD SIZE_COMBO =
    CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_SORT | CBS_HASSTRINGS | CBS_NOINTEGRALHEIGHT;

// Set is 105 and roll 106 here, while the cone reducer's dialog gives those ids to pipe 2's
// diameter and wall, so code reading fields by id cannot serve both. The six "in" labels pair with
// the rows by height, from 18 for the first diameter to 93 for the roll. The brake line row has
// none, being a count, and its edit starts at 105 to clear a caption that runs from 4 to 94.
const DialogResource eccrdcrDialog{
    nullptr, WS_CHILD | DS_SETFONT, 2, 2, 154, 200, "MS Sans Serif", 8,
    {
        {"STATIC", "Joint Name", -1, LABEL, 4, 7, 48, 12},
        {"EDIT", "", 100, EDIT | ES_AUTOHSCROLL, 50, 5, 100, 12},
        {"STATIC", "Reducer OD", -1, LABEL, 4, 22, 48, 12},
        {"COMBOBOX", "", 101, SIZE_COMBO, 60, 18, 73, 55},
        {"STATIC", "Reducer OD2", -1, LABEL, 4, 37, 48, 12},
        {"COMBOBOX", "", 102, SIZE_COMBO, 60, 33, 73, 55},
        {"STATIC", "Reducer Wall", -1, LABEL, 4, 52, 48, 12},
        {"EDIT", "", 103, EDIT, 60, 48, 73, 12},
        {"STATIC", "Reducer Run", -1, LABEL, 4, 67, 48, 12},
        {"EDIT", "", 104, EDIT, 60, 63, 73, 12},
        {"STATIC", "Reducer Set", -1, LABEL, 4, 82, 48, 12},
        {"EDIT", "", 105, EDIT, 60, 78, 73, 12},
        {"STATIC", "Reducer Roll", -1, LABEL, 4, 97, 48, 12},
        {"EDIT", "", 106, EDIT, 60, 93, 73, 12},
        {"STATIC", "Brake Lines (0=rolled)", -1, LABEL, 4, 112, 90, 12},
        {"EDIT", "", 109, EDIT, 105, 108, 23, 12},
        {"STATIC", "in", 1204, LABEL, 138, 18, 15, 8},
        {"STATIC", "in", 1205, LABEL, 138, 33, 15, 8},
        {"STATIC", "in", 1206, LABEL, 138, 48, 15, 8},
        {"STATIC", "in", 1207, LABEL, 138, 63, 15, 8},
        {"STATIC", "in", 1208, LABEL, 138, 78, 15, 8},
        {"STATIC", "in", 1227, LABEL, 138, 93, 15, 8},
        {"STATIC", "This templage to be used on flat stock.", -1, LABEL, 4, 142, 148, 12},
    },
    0};

}  // namespace

void resources_register_eccrdcr_dialog()
{
    // The string is what a later lookup has to ask for, so a new name must be changed at both
    // ends.
    tubrix_platform::registerDialogResource(nullptr, "IDD_DLG_ECCRDCR", eccrdcrDialog);
}

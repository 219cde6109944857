// The cone reducer's dialog "IDD_DLG_CONEREDUCER": name, pipe 1's diameter
// and wall, the cone's wall, the run, set and roll of pipe 2, pipe 2's
// diameter and wall, the bevel type, and four unlabelled end edits.
#include "platform/win.h"
#include "resources/program_resources.h"

namespace {

using tubrix_platform::DialogResource;

constexpr DWORD CHILD = WS_CHILD | WS_VISIBLE;
// SS_NOTIFY makes a static control send its parent STN_CLICKED on a click, and it applies to the
// captions and the "in" labels alike.
constexpr DWORD LABEL = CHILD | SS_NOTIFY;
constexpr DWORD EDIT = CHILD | WS_BORDER | WS_TABSTOP;
// CBS_DROPDOWN keeps an edit field, so a size missing from the list can be typed. CBS_SORT acts on
// CB_ADDSTRING only; CB_INSERTSTRING puts a string at the index given.
constexpr DWORD SIZE_COMBO =
    CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_SORT | CBS_HASSTRINGS | CBS_NOINTEGRALHEIGHT;
constexpr DWORD KEYWORD_LIST = CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD GROUP = CHILD | BS_GROUPBOX;

// Ids do not follow the rows: run is 104, but set is 108 and roll 107, while 105 and 106 belong to
// pipe 2. The eight "in" labels come after the fields and pair with them by height alone, from 18
// for pipe 1's diameter to 123 for pipe 2's wall, so moving a row means moving its label too. The
// group box ends at 182 and the four end edits follow from 183. Only the joint name scrolls past
// its box's width.
const DialogResource conereducerDialog{
    nullptr, WS_CHILD | DS_SETFONT, 2, 2, 154, 350, "MS Sans Serif", 8,
    {
        {"STATIC", "Joint Name", -1, LABEL, 4, 7, 48, 12},
        {"EDIT", "", 100, EDIT | ES_AUTOHSCROLL, 50, 5, 100, 12},
        {"STATIC", "Pipe1 OD", -1, LABEL, 4, 22, 48, 12},
        {"COMBOBOX", "", 101, SIZE_COMBO, 60, 18, 73, 55},
        {"STATIC", "Pipe1 Wall", -1, LABEL, 4, 37, 48, 12},
        {"COMBOBOX", "", 102, SIZE_COMBO, 60, 33, 73, 55},
        {"STATIC", "Reducer Wall", -1, LABEL, 4, 52, 48, 12},
        {"EDIT", "", 103, EDIT, 60, 48, 73, 12},
        {"STATIC", "Run", -1, LABEL, 4, 67, 58, 12},
        {"EDIT", "", 104, EDIT, 70, 63, 63, 12},
        {"STATIC", "Set", -1, LABEL, 4, 82, 58, 12},
        {"EDIT", "", 108, EDIT, 70, 78, 63, 12},
        {"STATIC", "Roll", -1, LABEL, 4, 97, 58, 12},
        {"EDIT", "", 107, EDIT, 70, 93, 63, 12},
        {"STATIC", "Pipe2 OD", -1, LABEL, 4, 112, 48, 12},
        {"COMBOBOX", "", 105, SIZE_COMBO, 60, 108, 73, 55},
        {"STATIC", "Pipe2 Wall", -1, LABEL, 4, 127, 48, 12},
        {"COMBOBOX", "", 106, SIZE_COMBO, 60, 123, 73, 55},
        {"BUTTON", "Joint Construction", -1, GROUP, 4, 142, 148, 40},
        {"STATIC", "bevel type", -1, LABEL, 12, 152, 90, 12},
        {"COMBOBOX", "", 1027, KEYWORD_LIST, 12, 164, 120, 55},
        {"STATIC", "in", 1204, LABEL, 138, 18, 15, 8},
        {"STATIC", "in", 1205, LABEL, 138, 33, 15, 8},
        {"STATIC", "in", 1206, LABEL, 138, 48, 15, 8},
        {"STATIC", "in", 1207, LABEL, 138, 63, 15, 8},
        {"STATIC", "in", 1208, LABEL, 138, 78, 15, 8},
        {"STATIC", "in", 1227, LABEL, 138, 93, 15, 8},
        {"STATIC", "in", 1228, LABEL, 138, 108, 15, 8},
        {"STATIC", "in", 1229, LABEL, 138, 123, 15, 8},
        {"EDIT", "", 800, EDIT, 70, 183, 63, 12},
        {"EDIT", "", 801, EDIT, 70, 198, 63, 12},
        {"EDIT", "", 900, EDIT, 70, 213, 63, 12},
        {"EDIT", "", 901, EDIT, 70, 228, 63, 12},
    },
    0};

}  // namespace

void resources_register_conereducer_dialog()
{
    tubrix_platform::registerDialogResource(nullptr, "IDD_DLG_CONEREDUCER", conereducerDialog);
}

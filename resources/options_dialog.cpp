// The Options dialog "IDD_DLG_OPTIONS" (titled "Settings"): template
// thickness, ordinate lines, the colours and styles of the printed lines,
// the print switches, the 3D render settings, and the file, default and
// closing buttons.
#include "platform/win.h"
#include "resources/program_resources.h"

#include <vector>

namespace {

using tubrix_platform::DialogItemResource;
using tubrix_platform::DialogResource;

constexpr DWORD CHILD = WS_CHILD | WS_VISIBLE;
constexpr DWORD GROUP = CHILD | BS_GROUPBOX;
constexpr DWORD EDIT = CHILD | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD LIST = CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD CHECK = CHILD | WS_TABSTOP | BS_AUTOCHECKBOX;
// SS_OWNERDRAW leaves the painting to the dialog, which gets WM_DRAWITEM for the control, so the
// square can show whatever colour is current. SS_NOTIFY makes the static send its clicks to the
// dialog as well.
constexpr DWORD SWATCH = CHILD | SS_OWNERDRAW | SS_NOTIFY;
constexpr DWORD BUTTON = CHILD | WS_TABSTOP | BS_PUSHBUTTON;

// Puts the list together in three steps: the upper groups, five line rows made in a loop, then the
// rest. In a Win32 dialog the item order is also the Tab order, so a control pushed elsewhere in
// the list changes how the keyboard moves through the dialog.
std::vector<DialogItemResource> items()
{
    std::vector<DialogItemResource> list = {
        {"BUTTON", "Template Thickness:", -1, GROUP, 2, 1, 80, 45},
        {"EDIT", "", 1047, EDIT, 10, 16, 35, 12},
        {"COMBOBOX", "", 1048, LIST, 45, 16, 30, 40},
        {"BUTTON", "Ordinate Lines:", -1, GROUP, 85, 1, 146, 45},
        {"STATIC", "From", -1, CHILD, 90, 15, 35, 11},
        {"COMBOBOX", "", 1059, LIST, 120, 14, 108, 12},
        {"STATIC", "Spacing", -1, CHILD, 90, 30, 35, 11},
        {"EDIT", "", 1061, EDIT, 120, 28, 35, 12},
        {"COMBOBOX", "", 1060, LIST, 155, 28, 72, 42},
        {"BUTTON", "Printing Options (Line colors and styles)", -1, GROUP, 2, 47, 230, 107},
    };
    static const char* const rowNames[] = {"External", "Internal", "Guidelines", "Axis", "Ordinates"};
    for (int row = 0; row < 5; ++row) {
        // Rows stand 15 units apart, at y = 62, 77, 92, 107 and 122. The last one's 12-unit
        // controls end at 134, just above the check boxes at 137; a sixth row would run into them.
        const int y = 62 + 15 * row;
        // Ids are a base plus the row, so row 2 (Guidelines) has edit 1003, swatch 1032, pick
        // button 1012 and style list 1022. Of the labels only Ordinates has an id of its own,
        // 1055; the others share -1 and can't be told apart by id.
        list.push_back({"STATIC", rowNames[row], row == 4 ? 1055 : -1, CHILD, 8, y + 2, 35, 12});
        list.push_back({"EDIT", "000000", 1001 + row, EDIT, 45, y, 40, 12});
        list.push_back({"STATIC", "", 1030 + row, SWATCH, 88, y, 10, 12});
        list.push_back({"BUTTON", "pick", 1010 + row, BUTTON, 100, y, 20, 12});
        // The height of 55 covers the opened list, not the closed box, so it may exceed the row
        // spacing.
        list.push_back({"COMBOBOX", "", 1020 + row, LIST, 130, y, 73, 55});
    }
    // The Background controls carry on the row numbering as row 5: edit 1006, swatch 1035, pick
    // button 1015. They have no style list. In "B&&W" the doubled ampersand shows as one; a single
    // one would underline the W as a shortcut key.
    const std::vector<DialogItemResource> rest = {
        {"BUTTON", "Print full diameter templates", 1040, CHECK, 5, 137, 104, 12},  // its text whole
        {"BUTTON", "Print B&&W", 1049, CHECK, 110, 137, 50, 12},
        {"BUTTON", "Ignore page size", 1077, CHECK, 160, 137, 69, 12},
        {"BUTTON", "3D Render:", -1, GROUP, 2, 154, 230, 41},
        {"STATIC", "Background", -1, CHILD, 8, 165, 70, 12},
        {"EDIT", "000000", 1006, EDIT, 75, 163, 40, 12},
        {"STATIC", "", 1035, SWATCH, 118, 163, 10, 12},
        {"BUTTON", "pick", 1015, BUTTON, 130, 163, 20, 12},
        {"BUTTON", "Annotate 3D", 1073, CHECK, 160, 163, 70, 12},  // inside the dialog
        {"STATIC", "Render Resolution", -1, CHILD, 8, 180, 75, 12},
        {"COMBOBOX", "", 1043, LIST, 75, 178, 72, 75},
        {"BUTTON", "Write File", 1075, BUTTON, 9, 197, 60, 14},
        {"BUTTON", "Read File", 1074, BUTTON, 73, 197, 60, 14},
        {"BUTTON", "Save as Default", 1045, BUTTON, 9, 215, 60, 14},
        {"BUTTON", "Restore Original", 1046, BUTTON, 73, 215, 60, 14},
        {"BUTTON", "Cancel", 1050, BUTTON, 141, 215, 39, 14},
        {"BUTTON", "Accept", 1044, CHILD | WS_TABSTOP | BS_DEFPUSHBUTTON, 188, 215, 40, 14},
    };
    list.insert(list.end(), rest.begin(), rest.end());
    return list;
}

const DialogResource& optionsDialog()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // good after registration and later calls get the same object.
    static const DialogResource dialog{
        nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 235, 235, "MS Sans Serif", 8,
        items(), 0};
    return dialog;
}

}  // namespace

void resources_register_options_dialog()
{
    tubrix_platform::registerDialogResource(nullptr, "IDD_DLG_OPTIONS", optionsDialog());
}

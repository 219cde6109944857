// The print job's dialogs: the progress dialog "IDD_DLG_PRINT" with its
// Cancel button, the page-selection dialog "IDD_DLG_PRINTSELECT" (printer,
// copies, page picture), and the small program icon 40 the selection shows.
#include "platform/resource_bitmap.h"
#include "platform/win.h"
#include "resources/art_palette.h"
#include "resources/drawn_picture.h"
#include "resources/line_art.h"
#include "resources/program_resources.h"

namespace {

using tubrix_platform::DialogResource;

constexpr DWORD CHILD = WS_CHILD | WS_VISIBLE;
// Leaves out WS_VISIBLE, so each dialog decides for itself whether it shows on creation.
constexpr DWORD POPUP = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

// WS_VISIBLE is added here, so the window appears as soon as it is created, without a separate
// ShowWindow. The second text has id 1000 and can be changed while the job runs; the first is
// fixed.
const DialogResource progressDialog{
    "Printing", POPUP | WS_VISIBLE, 0, 0, 120, 40, "MS Sans Serif", 8,
    {
        {"STATIC", "Printing template", -1, CHILD | SS_CENTER, 7, 5, 106, 8},
        {"STATIC", "please wait", 1000, CHILD | SS_CENTER, 7, 14, 106, 8},
        {"BUTTON", "Cancel", 1050, CHILD | WS_TABSTOP | BS_PUSHBUTTON, 35, 24, 50, 13},
    },
    0};

// Control 1004 is an empty static that reserves 140 by 150 units for the page picture; without
// SS_NOTIFY it would not report clicks to the dialog. ES_NUMBER keeps letters from being typed
// into the copies field, but the field can still be empty or 0.
const DialogResource selectDialog{
    "Print", POPUP, 0, 0, 225, 260, "MS Sans Serif", 8,
    {
        {"BUTTON", "Printer:", -1, CHILD | BS_GROUPBOX, 7, 5, 211, 60},
        {"STATIC", "Name:", -1, CHILD, 14, 17, 30, 8},
        {"STATIC", "", 1001, CHILD, 46, 17, 166, 8},
        {"STATIC", "Where:", -1, CHILD, 14, 29, 30, 8},
        {"STATIC", "", 1002, CHILD, 46, 29, 166, 8},
        {"BUTTON", "Printer Setup", 1003, CHILD | WS_TABSTOP | BS_PUSHBUTTON, 160, 44, 52, 14},
        {"STATIC", "Copies:", -1, CHILD, 14, 47, 30, 8},
        {"EDIT", "1", 1007, CHILD | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_NUMBER, 46, 45, 24, 12},
        {"BUTTON", "Pages to Print:", -1, CHILD | BS_GROUPBOX, 7, 69, 211, 166},
        {"STATIC", "", 1004, CHILD | SS_NOTIFY, 14, 80, 140, 150},
        {"STATIC", "1 of 1", 1008, CHILD | SS_CENTER, 160, 80, 52, 8},
        {"BUTTON", "Select All", 1005, CHILD | WS_TABSTOP | BS_PUSHBUTTON, 160, 94, 52, 14},
        {"BUTTON", "Select None", 1006, CHILD | WS_TABSTOP | BS_PUSHBUTTON, 160, 112, 52, 14},
        {"STATIC", "Click image to toggle which pages to print. Shift-click to select range.", -1,
         CHILD, 160, 134, 52, 64},
        {"BUTTON", "Cancel", 1050, CHILD | WS_TABSTOP | BS_PUSHBUTTON, 112, 240, 50, 14},
        {"BUTTON", "Print", 1108, CHILD | WS_TABSTOP | BS_DEFPUSHBUTTON, 168, 240, 50, 14},
    },
    0};

// A printer with a sheet coming out of it.
LineArt drawProgramIcon()
{
    using namespace art_palette;
    // A double, so the fractions below keep their decimals: with a size of 16, I * 0.45 is 7.2 and
    // I * 0.8 is 12.8.
    constexpr double I = PROGRAM_SMALL_ICON_SIZE;
    LineArt art(PROGRAM_SMALL_ICON_SIZE, PROGRAM_SMALL_ICON_SIZE, PAPER);
    // The printer's body, from 7.2 down to 12.8; the first point is repeated at the end to close
    // the outline.
    art.stroke({{1.5, I * 0.45}, {I - 1.5, I * 0.45}, {I - 1.5, I * 0.8}, {1.5, I * 0.8}, {1.5, I * 0.45}}, 1.2, INK);
    // The sheet above is left open at the bottom, as its ends rest on the body's top edge at 7.2.
    // The one below likewise starts from the body's lower edge at 12.8.
    art.stroke({{I * 0.28, I * 0.45}, {I * 0.28, 1.5}, {I * 0.72, 1.5}, {I * 0.72, I * 0.45}}, 1.0, GREY);
    art.stroke({{I * 0.28, I * 0.8}, {I * 0.28, I - 1}, {I * 0.72, I - 1}, {I * 0.72, I * 0.8}}, 1.0, INK);
    art.stroke({{I * 0.36, I * 0.2}, {I * 0.64, I * 0.3}}, 1.2, BLUE);
    return art;
}

}  // namespace

void resources_register_print_dialogs()
{
    using namespace tubrix_platform;
    // Both dialogs are constants of this file, built during its static initialisation, so this
    // function must not be called from another file's static initialiser, which could run earlier.
    registerDialogResource(nullptr, "IDD_DLG_PRINT", progressDialog);
    registerDialogResource(nullptr, "IDD_DLG_PRINTSELECT", selectDialog);
    // The lambda drops the int that register_drawn passes, since this icon has no variants.
    register_drawn(ResourceKind::Icon, PROGRAM_SMALL_ICON_ID, [](int) { return drawProgramIcon(); });
}

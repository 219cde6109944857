// Printer Setup, Page Setup, the template in front and Export DXF. The export
// rebuilds the component's print lines, refuses with a box what cannot be
// exported, asks for the file and writes it; its display lines are dropped at
// the end so the previews recompute when they next paint.
#include "app/shell/frame_print_commands.h"

#include "app/common/frame_windows.h"
#include "app/files/file_dialogs.h"
#include "app/host/module_messages.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "app/joint/open_joints.h"
#include "app/settings/settings.h"
#include "app/shell/frame_command_steps.h"
#include "geometry/point_range_error.h"
#include "print/dxf_export.h"
#include "print/printer_records.h"
#include "platform/win.h"
#include "views/graphics_window.h"

#include <string>

namespace {

constexpr int PRINT_FIRST = 3100;
constexpr int DXF_FIRST = 3200;

void setPrinting(const char* value)
{
    if (Param* printing = settings.get("DOINGPRINTNOW"))
        printing->set(value, 0);
}

void dropDisplayLines()
{
    if (JointWindow* joint = active_joint())
        joint->invalidate(PS_DISP, CV_ALL, -1);
}

// Every failure and cancel: previews allowed to paint again and recomputed.
void reset()
{
    setPrinting("0");
    dropDisplayLines();
    joints_repaint(0);
    full_redraw();
}

void successfulEnding(HWND frame, int id)
{
    dropDisplayLines();
    joints_repaint(0);
    setPrinting("0");
    common_ending(frame, id);
}

void inform(HWND owner, const char* text, const char* caption)
{
    MessageBoxA(owner, text, caption, MB_ICONINFORMATION);
}

void afterSetupDialog()
{
    setPrinting("0");
    dropDisplayLines();
    full_redraw();
    joints_repaint(0);
}

}  // namespace

void command_printersetup(HWND)
{
    print_setupdialog();
    afterSetupDialog();
}

void command_pagesetup(HWND)
{
    print_pagesetupdialog();
    afterSetupDialog();
}

void command_printfront(HWND frame)
{
    JointWindow* joint = active_joint();
    if (!joint)
        return;
    const int view = joint->currentView();
    if (view >= 0)
        PostMessageA(frame, WM_COMMAND, static_cast<WPARAM>(PRINT_FIRST + view), 0);
}

namespace {

// The export's steps up to their ending or reset.
void exportSteps(HWND frame, int id, JointWindow* joint, int c)
{
    HWND owner = joint->hwndChild;

    int hasTemplate = 0;
    joint->proc(joint->hwndDialog, WM_USER_HASTEMPLATE, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&hasTemplate));
    if (hasTemplate == 0) {
        inform(owner, "Nothing to Print", "Nothing to Print");
        successfulEnding(frame, id);
        return;
    }

    joint->invalidate(PS_PRINT, CV_ALL, -1);
    joint->validate(c);
    if (joint->messages.find(c, -1, 1)) {
        inform(owner, PRINT_FIX_ERRORS, PRINT_FIX_ERRORS);
        reset();
        return;
    }

    SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    if (joint->pathsFor(c, PS_PRINT) != 0) {
        inform(owner, "Nothing to Print", "Nothing to Print");
        reset();
        return;
    }
    joint->showStatus(c);
    if (!joint->messages.find(c, -1, 1))
        joint->proc(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, static_cast<WPARAM>(c), PS_PRINT);
    if (joint->messages.find(c, -1, 1)) {
        inform(owner, "Nothing to Print", "Nothing to Print");
        reset();
        return;
    }

    char path[260] = {};
    if (!choose_dxffile(owner, "", path)) {
        reset();
        return;
    }
    switch (dxfexport_savefile(joint, c, path)) {
    case DXF_EXPORT_WRITTEN:
        successfulEnding(frame, id);
        return;
    case DXF_EXPORT_NOTHING:
        inform(joint->hwndDialog, "Nothing to print.\nNo DXF file was written.", "Nothing to print");
        break;
    default:
        inform(owner, (std::string("The DXF file could not be written:\n") + path).c_str(), "Failed");
        break;
    }
    reset();
}

}  // namespace

void command_exportdxf(HWND frame, int id)
{
    JointWindow* joint = active_joint();
    if (!joint)
        return;
    const int c = id - DXF_FIRST;
    setPrinting("1");
    try {
        exportSteps(frame, id, joint, c);
    } catch (const PointRangeError&) {
        // A line asked for a point it does not have: the export ends, the
        // joint lists the error and the program goes on.
        joint->addMessage(static_cast<int>(ML_ERROR) | (c + 1), POINT_RANGE_ERROR_TEXT);
        inform(joint->hwndChild, POINT_RANGE_ERROR_TEXT, "Failed");
        reset();
    }
}

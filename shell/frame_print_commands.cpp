// Printer Setup, Page Setup, the template in front, and Print, Report and
// Export DXF of a component. The three rebuild the component's print lines
// and refuse with a box what cannot be put out; the print counts the pages,
// lets the user choose them and prints them, the report prints on the
// printer its print dialog chooses, the export asks for the file and writes
// it. The display lines are dropped at the end so the previews recompute
// when they next paint.
#include "shell/frame_print_commands.h"

#include "app/common/frame_windows.h"
#include "app/files/file_dialogs.h"
#include "app/host/module_messages.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "app/joint/open_joints.h"
#include "app/settings/settings.h"
#include "shell/frame_command_steps.h"
#include "geometry/point_range_error.h"
#include "print/dxf_export.h"
#include "print/print_layout.h"
#include "print/printer_records.h"
#include "print/printer_setup.h"
#include "platform/win.h"
#include "views/graphics_window.h"

#include <memory>
#include <string>

namespace {

constexpr int PRINT_FIRST = 3100;
constexpr int DXF_FIRST = 3200;
constexpr int REPORT_FIRST = 3300;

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

// The steps every Print, Report and Export DXF takes before its own: the
// component's template, its settings and its print lines. False when the
// command has ended here (with its box and its ending).
bool commandPrepared(HWND frame, int id, JointWindow* joint, int c)
{
    HWND owner = joint->hwndChild;

    int hasTemplate = 0;
    joint->proc(joint->hwndDialog, WM_USER_HASTEMPLATE, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&hasTemplate));
    if (hasTemplate == 0) {
        inform(owner, "Nothing to Print", "Nothing to Print");
        successfulEnding(frame, id);
        return false;
    }

    joint->invalidate(PS_PRINT, CV_ALL, -1);
    joint->validate(c);
    if (joint->messages.find(c, -1, 1)) {
        inform(owner, PRINT_FIX_ERRORS, PRINT_FIX_ERRORS);
        reset();
        return false;
    }

    SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    if (joint->pathsFor(c, PS_PRINT) != 0) {
        inform(owner, "Nothing to Print", "Nothing to Print");
        reset();
        return false;
    }
    joint->showStatus(c);
    if (!joint->messages.find(c, -1, 1))
        joint->proc(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, static_cast<WPARAM>(c), PS_PRINT);
    if (joint->messages.find(c, -1, 1)) {
        inform(owner, "Nothing to Print", "Nothing to Print");
        reset();
        return false;
    }
    return true;
}

// The export's steps up to their ending or reset.
void exportSteps(HWND frame, int id, JointWindow* joint, int c)
{
    if (!commandPrepared(frame, id, joint, c))
        return;
    HWND owner = joint->hwndChild;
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

int layoutFlags(JointWindow* joint, int c)
{
    int flags = settings_int("FullDiamTemplates") != 0 ? 24 : 8;
    if (joint->componentType(c) == 2)
        flags += 2;
    return flags;
}

// A layout of component c for the printer, made the current one, set up
// and given the module's label lines.
std::unique_ptr<PrintLayout> printLayout(JointWindow* joint, int c, HDC dc = nullptr)
{
    auto layout = std::make_unique<PrintLayout>(joint);
    currentPrintLayout = layout.get();
    if (dc)
        layout->setDC(dc);
    layout->setup(joint->odOf(c) / 2, layoutFlags(joint, c), c, 0, 1000, 5000, 5000);
    if (dc)
        layout->setDC(dc);  // the print paths setup made take the context too
    joint->proc(joint->hwndDialog, WM_USER_GET_PRINTLABELS, static_cast<WPARAM>(c),
                reinterpret_cast<LPARAM>(layout.get()));
    return layout;
}

// Nothing on the page, or a template the pages cannot take: the layout
// released, the box shown (while the joint still lists the reason for the
// measuring pass, after the reset for the printing pass). False when the
// layout can be printed.
bool refusedBeforePrinting(std::unique_ptr<PrintLayout>& layout, JointWindow* joint, int skipMeasure, bool boxFirst)
{
    auto refuse = [&](HWND owner, const char* text, const char* caption) {
        layout.reset();
        if (boxFirst)
            inform(owner, text, caption);
        reset();
        if (!boxFirst)
            inform(owner, text, caption);
        return true;
    };
    if (layout->preparePaths(skipMeasure) == 1)
        return refuse(joint->hwndDialog, "Nothing to print.\nPrint aborted.", "Nothing to print");
    float x = 0, y = 0;
    layout->placeOnPages(&x, &y);
    if (layout->checkPageCount() != 0)
        return refuse(joint->hwndChild, PRINT_TOO_MANY_PAGES, "Too Many Pages");
    return false;
}

// The printing's steps: the pages counted without a printer, the pages
// chosen, then the template printed on the chosen printer.
void printSteps(HWND frame, int id, JointWindow* joint, int c)
{
    if (!commandPrepared(frame, id, joint, c))
        return;

    std::unique_ptr<PrintLayout> measuring = printLayout(joint, c);
    if (refusedBeforePrinting(measuring, joint, 1, true))
        return;
    const int pages = measuring->pageCols * measuring->pageRows;
    printDlg.nFromPage = 1;
    printDlg.nToPage = static_cast<WORD>(pages);
    printDlg.nMinPage = 1;
    printDlg.nMaxPage = static_cast<WORD>(pages);
    HDC dc = print_selectdialog();
    measuring.reset();
    if (!dc) {
        reset();
        return;
    }

    print_getdevicemetrics(dc);
    std::unique_ptr<PrintLayout> printing = printLayout(joint, c, dc);
    if (refusedBeforePrinting(printing, joint, 0, false))
        return;
    printing->printPages();
    printing.reset();
    if (!joint->messages.find(c, -1, 1)) {
        successfulEnding(frame, id);
        return;
    }
    inform(joint->hwndChild, PRINT_ABORTED, "Too Many Pages");
    reset();
}

// The report's steps: a layout for the printer, the report printed on the
// printer chosen in its print dialog.
void reportSteps(HWND frame, int id, JointWindow* joint, int c)
{
    if (!commandPrepared(frame, id, joint, c))
        return;
    std::unique_ptr<PrintLayout> layout = printLayout(joint, c);
    layout->printReport();
    layout.reset();
    if (!joint->messages.find(c, -1, 1)) {
        successfulEnding(frame, id);
        return;
    }
    inform(joint->hwndChild, PRINT_ABORTED, "Too Many Pages");
    reset();
}

// A point asked of a line that does not have it ends the command: the
// joint lists the error, the box says so and the program goes on.
void pointRangeEnding(JointWindow* joint, int c)
{
    joint->addMessage(static_cast<int>(ML_ERROR) | (c + 1), POINT_RANGE_ERROR_TEXT);
    inform(joint->hwndChild, POINT_RANGE_ERROR_TEXT, "Failed");
    reset();
}

}  // namespace

void command_print(HWND frame, int id)
{
    JointWindow* joint = active_joint();
    if (!joint)
        return;
    const int c = id - PRINT_FIRST;
    setPrinting("1");
    try {
        printSteps(frame, id, joint, c);
    } catch (const PointRangeError&) {
        pointRangeEnding(joint, c);
    }
}

void command_report(HWND frame, int id)
{
    JointWindow* joint = active_joint();
    if (!joint)
        return;
    const int c = id - REPORT_FIRST;
    setPrinting("1");
    try {
        reportSteps(frame, id, joint, c);
    } catch (const PointRangeError&) {
        pointRangeEnding(joint, c);
    }
}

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
        pointRangeEnding(joint, c);
    }
}

// Filling the module dialog, its control commands and the unit change.
#include "modules/kit/module_kit.h"
#include "modules/kit/kit_dialog_steps.h"

#include <cstring>

#include "app/joint/joint_window.h"
#include "app/host/module_messages.h"
#include "app/params/pipe_schedule.h"
#include "platform/win.h"

namespace {

inline constexpr int NAME_LIMIT = 60;
// Larger than NAME_LIMIT because EM_LIMITTEXT restricts only what the user types, not text set by
// the program.
inline constexpr int NAME_READ_SIZE = 260;

void send(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    SendMessage(GetDlgItem(dialog, id), message, wParam, lParam);
}

// Gives -1 for a parameter the joint does not have. A control id taken from WM_COMMAND is 0 to
// 65535, so it can never match that.
int controlOf(JointWindow* joint, const char* name)
{
    const Param* p = joint->param(name);
    return p ? p->controlId : -1;
}

// Empties every diameter combo, then in inches fills them in one pass: each
// size goes into every combo before the next size.
void fillSizes(JointWindow* joint, HWND dialog, const ModuleFrame& frame, bool inches)
{
    // The combos are emptied in either unit, so in millimeters they stay without entries.
    for (int i = 0; i < frame.sizeComboCount; ++i)
        send(dialog, controlOf(joint, frame.sizeCombos[i].diameterParam), CB_RESETCONTENT, 0, 0);
    if (!inches)
        return;
    PipeSchedule schedule;
    char entry[ANSWER_TEXT_SIZE];
    for (int row = 0; row < schedule.numSizes(); ++row) {
        if (!schedule.sizeText(entry, row))
            continue;
        // Position -1 appends without sorting, so the entries keep the order of the schedule. The
        // position in the list matters, as kit_select_size passes it to fillWalls.
        for (int i = 0; i < frame.sizeComboCount; ++i)
            send(dialog, controlOf(joint, frame.sizeCombos[i].diameterParam), CB_INSERTSTRING,
                 static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(entry));
    }
}

void fillKeywords(HWND dialog, const KeywordTable& table)
{
    send(dialog, table.controlId, CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < table.count; ++i)
        send(dialog, table.controlId, CB_INSERTSTRING, static_cast<WPARAM>(-1),
             reinterpret_cast<LPARAM>(table.displays[i]));
}

// Null means the control is no size combo, and kit_command then goes on to the ordinary
// parameters.
const SizeCombo* sizeComboOf(JointWindow* joint, const ModuleFrame& frame, int id)
{
    for (int i = 0; i < frame.sizeComboCount; ++i)
        if (controlOf(joint, frame.sizeCombos[i].diameterParam) == id)
            return &frame.sizeCombos[i];
    return nullptr;
}

}  // namespace

// Shows the stored diameter in its combo and refills the wall list to suit. The combo must already
// hold its sizes, since the row is found by searching them.
void kit_select_size(JointWindow* joint, HWND dialog, const SizeCombo& combo, const char* units)
{
    Param* diameter = joint->param(combo.diameterParam);
    Param* wall = joint->param(combo.wallParam);
    if (!diameter)
        return;
    HWND control = GetDlgItem(dialog, diameter->controlId);
    // The search takes the first entry that begins with the value, so "4" may select "4.500".
    const LRESULT index = SendMessage(control, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(diameter->value));
    // Puts the exact stored value back, because a prefix match has just replaced the shown text
    // with the full entry.
    SetWindowText(control, diameter->value);
    if (!wall)
        return;
    // A diameter outside the list has no row to take walls from. This is also the normal course in
    // millimeters, where the combo is empty.
    if (index == CB_ERR)
        wall->clearList();
    else
        wall->fillWalls(static_cast<int>(index), units);
}

void kit_fill_size_lists(JointWindow* joint, HWND dialog, const ModuleFrame& frame)
{
    fillSizes(joint, dialog, frame, std::strcmp(joint->getS("Units"), "in") == 0);
}

// Also serves as the refresh, so it can run repeatedly: the lists are emptied before they are
// filled.
void kit_initgui(JointWindow* joint, HWND dialog, const ModuleFrame& frame)
{
    const char* units = joint->getS("Units");
    kit_fill_size_lists(joint, dialog, frame);
    for (int i = 0; i < frame.keywordCount; ++i)
        fillKeywords(dialog, frame.keywords[i]);
    send(dialog, frame.nameEditId, EM_LIMITTEXT, NAME_LIMIT, 0);
    for (int i = 0; i < frame.paramCount; ++i) {
        Param* p = joint->param(frame.params[i].name);
        if (p && p->controlId >= 0)
            p->show();
    }
    for (int i = 0; i < frame.unitLabelCount; ++i)
        SetDlgItemText(dialog, frame.unitLabels[i], units);
    // Comes after the lists are filled, since selecting a size searches their entries.
    for (int i = 0; i < frame.sizeComboCount; ++i)
        kit_select_size(joint, dialog, frame.sizeCombos[i], units);
}

// Returns 1 for any control the frame knows, even when the notification calls for no action, and 0
// for all others.
int kit_command(JointWindow* joint, HWND dialog, const ModuleFrame& frame, WPARAM wParam)
{
    // The low word is the control and the high word the notification: 0x020003E9 is control 1001
    // with code 0x0200, EN_KILLFOCUS.
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == frame.nameEditId) {
        if (code == EN_KILLFOCUS) {
            char text[NAME_READ_SIZE] = {};
            GetDlgItemText(dialog, id, text, sizeof text);
            joint->setName(text, 0);
            // Reads the name back from the joint, so the field shows what is actually stored after
            // setName.
            SetDlgItemText(dialog, id, joint->getS("JointName"));
        }
        return 1;
    }
    // Size combos are tried before the parameter list, so a diameter listed in both is handled
    // here and gets no onNotify.
    if (const SizeCombo* combo = sizeComboOf(joint, frame, id)) {
        // Not null here: sizeComboOf matched a real control id, and an unknown parameter would
        // have given -1. The wall may be missing and is tested.
        Param* diameter = joint->param(combo->diameterParam);
        Param* wall = joint->param(combo->wallParam);
        if (code == CBN_SELCHANGE) {
            const int row = diameter->takeSelection();
            if (wall)
                wall->fillWalls(row, joint->getS("Units"));
        } else if (code == CBN_EDITCHANGE) {
            // A typed diameter belongs to no row of the list, so the wall choices of the previous
            // size are dropped.
            diameter->takeNumber();
            if (wall)
                wall->clearList();
        }
        return 1;
    }
    for (int i = 0; i < frame.paramCount; ++i) {
        if (frame.params[i].controlId != id)
            continue;
        if (Param* p = joint->param(frame.params[i].name))
            p->onNotify(code);
        return 1;
    }
    return 0;
}

// Returns true only when the units really changed. A wParam of 2022 asks for inches, and every
// other value for millimeters.
bool kit_convert_units(JointWindow* joint, const ModuleFrame& frame, WPARAM wParam)
{
    const bool toInches = wParam == 2022;
    const char* target = toInches ? "in" : "mm";
    // Stops a repeated request from converting lengths that are already in the target unit.
    if (std::strcmp(joint->getS("Units"), target) == 0)
        return false;
    for (int i = 0; i < frame.lengthCount; ++i) {
        Param* p = joint->param(frame.lengths[i]);
        if (!p)
            continue;
        if (toInches)
            p->toInches();
        else
            p->toMillimeters();
    }
    // Written after the loop, so the stored unit changes only once the lengths have been
    // converted.
    joint->paramS("Units", target, 0);
    return true;
}

void kit_setunits(JointWindow* joint, HWND dialog, const ModuleFrame& frame, WPARAM wParam)
{
    // The refill reads the new unit: a change to inches fills the size lists, and a change to
    // millimeters leaves them empty.
    if (kit_convert_units(joint, frame, wParam))
        kit_initgui(joint, dialog, frame);
}

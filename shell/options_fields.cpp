// The Options dialog's controls and their settings: the lists it offers,
// the ordinate reference table, the spacing check, and moving the 21 user
// settings into the controls and back.
#include "shell/options_dialog.h"

#include "app/joint/open_joints.h"
#include "app/settings/settings.h"
#include "platform/win.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <sstream>

int resolutionChanged = 0;
COLORREF customColors[16] = {};

namespace {

struct MeasureFromRow {
    const char* display;
    const char* keyword;
};

// The rows stand in the order in which options_filldialog adds them to the list. Both lookups
// search this table, so a new row works in both directions.
const MeasureFromRow measureFromRows[] = {
    {"none", "none"},
    {"tip of each line", "tipline"},
    {"base of each line", "baseline"},
    {"first end of component", "endfirst"},
    {"tip of first end cut", "tipfirst"},
    {"base of first end cut", "basefirst"},
    {"second end of component", "endsecond"},
    {"tip of second end cut", "tipsecond"},
    {"base of second end cut", "basesecond"},
    {"axial intersect (zero)", "zero"},
    {"surface intersect", "surface"},
};

// The list is emptied first because Read File fills the same open dialog again; without the reset
// each entry would appear twice.
void fill(HWND dialog, int id, std::initializer_list<const char*> entries)
{
    SendDlgItemMessageA(dialog, id, CB_RESETCONTENT, 0, 0);
    for (const char* entry : entries)
        SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
}

// The notification that makes a setting's kind of control hand over its state.
int readCode(const Param& setting)
{
    switch (setting.controlKind) {
    case CK_CHECKBOX: return BN_CLICKED;
    case CK_KEYCOMBO: return CBN_SELCHANGE;
    default: return EN_CHANGE;
    }
}

// Each user setting bound to the dialog for the one call.
template <typename Step>
void eachUserSetting(HWND dialog, Step step)
{
    for (const auto& entry : settings) {
        Param* setting = entry.second;
        if (setting->flags & PF_HIDDEN)
            continue;
        // The handle is set only around the step and cleared again, so that no setting keeps the
        // window of a dialog that has since closed.
        setting->hwndDialog = dialog;
        step(*setting);
        setting->hwndDialog = nullptr;
    }
}

// A stream's default format gives up to six significant digits without trailing zeros: 12 becomes
// "12" and 0.5 becomes "0.5".
std::string streamed(float value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

const char* measurefrom_display(const char* keyword)
{
    for (const MeasureFromRow& row : measureFromRows)
        if (std::strcmp(keyword, row.keyword) == 0)
            return row.display;
    return "none";
}

const char* measurefrom_keyword(const char* display)
{
    for (const MeasureFromRow& row : measureFromRows)
        if (std::strcmp(display, row.display) == 0)
            return row.keyword;
    return "none";
}

// Text that does not start with a number counts as 0, as atof has it. For "in" and "mm" only a
// negative spacing is corrected, to "0". For "points" and "deg" the number is always written back,
// even when it was in range, which also drops any trailing text.
std::optional<std::string> spacing_correction(const char* spacingText, const char* unit)
{
    float spacing = static_cast<float>(std::atof(spacingText));
    std::optional<std::string> written;
    if (spacing < 0) {
        spacing = 0;
        written = "0";
    }
    if (std::strcmp(unit, "points") == 0) {
        // Points are whole numbers, either 0 or from 2 to 2000. "12.7" gives "12", "0.4" gives
        // "0", "1.5" is cut to 1 and raised to "2", and "2500" gives "2000".
        spacing = std::trunc(spacing);
        if (spacing > 0 && spacing < 2)
            spacing = 2;
        if (spacing > 2000)
            spacing = 2000;
        written = streamed(spacing);
    } else if (std::strcmp(unit, "deg") == 0) {
        // Compared as double: the float nearest 0.01 lies below it.
        if (spacing < 0.01)
            spacing = 0;
        // Degrees keep their fraction within 0.01 to 180: "45.5" stays, "200" gives "180" and
        // "0.005" gives "0".
        if (spacing > 180)
            spacing = 180;
        written = streamed(spacing);
    }
    return written;
}

std::string colorref_to_hex(COLORREF color)
{
    char text[8];
    // A COLORREF keeps red in its lowest byte, so printing it as one number would swap red and
    // blue: the text "d010f0" belongs to the value 0x00f010d0.
    std::snprintf(text, sizeof text, "%02x%02x%02x", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}

// The lists are filled before the settings are shown, because CB_RESETCONTENT also clears a combo
// box's selection.
void options_filldialog(HWND dialog)
{
    fill(dialog, 1043, {"Fastest", "Fast", "Medium", "Good Resolution", "Best Resolution"});
    fill(dialog, 1048, {"in", "mm"});
    for (int id : {1020, 1021, 1022, 1024})
        fill(dialog, id, {"NONE", "SOLID", "DASHED", "DOTTED"});
    fill(dialog, 1023, {"NONE", "SOLID"});
    fill(dialog, 1060, {"in", "mm", "points", "deg"});
    SendDlgItemMessageA(dialog, 1059, CB_RESETCONTENT, 0, 0);
    for (const MeasureFromRow& row : measureFromRows)
        SendDlgItemMessageA(dialog, 1059, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.display));
    eachUserSetting(dialog, [](Param& setting) { setting.show(); });
}

// Takes all the settings in first and then refreshes the joints once, so no joint is redrawn with
// only some of the new values.
void options_readdialog(HWND dialog)
{
    eachUserSetting(dialog, [](Param& setting) { setting.onNotify(readCode(setting)); });
    joints_refreshall();
    joints_repaint(1);
}

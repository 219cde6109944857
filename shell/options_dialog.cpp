// The Options dialog's procedure: the colour swatches and choosers, the
// spacing check, the ordinate reference texts, and the buttons that end it
// or work on files.
#include "shell/options_dialog.h"

#include "app/common/frame_windows.h"
#include "app/common/text_utils.h"
#include "app/files/file_dialogs.h"
#include "app/files/file_paths.h"
#include "app/host/module_messages.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "app/joint/open_joints.h"
#include "app/settings/registry_access.h"
#include "app/settings/settings.h"
#include "shell/settings_file.h"
#include "platform/win.h"
#include "resources/program_resources.h"
#include "views/d3d_window.h"

#include <cstring>
#include <string>

namespace {

// The three id ranges run in parallel, and the code moves between them by offset: swatch 1030 + n
// shows the colour in edit 1001 + n, and button 1010 + n changes it. They must keep the same
// length and order.
constexpr int FIRST_EDIT = 1001, LAST_EDIT = 1006;
constexpr int FIRST_PICK = 1010, LAST_PICK = 1015;
constexpr int FIRST_SWATCH = 1030, LAST_SWATCH = 1035;
constexpr int ANNOTATE_BUTTON = 2037;
constexpr int TEXT_FIELD = 260;

// Read File changed the settings while the dialog was open: closing without
// reading the dialog back must still bring the joints up to date.
bool fileChangedSettings = false;

// The keys that Save as Default stores, in the order they are written. The registry gets what is
// listed here, not what the settings map holds, so a new user setting needs an entry here to be
// saved.
const char* const savedOrder[] = {
    "PrintBW",           "IgnorePageSize",      "FullDiamTemplates", "TemplateThickness", "TemplateThicknessUnits",
    "LineStyleExternal", "LineStyleInternal",   "LineStyleGuidelines", "Resolution",      "LineColorExternal",
    "LineColorInternal", "LineColorGuidelines", "LineStyleAxis",     "LineColorAxis",     "LineColorBackground",
    "LineColorMeasure",  "LineStyleMeasure",    "MeasureFrom",       "MeasureUnits",      "MeasureValue",
    "Annotate",
};

// Takes at most seven characters of the edit, as the eighth byte is the terminator. An empty edit
// gives an empty string, since the buffer starts zeroed.
COLORREF editColor(HWND dialog, int editId)
{
    char text[8] = {};
    GetDlgItemTextA(dialog, editId, text, sizeof text);
    return hex_to_colorref(text);
}

void drawSwatch(HWND dialog, const DRAWITEMSTRUCT& item)
{
    // The offset between the ranges finds the edit: swatch 1032 takes its colour from 1001 + 1032
    // - 1030 = 1003.
    HBRUSH brush = CreateSolidBrush(editColor(dialog, FIRST_EDIT + static_cast<int>(item.CtlID) - FIRST_SWATCH));
    FillRect(item.hDC, &item.rcItem, brush);
    // A brush is made for each paint, so it has to be deleted here or GDI handles would pile up.
    DeleteObject(brush);
}

// The dialog invalidated without erasing; its swatches are windows of their
// own, so they are invalidated too, to follow their colour edits.
void repaintSwatches(HWND dialog)
{
    InvalidateRect(dialog, nullptr, FALSE);
    for (int id = FIRST_SWATCH; id <= LAST_SWATCH; ++id)
        if (HWND swatch = GetDlgItem(dialog, id))
            InvalidateRect(swatch, nullptr, FALSE);
}

void pickColor(HWND dialog, int buttonId)
{
    // Button 1010 belongs to edit 1001 and button 1015 to edit 1006, hence the 9.
    const int editId = buttonId - 9;
    CHOOSECOLORA request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = dialog;
    // CC_RGBINIT makes the chooser open on this colour. A cancelled chooser leaves the edit's text
    // as it was.
    request.rgbResult = editColor(dialog, editId);
    request.lpCustColors = customColors;
    request.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (ChooseColorA(&request))
        SetDlgItemTextA(dialog, editId, colorref_to_hex(request.rgbResult).c_str());
    repaintSwatches(dialog);
}

void checkSpacing(HWND dialog)
{
    char spacing[TEXT_FIELD - 1] = {}, unit[TEXT_FIELD - 1] = {};
    GetDlgItemTextA(dialog, 1061, spacing, sizeof spacing);
    GetDlgItemTextA(dialog, 1060, unit, sizeof unit);
    // An empty result means the text may stay, so the control is written only when there is
    // something to put in it.
    if (const auto corrected = spacing_correction(spacing, unit))
        SetDlgItemTextA(dialog, 1061, corrected->c_str());
}

// Every 3D view made anew, at the new resolution, when its tab next paints.
void dropViews3D()
{
    for (JointWindow* joint : joints) {
        if (!joint->view3d)
            continue;
        // The pointer is cleared right after the delete and before the joint is invalidated, so
        // that no later paint can reach the deleted view.
        delete joint->view3d;
        joint->view3d = nullptr;
        joint->invalidate(PS_DISP, CV_MODEL3D, 0);
    }
}

// Ends the dialog after its values were taken over. Call it after options_readdialog: the
// toolbar's Annotate button is set from the settings map, which would otherwise still hold the old
// value.
void finish(HWND dialog, WPARAM wParam)
{
    if (toolBar)
        SendMessageA(toolBar, TB_CHECKBUTTON, ANNOTATE_BUTTON, settings_int("Annotate"));
    EndDialog(dialog, static_cast<INT_PTR>(wParam));
}

// Ending without taking the dialog over: a file read meanwhile still counts.
void leave(HWND dialog, INT_PTR result)
{
    // The other endings get this refresh from options_readdialog, which is not called here. Edits
    // still in the controls are dropped, but settings read from a file stay in the map.
    if (fileChangedSettings) {
        joints_refreshall();
        joints_repaint(1);
    }
    EndDialog(dialog, result);
}

// Changes the controls only. The settings map keeps its values until a later command reads the
// dialog, so leaving by 1050 or the close box discards the restored values.
void restoreOriginal(HWND dialog)
{
    for (int id : {1077, 1040, 1049, 1073})
        CheckDlgButton(dialog, id, BST_UNCHECKED);
    struct Pick {
        int id;
        const char* text;
    };
    const Pick picks[] = {{1020, "SOLID"}, {1021, "DASHED"}, {1022, "DOTTED"}, {1023, "SOLID"}, {1024, "SOLID"},
                          {1043, "Medium"}, {1048, "in"}, {1060, "in"}, {1059, "none"}};
    // Start index -1 searches the whole list. CB_SELECTSTRING selects the first entry that begins
    // with the text, whatever its case, so these texts must match entries that options_filldialog
    // put in the lists.
    for (const Pick& pick : picks)
        SendDlgItemMessageA(dialog, pick.id, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>(pick.text));
    const Pick texts[] = {{1001, "d010f0"}, {1002, "0050e0"}, {1003, "909030"}, {1004, "000000"},
                          {1005, "207020"}, {1006, "000000"}, {1047, "0"},      {1061, "0"}};
    for (const Pick& text : texts)
        SetDlgItemTextA(dialog, text.id, text.text);
}

void readFile(HWND dialog)
{
    char path[PATH_BUFFER_SIZE];
    if (!choose_settingsfile_open(dialog, "", path))
        return;
    // settings_read gives its other results before it sets anything, so the flag is needed only
    // after SETTINGS_READ.
    if (settings_read(path) == SETTINGS_READ)
        fileChangedSettings = true;
    // Filling the dialog again shows the file's values, and it replaces edits that were not yet
    // taken over with what the map holds.
    options_filldialog(dialog);
}

void writeFile(HWND dialog)
{
    // The file is written from the settings map, so the controls go into the map first. This
    // happens before the chooser opens: cancelling it writes no file, but the values are already
    // taken over and the joints refreshed.
    options_readdialog(dialog);
    char path[PATH_BUFFER_SIZE];
    if (!choose_settingsfile_save(dialog, "", path))
        return;
    if (settings_write(path) != 0)
        MessageBoxA(dialog, (std::string("Settings file write failed for: ") + path).c_str(), "Error",
                    MB_ICONINFORMATION);
}

// Turns the text of control 1059 between keyword and display text in place.
void translateMeasureFrom(WPARAM id, LPARAM textParam, bool toKeyword)
{
    // The text is overwritten in the caller's buffer, which must have room for the longest row.
    // "second end of component" has 23 characters, so 24 bytes with the terminator.
    char* text = reinterpret_cast<char*>(textParam);
    if (id != 1059 || !text)
        return;
    const char* turned = toKeyword ? measurefrom_keyword(text) : measurefrom_display(text);
    std::memmove(text, turned, std::strlen(turned) + 1);
}

INT_PTR command(HWND dialog, WPARAM wParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // Of the colour edits' notifications only EN_CHANGE matters. It comes for typed text as well
    // as for text set by restoreOriginal, so the swatches follow both.
    if (id >= FIRST_EDIT && id <= LAST_EDIT) {
        if (code == EN_CHANGE)
            repaintSwatches(dialog);
        return 1;
    }
    if (id >= FIRST_PICK && id <= LAST_PICK) {
        pickColor(dialog, id);
        return 1;
    }
    switch (id) {
    // A pick is only noted here. The 3D views are dropped when the dialog is accepted, so trying
    // out entries costs no rebuild.
    case 1043:
        if (code == CBN_SELCHANGE)
            resolutionChanged = 1;
        return 1;
    case 1060:
        if (code == CBN_SELCHANGE)
            checkSpacing(dialog);
        return 1;
    // Checked when the edit loses the focus, not at each keystroke: with points, the "1" on the
    // way to "12" would at once be turned into "2".
    case 1061:
        if (code == EN_KILLFOCUS)
            checkSpacing(dialog);
        return 1;
    // The order matters: the map must hold the new resolution before the old views go, as the
    // views made in their place are to use it.
    case 1044:
        options_readdialog(dialog);
        if (resolutionChanged == 1)
            dropViews3D();
        finish(dialog, wParam);
        return 1;
    // The dialog is read first, so the registry gets the values now in the controls and not those
    // from when the dialog opened.
    case 1045:
        options_readdialog(dialog);
        for (const char* key : savedOrder)
            reg_write("Options", key, settings_text(key));
        finish(dialog, wParam);
        return 1;
    case 1046:
        restoreOriginal(dialog);
        return 0;
    case 1050:
        leave(dialog, static_cast<INT_PTR>(wParam));
        return 1;
    case 1074:
        readFile(dialog);
        return 1;
    case 1075:
        writeFile(dialog);
        return 1;
    default:
        return 1;
    }
}

}  // namespace

INT_PTR options_dlgproc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        options_filldialog(dialog);
        // Both flags outlive the dialog and are cleared for each opening. Clearing them after the
        // fill keeps anything the fill sets off from counting as the user's pick.
        resolutionChanged = 0;
        fileChangedSettings = false;
        SetWindowTextA(dialog, "Settings");
        if (void* icon = LoadImageA(programInstance, MAKEINTRESOURCE(OPTIONS_ICON_ID), IMAGE_ICON, FRAME_ICON_SIZE,
                                    FRAME_ICON_SIZE, 0))
            SendMessageA(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
        return 1;
    case WM_CLOSE:
        // The close box ends with -1, which tells it apart from the buttons, whose endings return
        // their wParam.
        leave(dialog, -1);
        return 1;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // Other ids must stay out: drawSwatch's offset would lead them to controls that hold no
        // colour.
        if (item && item->CtlID >= FIRST_SWATCH && item->CtlID <= LAST_SWATCH)
            drawSwatch(dialog, *item);
        return 1;
    }
    case WM_COMMAND:
        return command(dialog, wParam);
    case WM_USER_GET_KEYWORD:
        translateMeasureFrom(wParam, lParam, true);
        return 1;
    case WM_USER_GET_DISPLAYTEXT:
        translateMeasureFrom(wParam, lParam, false);
        return 1;
    default:
        return 0;
    }
}

// IsDialogMessage: the dialog keyboard (Tab and Shift+Tab over the tab
// stops, Enter for the default button, Escape for the Cancel button) for
// messages meant for the dialog or one of its controls.
#include "platform/dialogs/internal_dialog_state.h"
#include "platform/window/internal_window.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_window.h"

#include <strings.h>

#include <string>
#include <vector>

namespace tubrix_platform {

namespace {

bool isTabStop(HWND window)
{
    // The control's own state counts, not its dialog's: a hidden dialog
    // still has its tab order.
    const DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
    return (style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// The dialog's controls in creation (= tab) order: its children as
// GW_CHILD and GW_HWNDNEXT walk them, taken at once (each GW_HWNDNEXT looks
// for its window among the siblings, so a walk of a dialog of many controls
// would take the square of them).
std::vector<HWND> controlsOf(HWND dialog)
{
    std::vector<HWND> controls;
    if (const Window* w = findWindow(dialog))
        for (HWND child : w->children)
            if (findWindow(child))
                controls.push_back(child);
    return controls;
}

// The dialog's control that holds `window` (the window itself, or the
// control a part such as a combo box's edit belongs to).
HWND controlHolding(HWND dialog, HWND window)
{
    while (window && GetParent(window) != dialog)
        window = GetParent(window);
    return window;
}

void sendCommand(HWND dialog, int id)
{
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// A push button whose text, mnemonic marks aside, is "Cancel".
bool readsCancel(HWND control)
{
    char className[16] = {};
    GetClassNameA(control, className, sizeof className);
    const DWORD kind = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE)) & BS_TYPEMASK;
    if (strcasecmp(className, "Button") != 0 || (kind != BS_PUSHBUTTON && kind != BS_DEFPUSHBUTTON))
        return false;
    char text[16] = {};
    GetWindowTextA(control, text, sizeof text);
    std::string shown;
    for (const char* c = text; *c; ++c)
        if (*c != '&')
            shown += *c;
    return strcasecmp(shown.c_str(), "Cancel") == 0;
}

// What Escape presses: control IDCANCEL, or else a push button that reads
// "Cancel" under another id (the program's Cancel buttons are 1050); null
// when the dialog has neither, and IDCANCEL then goes to its procedure.
HWND cancelButton(HWND dialog)
{
    if (HWND control = GetDlgItem(dialog, IDCANCEL))
        return control;
    for (HWND child : controlsOf(dialog)) {
        if (readsCancel(child))
            return child;
    }
    return nullptr;
}

}  // namespace

}  // namespace tubrix_platform

using namespace tubrix_platform;

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    if (!IsWindow(dialog))
        return nullptr;
    std::vector<HWND> controls = controlsOf(dialog);
    const int n = static_cast<int>(controls.size());
    if (n == 0)
        return nullptr;
    int from = -1;
    HWND holder = control ? controlHolding(dialog, control) : nullptr;
    for (int i = 0; i < n; ++i) {
        if (controls[static_cast<std::size_t>(i)] == holder)
            from = i;
    }
    const int step = previous ? n - 1 : 1;
    int start = from >= 0 ? from : (previous ? 0 : n - 1);
    for (int k = 1; k <= n; ++k) {
        HWND candidate = controls[static_cast<std::size_t>((start + step * k) % n)];
        if (isTabStop(candidate))
            return candidate;
    }
    return nullptr;
}

BOOL IsDialogMessageA(HWND dialog, MSG* msg)
{
    if (!msg || !IsWindow(dialog) || !dialogState(dialog))
        return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))
        return FALSE;

    if (msg->message == WM_KEYDOWN) {
        switch (static_cast<int>(msg->wParam)) {
        case VK_TAB:
            SendMessageA(dialog, WM_NEXTDLGCTL, GetKeyState(VK_SHIFT) < 0 ? 1 : 0, 0);
            return TRUE;
        case VK_RETURN: {
            LRESULT defId = SendMessageA(dialog, DM_GETDEFID, 0, 0);
            int id = HIWORD(static_cast<std::uintptr_t>(defId)) == DC_HASDEFID ? LOWORD(static_cast<std::uintptr_t>(defId))
                                                                              : IDOK;
            sendCommand(dialog, id);
            return TRUE;
        }
        case VK_ESCAPE: {
            HWND cancel = cancelButton(dialog);
            if (!cancel)
                sendCommand(dialog, IDCANCEL);
            else if (IsWindowEnabled(cancel))  // a greyed Cancel cancels nothing
                sendCommand(dialog, GetDlgCtrlID(cancel));
            return TRUE;
        }
        default:
            break;
        }
    } else if (msg->message == WM_CHAR) {
        // The characters of the keys above are the dialog's, not the control's.
        const WPARAM c = msg->wParam;
        if (c == '\t' || c == '\r' || c == 0x1B)
            return TRUE;
    }
    TranslateMessage(msg);
    DispatchMessageA(msg);
    return TRUE;
}

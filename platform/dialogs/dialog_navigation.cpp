// IsDialogMessage: the dialog keyboard (Tab and Shift+Tab over the tab
// stops, Enter for the default button, Escape for IDCANCEL) for messages
// meant for the dialog or one of its controls.
#include "platform/dialogs/internal_dialog_state.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_window.h"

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

// The dialog's controls in creation (= tab) order.
std::vector<HWND> controlsOf(HWND dialog)
{
    std::vector<HWND> controls;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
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
        case VK_TAB: {
            const bool back = GetKeyState(VK_SHIFT) < 0;
            HWND next = GetNextDlgTabItem(dialog, GetFocus(), back ? TRUE : FALSE);
            if (next) {
                SetFocus(next);
                if (DialogState* state = dialogState(dialog))
                    state->lastFocus = next;
            }
            return TRUE;
        }
        case VK_RETURN: {
            LRESULT defId = SendMessageA(dialog, DM_GETDEFID, 0, 0);
            int id = HIWORD(static_cast<std::uintptr_t>(defId)) == DC_HASDEFID ? LOWORD(static_cast<std::uintptr_t>(defId))
                                                                              : IDOK;
            sendCommand(dialog, id);
            return TRUE;
        }
        case VK_ESCAPE:
            // IDCANCEL whether or not the dialog has a control 2.
            sendCommand(dialog, IDCANCEL);
            return TRUE;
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

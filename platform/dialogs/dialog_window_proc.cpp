// The dialog class: its window procedure runs the program's dialog
// procedure and gives the default dialog handling to what that leaves.
#include "platform/dialogs/internal_dialog_state.h"
#include "platform/window/internal_window.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_window.h"

#include <strings.h>

#include <map>
#include <memory>
#include <optional>

namespace tubrix_platform {

namespace {

std::map<HWND, std::unique_ptr<DialogState>>& states()
{
    static std::map<HWND, std::unique_ptr<DialogState>> table;
    return table;
}

std::optional<DialogState>& pendingState()
{
    static std::optional<DialogState> pending;
    return pending;
}

DialogState* adopt(HWND dialog)
{
    auto& table = states();
    auto it = table.find(dialog);
    if (it != table.end())
        return it->second.get();
    if (!pendingState())
        return nullptr;
    auto state = std::make_unique<DialogState>(std::move(*pendingState()));
    pendingState().reset();
    return table.emplace(dialog, std::move(state)).first->second.get();
}

bool isDescendant(HWND dialog, HWND window) { return window && IsChild(dialog, window); }

// The focus goes back to the control that had it last. Focus given to the
// dialog itself (WM_SETFOCUS) goes on to the first tab stop when no control
// had it yet; activation alone sets none, so a dialog whose WM_INITDIALOG
// answered 0 keeps the focus where it was.
void restoreFocus(HWND dialog, DialogState& state, bool orFirstTabStop)
{
    HWND target = lastFocusedControl(dialog);
    if (!target)
        target = state.lastFocus;
    if (!IsWindow(target) || !isDescendant(dialog, target) || !IsWindowEnabled(target))
        target = orFirstTabStop ? GetNextDlgTabItem(dialog, nullptr, FALSE) : nullptr;
    if (target)
        SetFocus(target);
}

LRESULT defaultDialogHandling(HWND dialog, DialogState& state, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        // Closing a dialog is cancelling it; the procedure decides what that does.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        return 0;
    case WM_SETFOCUS:
        restoreFocus(dialog, state, true);
        return 0;
    case WM_NEXTDLGCTL: {
        HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                     : GetNextDlgTabItem(dialog, GetFocus(), wParam ? TRUE : FALSE);
        if (isDescendant(dialog, target))
            setDialogFocus(dialog, target);
        return 0;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (isDescendant(dialog, focus))
                state.lastFocus = focus;
        } else {
            restoreFocus(dialog, state, false);
        }
        return 0;
    case DM_GETDEFID: {
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (isDefaultPushButton(child))
                return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(GetDlgCtrlID(child)), DC_HASDEFID));
        }
        return 0;
    }
    case WM_NOTIFY:
        return 0;
    default:
        return DefWindowProcA(dialog, message, wParam, lParam);
    }
}

}  // namespace

bool isDefaultPushButton(HWND control)
{
    char className[16] = {};
    GetClassNameA(control, className, sizeof className);
    if (strcasecmp(className, "Button") != 0)
        return false;
    return (static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE)) & 0xF) == BS_DEFPUSHBUTTON;
}

DialogState* dialogState(HWND dialog)
{
    auto it = states().find(dialog);
    return it == states().end() ? nullptr : it->second.get();
}

void prepareDialogState(const DialogState& state) { pendingState() = state; }

void dropPreparedDialogState() { pendingState().reset(); }

LRESULT dialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogState* state = adopt(dialog);
    if (!state)
        return DefWindowProcA(dialog, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        DLGPROC proc = state->proc;
        releaseDialogFont(*state);  // its controls are gone by now
        states().erase(dialog);
        if (proc)
            proc(dialog, message, wParam, lParam);
        return DefWindowProcA(dialog, message, wParam, lParam);
    }
    // The messages of the window's own creation (WM_NCCREATE, WM_CREATE, the
    // first WM_SIZE) are the default handling's; the procedure's first word
    // is its controls' creation and WM_INITDIALOG.
    if (!state->procActive || !state->proc)
        return defaultDialogHandling(dialog, *state, message, wParam, lParam);
    INT_PTR handled = state->proc(dialog, message, wParam, lParam);
    // The procedure may have destroyed its own dialog.
    state = dialogState(dialog);
    if (!state || !IsWindow(dialog))
        return message == WM_INITDIALOG ? handled : 0;
    if (message == WM_INITDIALOG)
        return handled;
    if (handled)
        return 0;
    return defaultDialogHandling(dialog, *state, message, wParam, lParam);
}

LPCSTR dialogClassName() { return "TubrixDialog"; }

void registerDialogClass()
{
    WindowClass cls;
    cls.name = dialogClassName();
    cls.proc = &dialogWindowProc;
    cls.cursor = LoadCursorA(nullptr, IDC_ARROW);
    cls.background = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
    registerPredefinedClass(std::move(cls));
}

}  // namespace tubrix_platform

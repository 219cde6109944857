// A dialog's focus: which control had it last (Qt remembers it per window,
// QWidget::focusWidget, which covers clicks as well as the keyboard), and
// the focus moves the dialog manager makes itself.
#include "platform/dialogs/internal_dialog_state.h"
#include "platform/window/internal_window.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_window.h"

namespace tubrix_platform {

HWND lastFocusedControl(HWND dialog)
{
    Window* window = findWindow(dialog);
    if (!window || !window->widget)
        return nullptr;
    QWidget* focused = window->widget->focusWidget();
    if (!focused)
        return nullptr;
    HWND control = hwndOfWidget(focused);
    return control && control != dialog && IsChild(dialog, control) ? control : nullptr;
}

// The one place the keyboard's focus selects a field: Tab, Shift+Tab,
// WM_NEXTDLGCTL and the first focus come here; a click, which places the
// caret, never does. The selection follows the focus, since the control
// that lets go may rewrite the dialog's fields on its EN_KILLFOCUS.
void setDialogFocus(HWND dialog, HWND control)
{
    if (!IsWindow(control))
        return;
    SetFocus(control);
    if (!IsWindow(control) || GetFocus() != control)
        return;
    if (DialogState* state = dialogState(dialog))
        state->lastFocus = control;
    if (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessageA(control, EM_SETSEL, 0, -1);
}

}  // namespace tubrix_platform

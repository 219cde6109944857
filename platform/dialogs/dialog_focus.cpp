// Which control of a dialog had the focus last: Qt remembers it per window
// (QWidget::focusWidget), which covers clicks as well as the keyboard.
#include "platform/dialogs/internal_dialog_state.h"
#include "platform/window/internal_window.h"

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

}  // namespace tubrix_platform

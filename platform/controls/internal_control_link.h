// What a common control needs of the window it is: its own handle and id,
// and a way to send its parent a message (WM_COMMAND, WM_NOTIFY, WM_VSCROLL).
// The window core fills it in when it creates the control.
#pragma once

#include "platform/wintypes.h"

#include <functional>

namespace tubrix_platform::shellarea {

struct ControlLink {
    HWND self = nullptr;
    UINT_PTR id = 0;
    std::function<LRESULT(UINT, WPARAM, LPARAM)> toParent;

    LRESULT send(UINT message, WPARAM wParam, LPARAM lParam) const
    {
        return toParent ? toParent(message, wParam, lParam) : 0;
    }
};

}  // namespace tubrix_platform::shellarea

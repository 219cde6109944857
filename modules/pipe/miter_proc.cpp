// The miter's dialog procedure and host message handler: the miter answers
// validation, report and 3D build itself and leaves everything else to the
// shared module frame.
#include "modules/pipe/miter.h"

#include "app/host/module_messages.h"
#include "modules/kit/module_kit.h"

void miter_initgui(JointWindow* joint, HWND dialog)
{
    kit_initgui(joint, dialog, miter_frame());
}

INT_PTR miter_proc(JointWindow* joint, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_USER_REFRESHDLG:
        miter_initgui(joint, dialog);
        return 0;
    case WM_USER_VALIDATE:
        if (lParam)
            *reinterpret_cast<int*>(lParam) = miter_validate(joint, wParam);
        return 0;
    case WM_USER_GET_PRINTLABELS:
        if (lParam)
            miter_report(joint, reinterpret_cast<PrintLayout*>(lParam), static_cast<int>(wParam & 0xFFFF));
        return 0;
    case WM_USER_BUILD3D:
        miter_build3d(joint, wParam);
        return 0;
    default:
        return kit_proc(joint, dialog, message, wParam, lParam, miter_frame());
    }
}

// The module dialogs' procedure as far as a joint's construction needs it:
// the dialog takes the default focus and handles nothing else yet.
#include "app/joint_dialog_proc.h"

#include "platform/win.h"

INT_PTR jointdlg_proc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// The About dialog: product line, maker and web address, picture, licence
// and contact texts.
#include "shell/frame_window.h"

#include "app/common/frame_windows.h"
#include "app/common/product_identity.h"
#include "shell/startup.h"
#include "platform/win.h"

#include <string>

// TRUE marks a message as handled and FALSE leaves it to the dialog manager. Closing goes through
// EndDialog, which ends a modal dialog, so this procedure has to be run by a modal dialog call.
INT_PTR about_dlgproc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: {
        HBITMAP picture = LoadBitmapA(programInstance, MAKEINTRESOURCE(1000));
        SendDlgItemMessageA(dialog, 100, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
        SetDlgItemTextA(dialog, 1005, product_line().c_str());
        SetDlgItemTextA(dialog, 1004, (std::string("Made by ") + productMaker).c_str());
        SetDlgItemTextA(dialog, 1003, product_webaddress().c_str());
        SetWindowTextA(dialog, (std::string("About ") + productName).c_str());
        // One buffer serves both texts in turn, since setting a control's text copies it.
        // LoadStringA cuts a text longer than 3999 characters and ends it with a null.
        static char text[4000];
        LoadStringA(programInstance, 19, text, sizeof text);
        SetDlgItemTextA(dialog, 1001, text);
        LoadStringA(programInstance, 20, text, sizeof text);
        SetDlgItemTextA(dialog, 1002, text);
        if (void* icon = LoadImageA(programInstance, MAKEINTRESOURCE(400), IMAGE_ICON, 16, 16, 0))
            SendMessageA(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == 1003 && HIWORD(wParam) == 0) {
            // Posted rather than sent, so this procedure returns before the frame handles the
            // command.
            PostMessageA(frameWindow, WM_COMMAND, 2032, 0);
            return TRUE;
        }
        if (LOWORD(wParam) == 1108) {
            EndDialog(dialog, -1);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        EndDialog(dialog, -1);
        return TRUE;
    default:
        return FALSE;
    }
}

// Painting the program's bitmap resources into windows.
#include "app/common/bitmap_utils.h"

#include "platform/win.h"

BOOL bitmap_paintwindow(HWND window, int id)
{
    // The null instance is the program's own resources.
    HBITMAP bitmap = LoadBitmap(nullptr, MAKEINTRESOURCE(static_cast<WORD>(id)));
    HDC dc = GetDC(window);
    RECT client = {};
    GetClientRect(window, &client);
    BOOL done = bitmap_stretch(dc, bitmap, client.left, client.top, client.right, client.bottom);
    DeleteObject(bitmap);
    ReleaseDC(window, dc);
    return done;
}

void bitmap_paintitem(HWND dialog, int item, int id)
{
    HWND control = GetDlgItem(dialog, item);
    InvalidateRect(control, nullptr, TRUE);
    UpdateWindow(control);
    bitmap_paintwindow(control, id);
}

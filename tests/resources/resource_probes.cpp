// The probes the resource tests share.
#include "resource_probes.h"

INT_PTR quietProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

std::string className(HWND control)
{
    char text[64] = {};
    GetClassNameA(control, text, sizeof text);
    return text;
}

Inks inksOf(HBITMAP bitmap)
{
    Inks inks;
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    inks.width = info.bmWidth;
    inks.height = info.bmHeight;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int y = 0; y < inks.height; ++y)
        for (int x = 0; x < inks.width; ++x) {
            const COLORREF c = GetPixel(dc, x, y) & 0xFFFFFF;
            const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
            if (r > 0xF0 && g > 0xF0 && b > 0xF0)
                ++inks.paper;
            else if (r < 0x60 && g < 0x60 && b < 0x60)
                ++inks.dark;
            else if (b > r + 0x60 && b > g + 0x30)
                ++inks.blue;
        }
    SelectObject(dc, old);
    DeleteDC(dc);
    return inks;
}

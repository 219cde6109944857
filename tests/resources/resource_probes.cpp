// The probes the resource tests share.
#include "resource_probes.h"

#include <gtest/gtest.h>

// FALSE tells the dialog manager that the message was not handled, so its default handling goes on
// and the controls stay as the template made them.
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

// Reads the bitmap pixel by pixel through a memory device context. The tests run in order and a
// pixel counts once at most; blended edge pixels may match none, so the three counts need not add
// up to the area. For example, r 0x20, g 0x40, b 0xC0 is too blue for dark and counts as blue, as
// 0xC0 exceeds both 0x80 and 0x70.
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

void expectControlsAt(HWND dialog, const std::vector<ControlAt>& controls)
{
    for (const ControlAt& c : controls) {
        SCOPED_TRACE(c.id);
        HWND control = GetDlgItem(dialog, c.id);
        // A failed ASSERT leaves this function only: the remaining controls go unchecked, but the
        // calling test continues.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(className(control), c.windowClass);
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE)) & c.kindMask, c.kind);
        // MapDialogRect converts a RECT, so the corner is passed as an empty one. The result
        // depends on the dialog's font, which is why pixel positions are not written into the
        // tables.
        RECT units{c.x, c.y, c.x, c.y};
        MapDialogRect(dialog, &units);
        RECT placed{};
        GetWindowRect(control, &placed);
        // GetWindowRect gives screen coordinates; the corner has to be moved into the dialog's
        // client area before it can be compared.
        POINT corner{placed.left, placed.top};
        ScreenToClient(dialog, &corner);
        EXPECT_EQ(corner.x, units.left);
        EXPECT_EQ(corner.y, units.top);
    }
}

void expectLineDrawing(int id, int width, int height, int minDark, int minBlue)
{
    SCOPED_TRACE(id);
    HBITMAP bitmap = LoadBitmapA(nullptr, MAKEINTRESOURCE(static_cast<WORD>(id)));
    ASSERT_NE(bitmap, nullptr);
    const Inks inks = inksOf(bitmap);
    EXPECT_EQ(inks.width, width);
    EXPECT_EQ(inks.height, height);
    EXPECT_GT(inks.paper, inks.width * inks.height / 2);
    EXPECT_GT(inks.dark, minDark);
    EXPECT_GT(inks.blue, minBlue);
    DeleteObject(bitmap);
}

/*
 * Copies the bitmap through two memory DCs into a 32-bit section whose pixels are directly
 * addressable, then rewrites the matching ones in place. The given bitmap keeps its pixels, and
 * the caller owns the returned one and must delete it.
 */
#include "app/common/bitmap_replace_color.h"

#include <cstdint>

HBITMAP bitmap_replacecolor(HBITMAP bitmap, COLORREF colour, COLORREF replacement, HDC dc)
{
    if (!bitmap)
        return nullptr;
    HDC source = CreateCompatibleDC(nullptr);
    if (!source)
        return nullptr;
    HDC target = CreateCompatibleDC(nullptr);
    if (!target) {
        DeleteDC(source);
        return nullptr;
    }
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    BITMAPINFO header{};
    header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    header.bmiHeader.biWidth = info.bmWidth;
    header.bmiHeader.biHeight = info.bmHeight;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    header.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP copy = CreateDIBSection(target, &header, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!copy || !bits) {
        if (copy)
            DeleteObject(copy);
        DeleteDC(target);
        DeleteDC(source);
        return nullptr;
    }
    // A bitmap cannot be selected into two DCs at once.
    HBITMAP placeholder = nullptr;
    const bool heldByDc = dc && GetCurrentObject(dc, OBJ_BITMAP) == bitmap;
    if (heldByDc) {
        placeholder = CreateBitmap(1, 1, 1, 1, nullptr);
        SelectObject(dc, placeholder);
    }
    HGDIOBJ oldSource = SelectObject(source, bitmap);
    HGDIOBJ oldTarget = SelectObject(target, copy);
    BitBlt(target, 0, 0, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);

    // The DIB holds blue, green, red: red is the third byte.
    const auto toDib = [](COLORREF c) {
        // A COLORREF has red in its low byte, so red and blue trade places: pure red 0x0000FF
        // becomes 0xFF0000.
        return static_cast<std::uint32_t>(GetRValue(c)) << 16 | static_cast<std::uint32_t>(GetGValue(c)) << 8 |
               GetBValue(c);
    };
    const std::uint32_t from = toDib(colour), to = toDib(replacement);
    auto* pixel = static_cast<std::uint32_t*>(bits);
    // Rows of 32-bit pixels need no padding, so the section is one unbroken run and row order does
    // not matter here.
    const long count = static_cast<long>(info.bmWidth) * (info.bmHeight < 0 ? -info.bmHeight : info.bmHeight);
    // The fourth byte takes no part in the comparison and is kept as it was in a replaced pixel.
    for (long i = 0; i < count; ++i)
        if ((pixel[i] & 0xFFFFFF) == from)
            pixel[i] = (pixel[i] & 0xFF000000u) | to;

    // The order matters: source must let go of the bitmap before dc can take it back, and the
    // placeholder can be deleted only once dc no longer holds it.
    SelectObject(target, oldTarget);
    SelectObject(source, oldSource);
    if (heldByDc) {
        SelectObject(dc, bitmap);
        DeleteObject(placeholder);
    }
    DeleteDC(target);
    DeleteDC(source);
    return copy;
}

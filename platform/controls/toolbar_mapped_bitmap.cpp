/*
 * Loads a bitmap and replaces chosen colours in it by others. CreateMappedBitmap picks the
 * caller's map or a standard one, runs mapPixels over each row and makes a new bitmap from the
 * result. The caller gets one bitmap to own: the new one, or the loaded one if a step fails.
 */
#include "platform/controls/internal_mapped_bitmap.h"
#include "platform/gdi/internal_gdi_objects.h"
#include "platform/window/internal_window.h"

namespace tubrix_platform::shellarea {

namespace {
std::uint32_t rgbOf(COLORREF c)
{
    // Swaps the red and blue bytes: 0x00332211 becomes 0x00112233.
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
}  // namespace

void mapPixels(std::uint32_t* pixels, std::size_t count, const COLORMAP* map, int entries)
{
    if (!pixels || !map || entries <= 0)
        return;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t rgb = pixels[i] & 0x00FFFFFFu;
        for (int e = 0; e < entries; ++e)
            if (rgb == rgbOf(map[e].from)) {
                pixels[i] = (pixels[i] & 0xFF000000u) | rgbOf(map[e].to);
                // The first matching entry wins and a pixel is replaced once, so a map of A to B
                // and B to A swaps the two colours.
                break;
            }
    }
}

}  // namespace tubrix_platform::shellarea

using namespace tubrix_platform;

HBITMAP CreateMappedBitmap(HINSTANCE instance, INT_PTR bitmapId, UINT, COLORMAP* colorMap, int mapCount)
{
    HBITMAP loaded = LoadBitmapA(instance, reinterpret_cast<LPCSTR>(bitmapId));
    QImage image = bitmapImage(loaded);
    if (image.isNull())
        return loaded;
    // Without a map: black, dark grey, light grey and white become the 3D colours.
    COLORMAP standard[] = {{0x000000, GetSysColor(COLOR_BTNTEXT)},
                           {0x808080, GetSysColor(COLOR_BTNSHADOW)},
                           {0xC0C0C0, GetSysColor(COLOR_BTNFACE)},
                           {0xFFFFFF, GetSysColor(COLOR_BTNHIGHLIGHT)}};
    if (!colorMap || mapCount <= 0) {
        colorMap = standard;
        mapCount = 4;
    }
    // This format stores a pixel as the 0xAARRGGBB word that mapPixels compares.
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        shellarea::mapPixels(reinterpret_cast<std::uint32_t*>(image.scanLine(y)), static_cast<std::size_t>(image.width()),
                             colorMap, mapCount);
    HBITMAP mapped = createBitmapFromImage(image.convertToFormat(QImage::Format_RGB32));
    if (!mapped)
        return loaded;
    DeleteObject(loaded);
    return mapped;
}

// Bitmaps from the resource tables of an instance (the program or a module).
#include "platform/gdi/internal_gdi_objects.h"
#include "platform/window/internal_icons.h"
#include "platform/resource_bitmap.h"

using namespace tubrix_platform;

namespace tubrix_platform {
// Encoded data wins over a raw pixel array, and both end as RGB32. A missing resource, a failed
// decode or a raw bitmap without positive dimensions gives a null image, which callers must
// expect.
QImage resourceImage(HINSTANCE instance, ResourceKind kind, LPCSTR name)
{
    auto* resource = static_cast<const BitmapResource*>(findResource(instance, kind, name));
    if (!resource)
        return QImage();
    if (resource->data && resource->size > 0) {
        QImage image;
        image.loadFromData(resource->data, static_cast<int>(resource->size));
        return image.convertToFormat(QImage::Format_RGB32);
    }
    if (!resource->pixels || resource->width <= 0 || resource->height <= 0)
        return QImage();
    QImage image(resource->width, resource->height, QImage::Format_RGB32);
    for (int y = 0; y < resource->height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Raw rows are packed without padding, top row first. The offset is widened before the
        // multiplication so that a large bitmap does not overflow int.
        const std::uint32_t* row = resource->pixels + static_cast<std::size_t>(y) * resource->width;
        // RGB32 wants the top byte set, so it is forced whatever the source holds: 0x00123456
        // becomes 0xFF123456.
        for (int x = 0; x < resource->width; ++x)
            line[x] = 0xFF000000u | row[x];
    }
    return image;
}
}  // namespace tubrix_platform

namespace {
QRgb toRgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }
}  // namespace

HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name)
{
    if (name && resourceMadeLater(instance, ResourceKind::Bitmap, name)) {
        // A picture drawn in code is drawn when the bitmap is first used.
        auto bitmap = std::make_shared<BitmapObject>();
        // A string name is copied because the caller's buffer may be gone when the drawing runs.
        // An integer resource has no characters to copy; its pointer value is the identifier and
        // is captured as it is.
        const std::string named = IS_INTRESOURCE(name) ? std::string() : std::string(name);
        bitmap->drawLater = [instance, name, named] {
            return resourceImage(instance, ResourceKind::Bitmap, named.empty() ? name : named.c_str());
        };
        return static_cast<HBITMAP>(registerObject(bitmap));
    }
    return createBitmapFromImage(resourceImage(instance, ResourceKind::Bitmap, name));
}

// Bitmaps are loaded at once here, not deferred as in LoadBitmapA, since the colour replacement
// and scaling below work on finished pixels.
void* LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int width, int height, UINT flags)
{
    if (type == IMAGE_ICON)
        return loadIconResource(instance, name, width, height);
    if (type != IMAGE_BITMAP)
        return nullptr;  // no cursor resources
    QImage image = resourceImage(instance, ResourceKind::Bitmap, name);
    if (image.isNull())
        return nullptr;
    if (flags & LR_LOADTRANSPARENT) {
        // The first pixel's colour stands for "transparent": the window colour.
        QRgb key = image.pixel(0, 0);
        QRgb window = toRgb(gdiSystemColor(5));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == key)
                    image.setPixel(x, y, window);
    }
    if (flags & LR_LOADMAP3DCOLORS) {
        // Greys of the artwork become the 3D colours of the system.
        const QRgb shadow = toRgb(gdiSystemColor(16)), face = toRgb(gdiSystemColor(15)), light = toRgb(gdiSystemColor(22));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // The forced top byte is masked off so that 0xFF808080 matches 0x808080. Each test
                // uses the value read here, so a replaced pixel is not mapped a second time.
                QRgb p = image.pixel(x, y) & 0xFFFFFF;
                if (p == 0x808080)
                    image.setPixel(x, y, shadow);
                else if (p == 0xC0C0C0)
                    image.setPixel(x, y, face);
                else if (p == 0xDFDFDF)
                    image.setPixel(x, y, light);
            }
    }
    if ((width > 0 || height > 0) && !(flags & LR_DEFAULTSIZE)) {
        // A dimension that is not positive keeps the image's own: 32x16 asked for as 64x0 becomes
        // 64x16. Fast scaling repeats or drops pixels and so blends in no new colours.
        int w = width > 0 ? width : image.width();
        int h = height > 0 ? height : image.height();
        image = image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    return createBitmapFromImage(image);
}

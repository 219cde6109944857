// The drawing objects behind GDI handles, and the handle table that hands
// them out. Handles are monotonic and never reused, so a stale copy of a
// deleted handle finds nothing instead of aliasing a new object.
#pragma once

#include "platform/gdi/internal_gdi_record.h"
#include "platform/win_gdi.h"

#include <QImage>
#include <QRegion>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tubrix_platform {

class DeviceContext;

enum class GdiKind { Pen, Brush, Font, Region, Bitmap, EnhMetafile, Dc };

struct GdiObject {
    explicit GdiObject(GdiKind k) : kind(k) {}
    virtual ~GdiObject() = default;
    GdiKind kind;
    bool stock = false;
};

struct PenObject : GdiObject {
    PenObject() : GdiObject(GdiKind::Pen) {}
    int style = PS_SOLID;
    int width = 0;  // logical units; 0 = one device pixel
    COLORREF color = 0;
};

struct BrushObject : GdiObject {
    BrushObject() : GdiObject(GdiKind::Brush) {}
    UINT style = BS_SOLID;
    COLORREF color = 0;
    int hatch = 0;
};

struct FontObject : GdiObject {
    FontObject() : GdiObject(GdiKind::Font) {}
    LOGFONTA request{};
};

struct RegionObject : GdiObject {
    RegionObject() : GdiObject(GdiKind::Region) {}
    QRegion region;  // device units
};

struct BitmapObject : GdiObject {
    BitmapObject() : GdiObject(GdiKind::Bitmap) {}
    QImage image;  // Format_RGB32 (or Format_Mono for 1-bit bitmaps)
    int bitsPerPixel = 32;
    // DIB sections: the caller's pixel memory. Top-down sections share it
    // with `image`; bottom-up ones are copied to and from it around each use.
    std::unique_ptr<unsigned char[]> dibBits;
    bool dibBottomUp = false;
    DeviceContext* selectedInto = nullptr;
    // A resource bitmap drawn in code: its pixels are made when its handle
    // is first used, not when it is loaded.
    std::function<QImage()> drawLater;

    void pullFromDib();  // before GDI reads or draws
    void pushToDib();    // after GDI has drawn
};

struct EnhMetafileObject : GdiObject {
    EnhMetafileObject() : GdiObject(GdiKind::EnhMetafile) {}
    std::vector<DrawRecord> records;
    RECT bounds{0, 0, -1, -1};  // inclusive; empty when right < left
};

// Handle table. A handle value is never a small number, so small integers
// passed as brushes (a system colour index + 1) never collide with objects.
void* registerObject(std::shared_ptr<GdiObject> object);
std::shared_ptr<GdiObject> findObject(const void* handle);
template <typename T>
std::shared_ptr<T> findObjectAs(const void* handle, GdiKind kind)
{
    auto object = findObject(handle);
    if (!object || object->kind != kind)
        return nullptr;
    return std::static_pointer_cast<T>(object);
}
// Removes the handle; the object lives on while a device context holds it.
bool unregisterObject(const void* handle);
std::size_t liveObjectCount(GdiKind kind);

// A brush for FillRect and class backgrounds: an object or a system colour index + 1.
std::shared_ptr<BrushObject> resolveBrush(HBRUSH brush);

// System colours used for brushes and mapped bitmaps (fixed values).
COLORREF gdiSystemColor(int index);

// Bitmaps made by other areas of the layer (toolbar strips, mapped bitmaps)
// and read by controls that show bitmaps.
HBITMAP createBitmapFromImage(const QImage& image);
QImage bitmapImage(HBITMAP bitmap);  // null image for an unknown handle
// The image of an instance's bitmap or icon resource; null when there is none.
QImage resourceImage(HINSTANCE instance, ResourceKind kind, LPCSTR name);

}  // namespace tubrix_platform

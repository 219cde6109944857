// Saving a surface as a BMP, JPEG or PNG file.
#include "platform/d3d/internal_device3d_environment.h"
#include "platform/d3d/internal_device3d_objects.h"

#include <QImage>
#include <QString>

// Saves the whole surface only: a source rectangle is refused and the palette is ignored.
// Arguments are checked before the surface is read.
HRESULT D3DXSaveSurfaceToFileA(LPCSTR path, D3DXIMAGE_FILEFORMAT format, IDirect3DSurface9* surface,
                               const PALETTEENTRY*, const RECT* srcRect)
{
    using namespace tubrix_platform::device3d;
    recordCall("D3DXSaveSurfaceToFileA(\"%s\",%u)", path ? path : "", static_cast<unsigned>(format));
    if (!path || !*path || !surface || srcRect) return D3DERR_INVALIDCALL;
    const char* kind = nullptr;
    switch (format) {
    case D3DXIFF_BMP: kind = "BMP"; break;
    case D3DXIFF_JPG: kind = "JPG"; break;
    case D3DXIFF_PNG: kind = "PNG"; break;
    }
    // Formats outside the three cases leave kind null and end here.
    if (!kind) return D3DERR_INVALIDCALL;
    // Every surface handed out is one of ours.
    const BackBuffer& bb = static_cast<Surface*>(surface)->buffer();
    if (bb.width <= 0 || bb.height <= 0) return D3DERR_INVALIDCALL;
    const QImage image(reinterpret_cast<const uchar*>(bb.color.data()), bb.width, bb.height, bb.width * 4,
                       QImage::Format_RGB32);
    // The format comes from kind, not from the file extension, so a path ending in .bmp can
    // receive PNG data. A failed write is reported as not available.
    return image.save(QString::fromUtf8(path), kind) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

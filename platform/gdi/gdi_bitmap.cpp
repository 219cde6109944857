// Bitmaps and DIB sections: creation, pixel access, block transfers.
#include "platform/gdi/internal_gdi_dc.h"

#include <cstring>

namespace tubrix_platform {

namespace {
// Bytes in one DIB row, rounded up to a multiple of four: 3 pixels at 24 bits are 72 bits, (72 +
// 31) / 32 = 3 words, so 12 bytes for 9 bytes of colour.
int dibStride(int width, int bitsPerPixel) { return ((width * bitsPerPixel + 31) / 32) * 4; }

// Largest bitmap we agree to allocate (pixels), so absurd requests fail cleanly.
constexpr long long maxPixels = 1LL << 28;
}  // namespace

// A DIB section has two copies of its pixels: the bytes the program writes directly, and the
// QImage that Qt paints on. This refreshes the image from the bytes, so it has to run before the
// image is read or painted. Other bitmaps have no bytes and are left alone.
void BitmapObject::pullFromDib()
{
    if (!dibBits)
        return;
    int w = image.width(), h = image.height();
    int stride = dibStride(w, bitsPerPixel);
    for (int y = 0; y < h; ++y) {
        // A bottom-up DIB stores its lowest row first: with h = 4, image row 0 comes from memory
        // row 3.
        const unsigned char* row = dibBits.get() + static_cast<std::size_t>(dibBottomUp ? h - 1 - y : y) * stride;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const unsigned char* px = row + x * (bitsPerPixel / 8);
            out[x] = qRgb(px[2], px[1], px[0]);
        }
    }
}

// The way back from pullFromDib: after painting, the image is written to the bytes the program
// sees. Both must use the same row order and stride, or a round trip would flip or shear the
// picture.
void BitmapObject::pushToDib()
{
    if (!dibBits)
        return;
    int w = image.width(), h = image.height();
    int stride = dibStride(w, bitsPerPixel);
    for (int y = 0; y < h; ++y) {
        unsigned char* row = dibBits.get() + static_cast<std::size_t>(dibBottomUp ? h - 1 - y : y) * stride;
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            unsigned char* px = row + x * (bitsPerPixel / 8);
            // DIB pixels lie in memory as blue, green, red; at 32 bits the fourth byte is written
            // as 0, whatever alpha the image holds.
            px[0] = static_cast<unsigned char>(qBlue(in[x]));
            px[1] = static_cast<unsigned char>(qGreen(in[x]));
            px[2] = static_cast<unsigned char>(qRed(in[x]));
            if (bitsPerPixel == 32)
                px[3] = 0;
        }
    }
}

HBITMAP createBitmapFromImage(const QImage& source)
{
    if (source.isNull())
        return nullptr;
    auto bitmap = std::make_shared<BitmapObject>();
    // The pixel loops here read scan lines as 32-bit QRgb values, so any other source format has
    // to be converted first.
    bitmap->image = source.convertToFormat(QImage::Format_RGB32);
    return static_cast<HBITMAP>(registerObject(bitmap));
}

QImage bitmapImage(HBITMAP handle)
{
    auto bitmap = findObjectAs<BitmapObject>(handle, GdiKind::Bitmap);
    if (!bitmap)
        return QImage();
    // Without this the caller would miss what the program wrote into a DIB section since the last
    // drawing. The returned QImage shares its pixels until one side changes them.
    bitmap->pullFromDib();
    return bitmap->image;
}

}  // namespace tubrix_platform

using namespace tubrix_platform;

namespace {
// Makes a bitmap without DIB bytes. A zero or negative size is no failure: it gives a 1 x 1
// monochrome bitmap. Null means too many pixels or no memory for the image.
HBITMAP newBitmap(int width, int height, int bitsPerPixel)
{
    if (width <= 0 || height <= 0) {
        width = height = 1;
        bitsPerPixel = 1;
    }
    // Multiplied in long long because 65536 x 65536 would overflow an int and slip under the
    // limit. 16384 x 16384 is exactly 1 << 28 and still passes.
    if (static_cast<long long>(width) * height > maxPixels)
        return nullptr;
    auto bitmap = std::make_shared<BitmapObject>();
    bitmap->image = QImage(width, height, QImage::Format_RGB32);
    if (bitmap->image.isNull())
        return nullptr;
    bitmap->image.fill(bitsPerPixel == 1 ? Qt::white : Qt::black);
    bitmap->bitsPerPixel = bitsPerPixel;
    return static_cast<HBITMAP>(registerObject(bitmap));
}

// A null image means there is nothing to read: no context, no target, or a target without pixels.
QImage sourcePixels(DeviceContext* source)
{
    if (!source || !source->target)
        return QImage();
    QImage* pixels = source->target->pixels();
    return pixels ? *pixels : QImage();
}

// A code not listed here is drawn as a plain copy.
QPainter::CompositionMode blitMode(DWORD rop)
{
    switch (rop) {
    case SRCPAINT: return QPainter::RasterOp_SourceOrDestination;
    case SRCAND: return QPainter::RasterOp_SourceAndDestination;
    case SRCINVERT: return QPainter::RasterOp_SourceXorDestination;
    case NOTSRCCOPY: return QPainter::RasterOp_NotSource;
    default: return QPainter::CompositionMode_Source;
    }
}

// These four codes work from the brush, a constant or the destination alone, so a blit with them
// may come without a source context.
bool usesSource(DWORD rop) { return rop != PATCOPY && rop != BLACKNESS && rop != WHITENESS && rop != DSTINVERT; }

// The common body of BitBlt and StretchBlt. Both rectangles are mapped to device pixels, the
// source is cut to the pixels that exist, the call is recorded if the context records, and the
// result is painted. Sizes may be negative, which mirrors the picture.
BOOL transfer(HDC destination, int x, int y, int width, int height, HDC source, int xs, int ys, int ws, int hs,
              DWORD rop, DrawOp op)
{
    DeviceContext* dst = findDc(destination);
    DeviceContext* src = source ? findDc(source) : nullptr;
    if (!dst || (usesSource(rop) && !src))
        return FALSE;
    if (!dst->mayDraw())
        return FALSE;
    const Mapping& dm = dst->state.mapping;
    POINT a = drawable(dm.toDevice(POINT{x, y}));
    // The opposite corner is mapped as a point of its own, so an axis that runs the other way
    // simply puts b before a. The sum is taken in long long because x + width may not fit an int.
    POINT b = drawable(dm.toDevice(POINT{static_cast<LONG>(static_cast<long long>(x) + width),
                                          static_cast<LONG>(static_cast<long long>(y) + height)}));
    QRect target = QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)), QSize(std::abs(b.x - a.x), std::abs(b.y - a.y)));
    // Two reversals cancel out: a destination running backwards with ws = -10 is drawn unmirrored,
    // while only one of the two mirrors it.
    bool mirrorX = (b.x < a.x) != (ws < 0), mirrorY = (b.y < a.y) != (hs < 0);

    QImage pixels;
    QRect from;
    if (usesSource(rop)) {
        const Mapping& sm = src->state.mapping;
        POINT sa = drawable(sm.toDevice(POINT{xs, ys}));
        POINT sb = drawable(sm.toDevice(POINT{static_cast<LONG>(static_cast<long long>(xs) + ws),
                                              static_cast<LONG>(static_cast<long long>(ys) + hs)}));
        from = QRect(QPoint(std::min(sa.x, sb.x), std::min(sa.y, sb.y)), QSize(std::abs(sb.x - sa.x), std::abs(sb.y - sa.y)));
        QImage whole = sourcePixels(src);
        if (whole.isNull())
            return FALSE;
        // Only the part of the source that exists is copied; the target
        // shrinks with it in proportion (nothing is drawn where no source is).
        QRect inside = from.intersected(whole.rect());
        // No overlap with the source counts as success with nothing drawn. The size tests also
        // keep the divisions below from dividing by zero.
        if (inside.isEmpty() || from.width() <= 0 || from.height() <= 0)
            return TRUE;
        // Example: a source from x = -20, 100 wide, stretched to 200 at 50 gives sx = 2. The first
        // 20 columns do not exist, so the target starts at 50 + 40 = 90 and is 160 wide. Mirrored,
        // the gap falls on the right, so the target starts at 50.
        double sx = static_cast<double>(target.width()) / from.width();
        double sy = static_cast<double>(target.height()) / from.height();
        double left = mirrorX ? from.right() - inside.right() : inside.left() - from.left();
        double top = mirrorY ? from.bottom() - inside.bottom() : inside.top() - from.top();
        target = QRect(target.left() + static_cast<int>(left * sx), target.top() + static_cast<int>(top * sy),
                       std::max(1, static_cast<int>(inside.width() * sx)), std::max(1, static_cast<int>(inside.height() * sy)));
        // A separate copy of the pixels, so a blit within one bitmap still reads the old contents
        // where source and target overlap.
        pixels = whole.copy(inside);
        if (mirrorX || mirrorY)
            pixels = pixels.mirrored(mirrorX, mirrorY);
    }
    // The record takes the logical corners as the caller gave them, but the device corners after
    // the cut above. Its image is set only for codes that use a source.
    if (DrawRecord* r = dst->record(op)) {
        r->logical = {POINT{x, y}, POINT{static_cast<LONG>(static_cast<long long>(x) + width),
                                         static_cast<LONG>(static_cast<long long>(y) + height)}};
        // Where the pixels landed (a metafile replays them there).
        r->device = {POINT{target.left(), target.top()}, POINT{target.left() + target.width(), target.top() + target.height()}};
        r->rop = rop;
        if (!pixels.isNull())
            r->image = std::make_shared<QImage>(pixels);
    }
    // Comes before painting because it also sets lastDrawRect, the area in which restoreOpacity
    // repairs the alpha bytes afterwards.
    dst->growBounds(target);
    bool smooth = dst->state.stretchMode == HALFTONE;
    dst->paint([&](QPainter& p) {
        switch (rop) {
        case BLACKNESS: p.fillRect(target, Qt::black); return;
        case WHITENESS: p.fillRect(target, Qt::white); return;
        case PATCOPY: p.fillRect(target, dst->qtBrush()); return;
        case DSTINVERT:
            // This mode inverts what is there and ignores the fill colour.
            p.setCompositionMode(QPainter::RasterOp_NotDestination);
            p.fillRect(target, Qt::white);
            return;
        default: break;
        }
        // Replaces the mode that applyRop took from the pen's raster operation. A target without
        // raster operations gets the pixels drawn over it, whatever the code.
        if (dst->target->rasterOpsSupported())
            p.setCompositionMode(blitMode(rop));
        p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        p.drawImage(target, pixels);
    });
    return TRUE;
}
}  // namespace

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
    DeviceContext* context = findDc(dc);
    if (!context)
        return nullptr;
    // A memory context still holding its monochrome default makes monochrome bitmaps.
    bool mono = context->dcKind == DcKind::Memory && context->state.bitmap && context->state.bitmap->bitsPerPixel == 1;
    return newBitmap(width, height, mono ? 1 : 32);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32))
        return nullptr;
    HBITMAP handle = newBitmap(width, height, static_cast<int>(bitsPerPixel));
    auto bitmap = findObjectAs<BitmapObject>(handle, GdiKind::Bitmap);
    if (bitmap && bits) {
        int w = bitmap->image.width(), h = bitmap->image.height();
        // Rows here are padded to 16 bits, not to 32 as in a DIB: 9 monochrome pixels take 2
        // bytes, where dibStride would give 4.
        int stride = ((w * static_cast<int>(bitsPerPixel) + 15) / 16) * 2;
        const auto* in = static_cast<const unsigned char*>(bits);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const unsigned char* row = in + static_cast<std::size_t>(y) * stride;
                QRgb value;
                // The leftmost pixel is the highest bit: x = 10 is byte 1, mask 0x80 >> 2 = 0x20.
                // A set bit is white.
                if (bitsPerPixel == 1)
                    value = (row[x / 8] & (0x80 >> (x % 8))) ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
                else
                    value = qRgb(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
                bitmap->image.setPixel(x, y, value);
            }
    }
    return handle;
}

// Makes a bitmap whose bytes the program can write directly. The bytes belong to the bitmap
// object, so the pointer handed out is good only while that object lives.
HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, void*, DWORD)
{
    // Cleared before the checks, so a refused call leaves null and not an old pointer.
    if (bits)
        *bits = nullptr;
    if (!info || usage != DIB_RGB_COLORS)
        return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    int width = h.biWidth;
    int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || width <= 0 || height <= 0 || h.biCompression != BI_RGB ||
        (h.biBitCount != 32 && h.biBitCount != 24) || static_cast<long long>(width) * height > maxPixels)
        return nullptr;
    auto bitmap = std::make_shared<BitmapObject>();
    bitmap->image = QImage(width, height, QImage::Format_RGB32);
    if (bitmap->image.isNull())
        return nullptr;
    bitmap->bitsPerPixel = h.biBitCount;
    // A positive height means the lowest row comes first in memory, a negative one the top row.
    bitmap->dibBottomUp = h.biHeight > 0;
    std::size_t bytes = static_cast<std::size_t>(dibStride(width, h.biBitCount)) * height;
    // The empty parentheses zero the bytes, so the section starts out black; the pull below brings
    // the image, whose pixels are still undefined, to the same state.
    bitmap->dibBits.reset(new unsigned char[bytes]());
    bitmap->pullFromDib();
    if (bits)
        *bits = bitmap->dibBits.get();
    return static_cast<HBITMAP>(registerObject(bitmap));
}

// Copies rows into the caller's buffer in the layout its header asks for, or with null bits only
// fills in the header. Returns the rows written, the bitmap's height for the query, and 0 on
// failure.
int GetDIBits(HDC dc, HBITMAP handle, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage)
{
    auto bitmap = findObjectAs<BitmapObject>(handle, GdiKind::Bitmap);
    if (!findDc(dc) || !bitmap || !info || usage != DIB_RGB_COLORS || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER))
        return 0;
    bitmap->pullFromDib();
    BITMAPINFOHEADER& h = info->bmiHeader;
    int width = bitmap->image.width(), height = bitmap->image.height();
    if (!bits) {
        // Describe the bitmap only.
        h.biWidth = width;
        h.biHeight = height;
        h.biPlanes = 1;
        // A bit count of 0 asks for a suggestion; a count the caller has set is kept and used for
        // the image size.
        if (h.biBitCount == 0)
            h.biBitCount = 32;
        h.biCompression = BI_RGB;
        h.biSizeImage = static_cast<DWORD>(dibStride(width, h.biBitCount) * height);
        return height;
    }
    if (h.biBitCount != 32 && h.biBitCount != 24)
        return 0;
    // The caller's buffer is laid out by its own header: never write past it.
    int outWidth = h.biWidth;
    int outHeight = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    if (outWidth <= 0 || outHeight <= 0)
        return 0;
    bool bottomUp = h.biHeight > 0;
    int stride = dibStride(outWidth, h.biBitCount);
    int bytesPerPixel = h.biBitCount / 8;
    auto* out = static_cast<unsigned char*>(bits);
    int copied = 0;
    for (UINT i = 0; i < lines; ++i) {
        long long scan = static_cast<long long>(start) + i;  // counted in the buffer's own order
        if (scan >= outHeight)
            break;
        // With outHeight = 10 and a bottom-up buffer, scan 0 is row 9 and scan 9 is row 0.
        int row = bottomUp ? outHeight - 1 - static_cast<int>(scan) : static_cast<int>(scan);
        // Placed by i, not by scan: the first row asked for goes to the start of the buffer even
        // when start is above 0.
        unsigned char* line = out + static_cast<std::size_t>(i) * stride;
        // Clears the padding and leaves black wherever the buffer is wider or taller than the
        // bitmap. Such rows still count as copied.
        std::memset(line, 0, static_cast<std::size_t>(stride));
        if (row < height) {
            const auto* in = reinterpret_cast<const QRgb*>(bitmap->image.constScanLine(row));
            for (int x = 0; x < std::min(width, outWidth); ++x) {
                unsigned char* px = line + x * bytesPerPixel;
                px[0] = static_cast<unsigned char>(qBlue(in[x]));
                px[1] = static_cast<unsigned char>(qGreen(in[x]));
                px[2] = static_cast<unsigned char>(qRed(in[x]));
            }
        }
        ++copied;
    }
    return copied;
}

// The source has the same logical size as the destination, yet the picture is still scaled when
// the two contexts map units to pixels differently.
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int xs, int ys, DWORD rop)
{
    return transfer(destination, x, y, width, height, source, xs, ys, width, height, rop, DrawOp::BitBlt);
}

BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int xs, int ys, int ws, int hs,
                DWORD rop)
{
    return transfer(destination, x, y, width, height, source, xs, ys, ws, hs, rop, DrawOp::StretchBlt);
}

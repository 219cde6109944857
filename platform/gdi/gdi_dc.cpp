// Device contexts: creation, ownership, saved states, selected objects.
#include "platform/gdi/internal_gdi_dc.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstring>

namespace tubrix_platform {

// The image is asked for through a function and not held, because the bitmap behind a memory
// context changes with each selection.
ImageTarget::ImageTarget(std::function<QImage*()> image, std::function<void()> changed)
    : image_(std::move(image)), changed_(std::move(changed))
{
}

// Starts painting on the image as it is now. Null means that there is no image or that Qt could
// not open a painter on it; no painter is left behind then, and end() does nothing.
QPainter* ImageTarget::begin()
{
    QImage* image = image_();
    if (!image || image->isNull())
        return nullptr;
    painter_.emplace(image);
    if (!painter_->isActive()) {
        painter_.reset();
        return nullptr;
    }
    return &*painter_;
}

void ImageTarget::end()
{
    if (!painter_)
        return;
    // The painter is closed before changed_ runs, because the callback reads the finished pixels;
    // for a memory context it copies them to the DIB bytes.
    painter_->end();
    painter_.reset();
    if (changed_)
        changed_();
}

// Pen, brush and font are set from the start, since the drawing code uses them without a null
// check.
DeviceContext::DeviceContext(DcKind k) : GdiObject(GdiKind::Dc), dcKind(k)
{
    selectDefaults();
}

DeviceContext::~DeviceContext()
{
    // Frees the bitmap for selection into another context. The comparison leaves alone a bitmap
    // that is not marked as held by this one.
    if (state.bitmap && state.bitmap->selectedInto == this)
        state.bitmap->selectedInto = nullptr;
}

// Each selection is kept twice: the handle, to be given back by SelectObject, and the object
// itself, which stays alive here even after its handle is deleted.
void DeviceContext::selectDefaults()
{
    state.penHandle = stockObject(BLACK_PEN);
    state.pen = findObjectAs<PenObject>(state.penHandle, GdiKind::Pen);
    state.brushHandle = stockObject(WHITE_BRUSH);
    state.brush = findObjectAs<BrushObject>(state.brushHandle, GdiKind::Brush);
    state.fontHandle = stockObject(SYSTEM_FONT);
    state.font = findObjectAs<FontObject>(state.fontHandle, GdiKind::Font);
}

// Pen width in device pixels, from 1 to 32768. The scale is taken without its sign, as a mirrored
// axis has a negative one. A width of 3 at scale 0.1 would be 0.3 pixels and becomes 1.
int DeviceContext::devicePenWidth(int logicalWidth) const
{
    if (logicalWidth <= 0)
        return 1;
    double width = logicalWidth * std::fabs(state.mapping.scaleX());
    LONG rounded = roundToLong(width);
    // Wider than any page is as wide as it needs to be; Qt would stroke for ever.
    return rounded < 1 ? 1 : std::min<LONG>(rounded, 1 << 15);
}

// Builds the Qt pen for the selected one. Only the colour and the style carry over unchanged; the
// width goes through the mapping.
QPen DeviceContext::qtPen() const
{
    const PenObject& pen = *state.pen;
    if ((pen.style & PS_STYLE_MASK) == PS_NULL)
        return QPen(Qt::NoPen);
    COLORREF c = pen.color;
    // Black and white pen modes are done by colour here, since applyRop has no composition mode
    // for them and leaves normal drawing on.
    if (state.rop2 == R2_BLACK)
        c = 0;
    else if (state.rop2 == R2_WHITE)
        c = RGB(255, 255, 255);
    QPen qpen(QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
    // Width-0 pens are one device pixel whatever the mapping (cosmetic).
    qpen.setWidth(pen.width <= 0 ? 0 : devicePenWidth(pen.width));
    qpen.setCapStyle(Qt::RoundCap);
    qpen.setJoinStyle(Qt::RoundJoin);
    // A style without a case, such as PS_SOLID, is drawn solid.
    switch (pen.style & PS_STYLE_MASK) {
    case PS_DASH: qpen.setStyle(Qt::DashLine); break;
    case PS_DOT: qpen.setStyle(Qt::DotLine); break;
    case PS_DASHDOT: qpen.setStyle(Qt::DashDotLine); break;
    case PS_DASHDOTDOT: qpen.setStyle(Qt::DashDotDotLine); break;
    default: qpen.setStyle(Qt::SolidLine); break;
    }
    return qpen;
}

// A null brush gives no fill at all, a hatched one a Qt pattern in the brush colour, and all other
// styles a solid fill.
QBrush DeviceContext::qtBrush() const
{
    const BrushObject& brush = *state.brush;
    if (brush.style == BS_NULL)
        return QBrush(Qt::NoBrush);
    QColor color(GetRValue(brush.color), GetGValue(brush.color), GetBValue(brush.color));
    if (brush.style != BS_HATCHED)
        return QBrush(color);
    // Stays in force for a hatch value that has no case below.
    Qt::BrushStyle pattern = Qt::DiagCrossPattern;
    switch (brush.hatch) {
    case HS_HORIZONTAL: pattern = Qt::HorPattern; break;
    case HS_VERTICAL: pattern = Qt::VerPattern; break;
    case HS_FDIAGONAL: pattern = Qt::FDiagPattern; break;
    case HS_BDIAGONAL: pattern = Qt::BDiagPattern; break;
    case HS_CROSS: pattern = Qt::CrossPattern; break;
    default: break;
    }
    return QBrush(color, pattern);
}

// Sets up the painter for the context's raster operation. Without antialiasing a pixel is either
// hit or not, so the same XOR stroke drawn twice brings the old pixels back.
void DeviceContext::applyRop(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    // The hints above are already set, so they hold for targets without raster operations too;
    // only the mode is left as it was.
    if (!target || !target->rasterOpsSupported())
        return;
    using M = QPainter::CompositionMode;
    M mode = QPainter::CompositionMode_SourceOver;
    switch (state.rop2) {
    case R2_NOT: mode = M::RasterOp_NotDestination; break;
    case R2_XORPEN: mode = M::RasterOp_SourceXorDestination; break;
    case R2_NOTXORPEN: mode = M::RasterOp_NotSourceXorDestination; break;
    case R2_MERGEPEN: mode = M::RasterOp_SourceOrDestination; break;
    case R2_MASKPEN: mode = M::RasterOp_SourceAndDestination; break;
    case R2_NOTCOPYPEN: mode = M::RasterOp_NotSource; break;
    case R2_NOTMERGEPEN: mode = M::RasterOp_NotSourceAndNotDestination; break;
    case R2_NOTMASKPEN: mode = M::RasterOp_NotSourceOrNotDestination; break;
    case R2_MASKNOTPEN: mode = M::RasterOp_NotSourceAndDestination; break;
    case R2_MASKPENNOT: mode = M::RasterOp_SourceAndNotDestination; break;
    case R2_MERGENOTPEN: mode = M::RasterOp_NotSourceOrDestination; break;
    case R2_MERGEPENNOT: mode = M::RasterOp_SourceOrNotDestination; break;
    default: break;
    }
    painter.setCompositionMode(mode);
}

// The usual way to draw. flushLines runs before the test, so it takes place even when the context
// draws nothing for this call. The clip is read after it.
void DeviceContext::paint(const std::function<void(QPainter&)>& paintCall)
{
    flushLines();
    if (!drawsNothing())
        paintNow(effectiveClip(), paintCall);
}

// Runs one drawing call on the target with the given clip; no clip means the whole target. If the
// target has no painter to offer, the call is dropped without an error.
void DeviceContext::paintNow(const std::optional<QRegion>& clip, const std::function<void(QPainter&)>& paintCall)
{
    if (!target)
        return;
    QPainter* painter = target->begin();
    if (!painter)
        return;
    // A kept painter outlives this call, so its state is tidied by hand in paintOnKeptPainter
    // instead of by save and restore.
    if (target->keepsPainter()) {
        paintOnKeptPainter(*painter, clip, paintCall);
        target->end();
        restoreOpacity();
        return;
    }
    // Whatever the call sets, such as pen, transform or clip, is undone by the restore, so nothing
    // leaks into a later call.
    painter->save();
    if (clip)
        painter->setClipRegion(*clip);
    applyRop(*painter);
    paintCall(*painter);
    painter->restore();
    target->end();
    // Last, because it writes to the scan lines itself and the painter has to be finished with
    // them.
    restoreOpacity();
}

// Draws on a painter that stays open between calls. The clip is set again only when it differs
// from the last one or the painter is a new one.
void DeviceContext::paintOnKeptPainter(QPainter& painter, const std::optional<QRegion>& clip,
                                       const std::function<void(QPainter&)>& paintCall)
{
    // A saved and restored state per call would put the clip into the
    // output again at every stroke (a PDF page would hold one clip path per
    // line), so the painter's state lives as long as the painter.
    if (keptRun_ != target->painterRun() || clip != keptClip_) {
        // No clip and an empty clip are different: without one clipping is turned off, while an
        // empty region lets nothing through.
        if (clip)
            painter.setClipRegion(*clip);
        else
            painter.setClipping(false);
        // Remembered together: a new run means a new painter that knows nothing of the old clip,
        // even if the region is equal.
        keptRun_ = target->painterRun();
        keptClip_ = clip;
    }
    applyRop(painter);
    // Taken before the call, which may turn or move the painter, and put back afterwards only if
    // it changed.
    const QTransform frame = painter.worldTransform();
    paintCall(painter);
    if (painter.worldTransform() != frame)
        painter.setWorldTransform(frame);
    // These resets stand in for a restore: left on, an opaque background, smooth scaling or a
    // raster operation would carry over into the next call. Pen, brush and font are not reset.
    if (painter.backgroundMode() != Qt::TransparentMode)
        painter.setBackgroundMode(Qt::TransparentMode);
    if (painter.testRenderHint(QPainter::SmoothPixmapTransform))
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// The area both clips allow, or the only one there is. With neither the result is empty, which
// paintNow takes as no clipping.
std::optional<QRegion> DeviceContext::effectiveClip() const
{
    if (state.clip && systemClip)
        return state.clip->intersected(*systemClip);
    return state.clip ? state.clip : systemClip;
}

// Sets the alpha byte to 255 around the last drawing. Plain copy mode is skipped.
void DeviceContext::restoreOpacity()
{
    // Raster operations work on all four bytes of a pixel; a 32-bit image
    // (a window's backing image) must stay opaque.
    if (state.rop2 == R2_COPYPEN || !target)
        return;
    QImage* image = target->pixels();
    if (!image || image->depth() != 32)
        return;
    // The margin of 64 pixels takes in strokes that reach past the recorded rectangle, for example
    // through their pen width. Cutting it to the image keeps the loops inside the scan lines; an
    // area wholly outside gives no passes.
    QRect area = lastDrawRect.normalized().adjusted(-64, -64, 64, 64).intersected(image->rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image->scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            line[x] |= 0xFF000000u;
    }
}

// Adds an entry with the context's present attributes and returns it, so that the caller can add
// what is special to its operation, as transfer does with corners and image. Null when the context
// is not recording.
DrawRecord* DeviceContext::record(DrawOp op)
{
    if (!records)
        return nullptr;
    DrawRecord r;
    r.op = op;
    r.pen.style = state.pen->style;
    r.pen.width = state.pen->width;
    // Worked out now, because the mapping may have changed by the time the entry is read.
    r.pen.deviceWidth = devicePenWidth(state.pen->width);
    r.pen.color = state.pen->color;
    r.brush.style = state.brush->style;
    r.brush.color = state.brush->color;
    r.brush.hatch = state.brush->hatch;
    r.nullBrush = state.brush->style == BS_NULL;
    r.font.request = state.font->request;
    r.textAlign = state.textAlign;
    r.textColor = state.textColor;
    r.bkColor = state.bkColor;
    r.bkMode = state.bkMode;
    r.rop2 = state.rop2;
    r.mapMode = state.mapping.mode;
    if (state.clip) {
        // Only the bounding box is kept; the exact shape of a clip that is not a rectangle is not
        // recorded.
        QRect box = state.clip->boundingRect();
        r.clipped = true;
        // QRect's right and bottom are the last pixels inside, RECT's the first ones outside: a
        // box from 10, 5 wide, ends at 14 and is stored as 15.
        r.clipBox = RECT{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
    }
    records->push_back(std::move(r));
    return &records->back();
}

// Widens the drawn area to take in this rectangle, and remembers the rectangle alone for
// restoreOpacity.
void DeviceContext::growBounds(const QRect& rect)
{
    QRect r = rect.normalized();
    lastDrawRect = r;
    // Right before left marks bounds that hold nothing yet; the first rectangle replaces them.
    // Here right and bottom are inclusive, so 0..9 joined with 5..20 gives 0..20.
    if (bounds.right < bounds.left) {
        bounds = RECT{r.left(), r.top(), r.right(), r.bottom()};
        return;
    }
    bounds.left = std::min<LONG>(bounds.left, r.left());
    bounds.top = std::min<LONG>(bounds.top, r.top());
    bounds.right = std::max<LONG>(bounds.right, r.right());
    bounds.bottom = std::max<LONG>(bounds.bottom, r.bottom());
}

// Null for an unknown handle, another kind of object, or a released context. The pointer does not
// own the context, so it must not be kept past the handle's removal.
DeviceContext* findDc(HDC dc)
{
    auto object = findObject(dc);
    if (!object || object->kind != GdiKind::Dc)
        return nullptr;
    auto* context = static_cast<DeviceContext*>(object.get());
    return context->released ? nullptr : context;
}

HDC registerDc(std::shared_ptr<DeviceContext> dc)
{
    return static_cast<HDC>(registerObject(std::move(dc)));
}

// Removes the handle and hands the context to the caller. The local reference keeps it alive
// through the removal. Unlike findDc it also takes a released context.
std::shared_ptr<DeviceContext> takeDc(HDC dc)
{
    auto object = findObject(dc);
    if (!object || object->kind != GdiKind::Dc)
        return nullptr;
    unregisterObject(dc);
    return std::static_pointer_cast<DeviceContext>(object);
}

namespace {
// One bitmap is shared by all memory contexts. The stock mark exempts it from the rule of one
// context at a time and keeps DeleteObject from removing it.
HBITMAP defaultBitmap()
{
    // Every new memory context starts with this 1 x 1 monochrome bitmap.
    static HBITMAP handle = [] {
        auto bitmap = std::make_shared<BitmapObject>();
        bitmap->image = QImage(1, 1, QImage::Format_RGB32);
        bitmap->image.fill(Qt::white);
        bitmap->bitsPerPixel = 1;
        bitmap->stock = true;
        return static_cast<HBITMAP>(registerObject(bitmap));
    }();
    return handle;
}

QSize screenSize()
{
    if (auto* screen = QGuiApplication::primaryScreen())
        return screen->size();
    // Without a screen the metrics still need a size that is not zero.
    return QSize(1024, 768);
}
}  // namespace

}  // namespace tubrix_platform

using namespace tubrix_platform;

// Makes a memory context. A null reference is allowed and leaves the default resolution; a handle
// that is not a live context fails. Only the resolution is taken from the reference, not its pen,
// font or mapping.
HDC CreateCompatibleDC(HDC reference)
{
    if (reference && !findDc(reference))
        return nullptr;
    auto dc = std::make_shared<DeviceContext>(DcKind::Memory);
    if (DeviceContext* ref = reference ? findDc(reference) : nullptr) {
        dc->dpiX = ref->dpiX;
        dc->dpiY = ref->dpiY;
    }
    dc->state.bitmapHandle = defaultBitmap();
    dc->state.bitmap = findObjectAs<BitmapObject>(dc->state.bitmapHandle, GdiKind::Bitmap);
    // A plain pointer, since the context owns the target that holds these functions; a shared one
    // would keep the context alive for ever.
    DeviceContext* raw = dc.get();
    // Painting is framed by a pull and a push, so it starts from what the program wrote into a DIB
    // section and its result shows up in those bytes.
    dc->target = std::make_unique<ImageTarget>(
        [raw]() -> QImage* {
            raw->state.bitmap->pullFromDib();
            return &raw->state.bitmap->image;
        },
        [raw]() { raw->state.bitmap->pushToDib(); });
    return registerDc(dc);
}

BOOL DeleteDC(HDC dc)
{
    auto object = findObject(dc);
    if (!object || object->kind != GdiKind::Dc)
        return FALSE;
    auto* context = static_cast<DeviceContext*>(object.get());
    // Window contexts belong to their window: deleting one (even one already
    // released) is a harmless failure that cannot touch another context.
    if (!context->callerOwned)
        return FALSE;
    // The returned reference is dropped at once. If it was the last, the context is destroyed and
    // its bitmap becomes free for another one.
    takeDc(dc);
    return TRUE;
}

// Returns the new depth, which is also the number by which RestoreDC finds this state; 0 means
// failure. The copy holds its own references to the selected objects.
int SaveDC(HDC dc)
{
    DeviceContext* context = findDc(dc);
    if (!context)
        return 0;
    context->saved.push_back(context->state);
    return static_cast<int>(context->saved.size());
}

BOOL RestoreDC(HDC dc, int which)
{
    DeviceContext* context = findDc(dc);
    if (!context || which == 0)
        return FALSE;
    int count = static_cast<int>(context->saved.size());
    // A negative number counts back from the newest state, a positive one from the oldest: with 3
    // saved, -1 gives index 2 and 1 gives index 0.
    int index = which < 0 ? count + which : which - 1;
    if (index < 0 || index >= count)
        return FALSE;
    // Copied out first, because the resize destroys this state along with all newer ones.
    DcState restored = context->saved[static_cast<std::size_t>(index)];
    context->saved.resize(static_cast<std::size_t>(index));
    // The mark on the bitmap has to follow the selection, or the bitmap dropped here could not be
    // selected into another context.
    if (context->state.bitmap != restored.bitmap) {
        if (context->state.bitmap)
            context->state.bitmap->selectedInto = nullptr;
        if (restored.bitmap)
            restored.bitmap->selectedInto = context;
    }
    context->state = std::move(restored);
    return TRUE;
}

// Replaces the selected object of the same kind and returns the earlier handle, which the caller
// can select again later. Null means that nothing was changed.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    DeviceContext* context = findDc(dc);
    auto found = findObject(object);
    if (!context || !found)
        return nullptr;
    DcState& s = context->state;
    HGDIOBJ previous = nullptr;
    switch (found->kind) {
    case GdiKind::Pen:
        previous = s.penHandle;
        s.pen = std::static_pointer_cast<PenObject>(found);
        s.penHandle = object;
        return previous;
    case GdiKind::Brush:
        previous = s.brushHandle;
        s.brush = std::static_pointer_cast<BrushObject>(found);
        s.brushHandle = object;
        return previous;
    case GdiKind::Font:
        previous = s.fontHandle;
        s.font = std::static_pointer_cast<FontObject>(found);
        s.fontHandle = object;
        return previous;
    case GdiKind::Region: {
        // Selecting a region makes it the clip region, as SelectClipRgn does.
        auto region = std::static_pointer_cast<RegionObject>(found);
        s.clip = region->region;
        // A region type and not a handle, so it cannot be selected back like the other results.
        return reinterpret_cast<HGDIOBJ>(static_cast<std::uintptr_t>(SIMPLEREGION));
    }
    case GdiKind::Bitmap: {
        if (context->dcKind != DcKind::Memory)
            return nullptr;
        auto bitmap = std::static_pointer_cast<BitmapObject>(found);
        // A bitmap lives in one memory context at a time.
        if (bitmap->selectedInto && bitmap->selectedInto != context && !bitmap->stock)
            return nullptr;
        previous = s.bitmapHandle;
        // The old bitmap is let go before the new one is marked; when both are the same bitmap, it
        // ends up marked.
        if (s.bitmap && s.bitmap->selectedInto == context)
            s.bitmap->selectedInto = nullptr;
        s.bitmap = bitmap;
        s.bitmapHandle = object;
        // The shared default bitmap is not marked, since many contexts hold it at once.
        if (!bitmap->stock)
            bitmap->selectedInto = context;
        context->deviceSize = bitmap->image.size();
        return previous;
    }
    default:
        return nullptr;
    }
}

BOOL DeleteObject(HGDIOBJ object)
{
    auto found = findObject(object);
    // Contexts and metafiles are refused here; a context goes through DeleteDC, which checks who
    // owns it.
    if (!found || found->kind == GdiKind::Dc || found->kind == GdiKind::EnhMetafile)
        return FALSE;
    if (found->stock)
        return TRUE;  // stock objects stay
    // A selected object stays usable by the context that holds it; its
    // handle is gone at once and never comes back.
    unregisterObject(object);
    return TRUE;
}

// Looks the handle up directly, not through findDc, so a released context still reports its type.
DWORD GetObjectType(HGDIOBJ object)
{
    auto found = findObject(object);
    if (!found)
        return 0;
    switch (found->kind) {
    case GdiKind::Pen: return OBJ_PEN;
    case GdiKind::Brush: return OBJ_BRUSH;
    case GdiKind::Font: return OBJ_FONT;
    case GdiKind::Region: return OBJ_REGION;
    case GdiKind::Bitmap: return OBJ_BITMAP;
    case GdiKind::EnhMetafile: return OBJ_ENHMETAFILE;
    case GdiKind::Dc: {
        auto* dc = static_cast<DeviceContext*>(found.get());
        if (dc->dcKind == DcKind::Memory)
            return OBJ_MEMDC;
        if (dc->dcKind == DcKind::Metafile)
            return OBJ_ENHMETADC;
        return OBJ_DC;
    }
    }
    return 0;
}

// The handle may already have been deleted: the context goes on drawing with the object, but other
// calls no longer find it.
HGDIOBJ GetCurrentObject(HDC dc, UINT kind)
{
    DeviceContext* context = findDc(dc);
    if (!context)
        return nullptr;
    switch (kind) {
    case OBJ_PEN: return context->state.penHandle;
    case OBJ_BRUSH: return context->state.brushHandle;
    case OBJ_FONT: return context->state.fontHandle;
    case OBJ_BITMAP: return context->state.bitmapHandle;
    default: return nullptr;
    }
}

int GetObjectA(HGDIOBJ object, int size, void* out)
{
    auto found = findObject(object);
    if (!found)
        return 0;
    // With no buffer the answer is the size needed; a buffer that is too small gets nothing
    // written and the answer is 0.
    auto copyOut = [&](const auto& value) {
        int needed = static_cast<int>(sizeof(value));
        if (!out)
            return needed;
        if (size < needed)
            return 0;
        std::memcpy(out, &value, sizeof(value));
        return needed;
    };
    switch (found->kind) {
    case GdiKind::Pen: {
        auto& pen = static_cast<PenObject&>(*found);
        // The pen width travels in the x of a POINT; y is unused and set to 0.
        return copyOut(LOGPEN{static_cast<UINT>(pen.style), POINT{pen.width, 0}, pen.color});
    }
    case GdiKind::Brush: {
        auto& brush = static_cast<BrushObject&>(*found);
        return copyOut(LOGBRUSH{brush.style, brush.color, static_cast<ULONG_PTR>(brush.hatch)});
    }
    case GdiKind::Font:
        return copyOut(static_cast<FontObject&>(*found).request);
    case GdiKind::Bitmap: {
        auto& bitmap = static_cast<BitmapObject&>(*found);
        BITMAP info{};
        info.bmWidth = bitmap.image.width();
        info.bmHeight = bitmap.image.height();
        info.bmPlanes = 1;
        info.bmBitsPixel = static_cast<WORD>(bitmap.bitsPerPixel);
        info.bmWidthBytes = ((info.bmWidth * bitmap.bitsPerPixel + 15) / 16) * 2;
        // Points straight at the bytes of a DIB section, which the bitmap still owns; null for
        // other bitmaps.
        info.bmBits = bitmap.dibBits.get();
        return copyOut(info);
    }
    default:
        return 0;
    }
}

int GetDeviceCaps(HDC dc, int index)
{
    DeviceContext* context = findDc(dc);
    return context ? context->deviceCaps(index) : 0;
}

int DeviceContext::deviceCaps(int index) const
{
    const DeviceContext* context = this;
    // A memory context reports the screen's size, not that of its selected bitmap. Kinds not named
    // here use their own device size.
    QSize size = context->dcKind == DcKind::Memory || context->dcKind == DcKind::Window ||
                         context->dcKind == DcKind::Information
                     ? screenSize()
                     : context->deviceSize;
    switch (index) {
    case TECHNOLOGY:
        return context->dcKind == DcKind::Metafile ? DT_METAFILE : DT_RASDISPLAY;
    case HORZRES: return size.width();
    case VERTRES: return size.height();
    // Pixels to millimetres, rounded to nearest: 1024 pixels at 96 per inch are 270.9, reported as
    // 271.
    case HORZSIZE: return static_cast<int>(size.width() * 25.4 / context->dpiX + 0.5);
    case VERTSIZE: return static_cast<int>(size.height() * 25.4 / context->dpiY + 0.5);
    case LOGPIXELSX: return context->dpiX;
    case LOGPIXELSY: return context->dpiY;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    default: return 0;
    }
}

BOOL GdiFlush() { return TRUE; }

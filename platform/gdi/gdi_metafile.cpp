// Enhanced metafiles as recorded display lists. Recording keeps each call in
// the metafile context's own one-to-one coordinates; playing sends the calls
// again through the target's current mapping, with the recorded bounds mapped
// onto the given rectangle (the identity when that rectangle is the bounds).
#include "platform/gdi/internal_gdi_dc.h"

#include <cmath>
#include <cstring>

namespace tubrix_platform {

namespace {
// Holds the metafile being recorded, with the records pointer aimed at its list. closeRecorder
// hands the metafile out and clears that pointer.
class MetafileContext : public DeviceContext {
public:
    MetafileContext() : DeviceContext(DcKind::Metafile), metafile(std::make_shared<EnhMetafileObject>())
    {
        records = &metafile->records;
    }
    std::shared_ptr<EnhMetafileObject> metafile;
};

// Maps recorded coordinates onto the playback rectangle.
struct Placement {
    // The defaults are the identity. With fromX 10, originX 100 and scaleX 2, a recorded x of 15
    // lands on 110.
    double originX = 0, originY = 0, scaleX = 1, scaleY = 1, fromX = 0, fromY = 0;
    int x(LONG v) const { return roundToLong(originX + (v - fromX) * scaleX); }
    int y(LONG v) const { return roundToLong(originY + (v - fromY) * scaleY); }
    POINT at(POINT p) const { return POINT{x(p.x), y(p.y)}; }
};

// The objects playback selects, made again only when a record's differ from
// the previous record's: the records of a drawing mostly share them.
struct PlayedObjects {
    std::shared_ptr<PenObject> pen;
    std::shared_ptr<BrushObject> brush;
    std::shared_ptr<FontObject> font;
};

// Writes the record's attributes straight into the context's state instead of selecting handles,
// so nothing is registered per record. The caller must save and restore the state, as play does.
void applyState(DeviceContext& dc, const DrawRecord& r, const Placement& place, PlayedObjects& objects)
{
    // Width 0 stays 0, but a real width never shrinks below 1: 3 at scale 0.1 rounds to 0 and is
    // raised to 1. The absolute value is needed because a mirrored rectangle gives a negative
    // scale.
    const int penWidth = r.pen.width > 0 ? std::max(1, roundToLong(r.pen.width * std::fabs(place.scaleX))) : 0;
    if (!objects.pen || objects.pen->style != r.pen.style || objects.pen->width != penWidth ||
        objects.pen->color != r.pen.color) {
        objects.pen = std::make_shared<PenObject>();
        objects.pen->style = r.pen.style;
        objects.pen->width = penWidth;
        objects.pen->color = r.pen.color;
    }
    dc.state.pen = objects.pen;
    if (!objects.brush || objects.brush->style != r.brush.style || objects.brush->color != r.brush.color ||
        objects.brush->hatch != r.brush.hatch) {
        objects.brush = std::make_shared<BrushObject>();
        objects.brush->style = r.brush.style;
        objects.brush->color = r.brush.color;
        objects.brush->hatch = r.brush.hatch;
    }
    dc.state.brush = objects.brush;
    LOGFONTA request = r.font.request;
    // Only the size is scaled. The sign of lfHeight must survive, as it tells character height
    // from cell height: -12 at scale -2 becomes -24.
    request.lfHeight = roundToLong(r.font.request.lfHeight * std::fabs(place.scaleY));
    request.lfWidth = roundToLong(r.font.request.lfWidth * std::fabs(place.scaleX));
    // The comparison covers the whole structure, even bytes behind the end of the face name. A
    // difference there merely costs a new font object.
    if (!objects.font || std::memcmp(&objects.font->request, &request, sizeof request) != 0) {
        objects.font = std::make_shared<FontObject>();
        objects.font->request = request;
    }
    dc.state.font = objects.font;
    // With TA_UPDATECP set, TextOutA would ignore the coordinates passed to it and write at the
    // current position, so the flag is removed and the recorded point counts.
    dc.state.textAlign = r.textAlign & ~static_cast<UINT>(TA_UPDATECP);
    dc.state.textColor = r.textColor;
    dc.state.bkColor = r.bkColor;
    dc.state.bkMode = r.bkMode;
    dc.state.rop2 = r.rop2;
}

// State goes in through dc while drawing goes through hdc, so both must name the same context.
// Records with too few points for their operation are skipped before any point is read.
void playRecord(HDC hdc, DeviceContext& dc, const DrawRecord& r, const Placement& place, PlayedObjects& objects)
{
    applyState(dc, r, place, objects);
    const auto& d = r.device;
    switch (r.op) {
    case DrawOp::MoveTo:
        if (!d.empty())
            MoveToEx(hdc, place.x(d[0].x), place.y(d[0].y), nullptr);
        break;
    case DrawOp::LineTo:
        // Only the second point is sent, since LineTo starts at the current position left on the
        // target.
        if (d.size() >= 2)
            LineTo(hdc, place.x(d[1].x), place.y(d[1].y));
        break;
    case DrawOp::Polyline:
    case DrawOp::Polygon: {
        std::vector<POINT> points;
        for (POINT p : d)
            points.push_back(place.at(p));
        if (r.op == DrawOp::Polyline)
            Polyline(hdc, points.data(), static_cast<int>(points.size()));
        else
            Polygon(hdc, points.data(), static_cast<int>(points.size()));
        break;
    }
    case DrawOp::Rectangle:
    case DrawOp::Ellipse:
        if (d.size() >= 2) {
            POINT a = place.at(d[0]), b = place.at(d[1]);
            if (r.op == DrawOp::Rectangle)
                Rectangle(hdc, a.x, a.y, b.x, b.y);
            else
                Ellipse(hdc, a.x, a.y, b.x, b.y);
        }
        break;
    case DrawOp::Arc:
        if (d.size() >= 4) {
            POINT a = place.at(d[0]), b = place.at(d[1]), s = place.at(d[2]), e = place.at(d[3]);
            Arc(hdc, a.x, a.y, b.x, b.y, s.x, s.y, e.x, e.y);
        }
        break;
    case DrawOp::FillRect:
    case DrawOp::FrameRect:
        if (d.size() >= 2) {
            POINT a = place.at(d[0]), b = place.at(d[1]);
            RECT rect{a.x, a.y, b.x, b.y};
            // The rectangle functions take a brush handle rather than the selected brush, so a
            // temporary one is built from the record and deleted after use.
            LOGBRUSH lb{r.brush.style, r.brush.color, static_cast<ULONG_PTR>(r.brush.hatch)};
            HBRUSH brush = CreateBrushIndirect(&lb);
            if (r.op == DrawOp::FillRect)
                FillRect(hdc, &rect, brush);
            else
                FrameRect(hdc, &rect, brush);
            DeleteObject(brush);
        }
        break;
    case DrawOp::SetPixel:
        if (!d.empty())
            SetPixel(hdc, place.x(d[0].x), place.y(d[0].y), r.color);
        break;
    case DrawOp::Text:
        if (!d.empty())
            TextOutA(hdc, place.x(d[0].x), place.y(d[0].y), r.text.c_str(), static_cast<int>(r.text.size()));
        break;
    case DrawOp::BitBlt:
    case DrawOp::StretchBlt:
        if (d.size() >= 2 && r.image) {
            // The record holds the image without its type, so the recording side must have stored
            // a QImage here.
            auto image = std::static_pointer_cast<const QImage>(r.image);
            HDC source = CreateCompatibleDC(nullptr);
            HBITMAP bitmap = createBitmapFromImage(*image);
            HGDIOBJ old = SelectObject(source, bitmap);
            POINT a = place.at(d[0]), b = place.at(d[1]);
            // Both blits replay as a stretch of the whole recorded image, because the placement
            // may resize the destination: a 32 pixel wide image placed at scale 2 fills 64. A
            // mirrored placement gives a negative width or height.
            StretchBlt(hdc, a.x, a.y, b.x - a.x, b.y - a.y, source, 0, 0, image->width(), image->height(), r.rop);
            // The old bitmap goes back first, as GDI does not want a bitmap deleted while it is
            // selected into a context.
            SelectObject(source, old);
            DeleteObject(bitmap);
            DeleteDC(source);
        }
        break;
    }
}

// Takes only the resolution from the reference context; without a valid one the new context keeps
// its own defaults.
HDC createRecorder(HDC reference)
{
    auto dc = std::make_shared<MetafileContext>();
    if (DeviceContext* ref = reference ? findDc(reference) : nullptr) {
        dc->dpiX = ref->dpiX;
        dc->dpiY = ref->dpiY;
    }
    // The size is the largest power of two an int can hold, so a recording has no practical edge.
    dc->deviceSize = QSize(1 << 30, 1 << 30);
    return registerDc(dc);
}

// The kind is checked before the handle is taken, so a context of another kind is left alone and
// the cast below is valid.
std::shared_ptr<EnhMetafileObject> closeRecorder(HDC dc)
{
    DeviceContext* context = findDc(dc);
    if (!context || context->dcKind != DcKind::Metafile)
        return nullptr;
    auto taken = std::static_pointer_cast<MetafileContext>(takeDc(dc));
    // The bounds belong to the context during recording and reach the metafile only here; playback
    // and the header read them from the metafile.
    taken->metafile->bounds = taken->bounds;
    taken->records = nullptr;
    return taken->metafile;
}

BOOL play(HDC hdc, const EnhMetafileObject& metafile, const RECT* rect)
{
    DeviceContext* dc = findDc(hdc);
    if (!dc)
        return FALSE;
    const RECT& b = metafile.bounds;
    Placement place;
    place.fromX = b.left;
    place.fromY = b.top;
    place.originX = b.left;
    place.originY = b.top;
    // Without a rectangle, or with inverted bounds, the placement stays the identity.
    if (rect && b.right >= b.left) {
        place.originX = rect->left;
        place.originY = rect->top;
        double bw = b.right - b.left, bh = b.bottom - b.top;
        // Bounds from 10 to 110 played onto 0 to 50 give scale 0.5, so a recorded 60 lands on 25.
        // Bounds without width, such as those of a vertical line, are moved but not stretched,
        // which avoids dividing by zero.
        place.scaleX = bw != 0 ? (rect->right - rect->left) / bw : 1.0;
        place.scaleY = bh != 0 ? (rect->bottom - rect->top) / bh : 1.0;
    }
    // Playback leaves the target's own state as it found it.
    DcState kept = dc->state;
    PlayedObjects objects;
    for (const DrawRecord& r : metafile.records)
        playRecord(hdc, *dc, r, place, objects);
    // The handle is looked up again instead of using dc, so the state is written back only if the
    // context is still registered.
    if (DeviceContext* still = findDc(hdc))
        still->state = std::move(kept);
    return TRUE;
}
}  // namespace

}  // namespace tubrix_platform

using namespace tubrix_platform;

// The file name, frame and description are ignored: the recording stays in memory and its bounds
// come from the context.
HDC CreateEnhMetaFileA(HDC reference, LPCSTR, const RECT*, LPCSTR) { return createRecorder(reference); }

HENHMETAFILE CloseEnhMetaFile(HDC dc)
{
    auto metafile = closeRecorder(dc);
    return metafile ? static_cast<HENHMETAFILE>(registerObject(metafile)) : nullptr;
}

// A null out asks for the size needed. A buffer smaller than the header returns 0 and is left
// untouched.
UINT GetEnhMetaFileHeader(HENHMETAFILE handle, UINT size, ENHMETAHEADER* out)
{
    auto metafile = findObjectAs<EnhMetafileObject>(handle, GdiKind::EnhMetafile);
    if (!metafile)
        return 0;
    if (!out)
        return sizeof(ENHMETAHEADER);
    if (size < sizeof(ENHMETAHEADER))
        return 0;
    *out = ENHMETAHEADER{};
    out->iType = 1;
    out->nSize = sizeof(ENHMETAHEADER);
    out->rclBounds = metafile->bounds;
    // The frame in hundredths of a millimetre at the screen's 96 dpi.
    auto hmm = [](LONG v) { return roundToLong(v * 2540.0 / 96.0); };
    // An edge at 96 becomes 2540, which is 25.4 mm.
    out->rclFrame = RECT{hmm(metafile->bounds.left), hmm(metafile->bounds.top), hmm(metafile->bounds.right),
                         hmm(metafile->bounds.bottom)};
    out->dSignature = 0x464D4520u;
    out->nVersion = 0x10000u;
    // The header counts as a record of its own, hence the extra one. The byte count below is
    // worked out from in-memory structure sizes and is not the length of a saved file.
    out->nRecords = static_cast<DWORD>(metafile->records.size() + 1);
    out->nBytes = static_cast<DWORD>(sizeof(ENHMETAHEADER) + metafile->records.size() * sizeof(DrawRecord));
    out->nHandles = 1;
    return sizeof(ENHMETAHEADER);
}

BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE handle, const RECT* rect)
{
    auto metafile = findObjectAs<EnhMetafileObject>(handle, GdiKind::EnhMetafile);
    // The local shared pointer keeps the metafile alive during playback even if its handle is
    // deleted meanwhile.
    return metafile ? play(dc, *metafile, rect) : FALSE;
}

BOOL DeleteEnhMetaFile(HENHMETAFILE handle)
{
    // The kind must be checked first, because unregisterObject erases whatever object the handle
    // names.
    if (!findObjectAs<EnhMetafileObject>(handle, GdiKind::EnhMetafile))
        return FALSE;
    return unregisterObject(handle) ? TRUE : FALSE;
}

// Old-style metafiles use the same recorder, object and kind as enhanced ones, so their handles
// pass the same lookups.
HDC CreateMetaFileA(LPCSTR) { return createRecorder(nullptr); }

HMETAFILE CloseMetaFile(HDC dc)
{
    auto metafile = closeRecorder(dc);
    return metafile ? static_cast<HMETAFILE>(registerObject(metafile)) : nullptr;
}

BOOL PlayMetaFile(HDC dc, HMETAFILE handle)
{
    auto metafile = findObjectAs<EnhMetafileObject>(handle, GdiKind::EnhMetafile);
    return metafile ? play(dc, *metafile, nullptr) : FALSE;
}

BOOL DeleteMetaFile(HMETAFILE handle)
{
    if (!findObjectAs<EnhMetafileObject>(handle, GdiKind::EnhMetafile))
        return FALSE;
    return unregisterObject(handle) ? TRUE : FALSE;
}

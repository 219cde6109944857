// Lines and shapes in logical coordinates.
#include "platform/gdi/internal_gdi_dc.h"

#include <cmath>
#include <numbers>

using namespace tubrix_platform;

namespace {
// Draws lines, polygons, boxes, ellipses, arcs and pixels on the device context that a handle
// resolves to. Drawing calls look the context up, ask mayDraw, map logical points to device space,
// fill in a record if record() gives one, grow the bounds and then paint. Recording and bounds
// therefore happen even when the paint step ends up drawing nothing. MoveToEx and LineTo share the
// current position kept in the context state, and GetPixel goes the other way and reads the
// target's image.
QPoint toQt(POINT p) { return QPoint(p.x, p.y); }

// Device rectangle of two logical corners, right and bottom exclusive.
QRect deviceRect(const DeviceContext& dc, int left, int top, int right, int bottom, POINT* a, POINT* b)
{
    *a = drawable(dc.state.mapping.toDevice(POINT{left, top}));
    *b = drawable(dc.state.mapping.toDevice(POINT{right, bottom}));
    // Sorts the corners, since the caller may give them reversed or a mapping may flip an axis.
    // Device corners (10,40) and (30,5) give left 10, top 5, width 20, height 35. The corners
    // handed back in a and b stay unsorted.
    int l = std::min(a->x, b->x), r = std::max(a->x, b->x);
    int t = std::min(a->y, b->y), btm = std::max(a->y, b->y);
    return QRect(l, t, r - l, btm - t);
}

// Accepts a null record and does nothing, so callers can pass the result of record() straight in.
void recordPoints(DrawRecord* r, std::initializer_list<POINT> logical, std::initializer_list<POINT> device)
{
    if (!r)
        return;
    r->logical.assign(logical);
    r->device.assign(device);
}

// The mask is needed because the style word can carry other pen flags beside the line style.
bool penIsNull(const DeviceContext& dc) { return (dc.state.pen->style & PS_STYLE_MASK) == PS_NULL; }

// Filled shape with the GDI convention: the outline lies inside the
// rectangle, and without a pen the fill is one pixel smaller.
void fillAndFrame(DeviceContext& dc, const QRect& rect, bool ellipse)
{
    dc.paint([&](QPainter& p) {
        QPen pen = dc.qtPen();
        bool noPen = penIsNull(dc);
        // A pen of width 0 still counts as one pixel, which selects the one-pixel outline below.
        int w = noPen ? 0 : std::max(1, pen.width());
        // The background fills the gaps between hatch lines, and only in OPAQUE mode; otherwise
        // what lies beneath shows through.
        if (dc.state.brush->style == BS_HATCHED) {
            p.setBackgroundMode(dc.state.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
            COLORREF bk = dc.state.bkColor;
            p.setBackground(QColor(GetRValue(bk), GetGValue(bk), GetBValue(bk)));
        }
        // Without a pen a 10 by 10 box fills 9 by 9 pixels, and a box one pixel wide or high draws
        // nothing.
        QRect inner = noPen ? QRect(rect.left(), rect.top(), rect.width() - 1, rect.height() - 1) : rect;
        if (inner.width() <= 0 || inner.height() <= 0)
            return;
        // Fill and outline are separate passes because they follow different paths: the fill takes
        // the inner box, the outline an inset one.
        p.setPen(Qt::NoPen);
        p.setBrush(dc.qtBrush());
        if (ellipse)
            p.drawEllipse(inner);
        else
            p.drawRect(inner);
        if (noPen)
            return;
        p.setBrush(Qt::NoBrush);
        p.setPen(pen);
        // Centre the outline on a path inset by half the pen width.
        double inset = w / 2.0;
        // For a box from 10 to 30 and a pen of 4, the path runs from 12 to 28, so the stroke
        // covers 10 to 30 and stays inside.
        QRectF outline = QRectF(rect).adjusted(inset, inset, -inset, -inset);
        // One pixel would give a half-pixel inset, so whole coordinates are used instead: a box at
        // 10 of width 20 gets a path from 10 to 29, its last column.
        if (w == 1)
            outline = QRectF(rect.left(), rect.top(), rect.width() - 1, rect.height() - 1);
        if (ellipse)
            p.drawEllipse(outline);
        else
            p.drawRect(outline);
    });
}
}  // namespace

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous)
{
    DeviceContext* context = findDc(dc);
    if (!context)
        return FALSE;
    // The old position must be copied out before the next statement overwrites it.
    if (previous)
        *previous = context->state.current;
    context->state.current = POINT{x, y};
    if (DrawRecord* r = context->record(DrawOp::MoveTo))
        recordPoints(r, {POINT{x, y}}, {context->state.mapping.toDevice(POINT{x, y})});
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC dc, POINT* out)
{
    DeviceContext* context = findDc(dc);
    if (!context || !out)
        return FALSE;
    *out = context->state.current;
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y)
{
    DeviceContext* context = findDc(dc);
    if (!context)
        return FALSE;
    POINT from = context->state.current;
    POINT to{x, y};
    // The position moves before the mayDraw check, so it advances even when the call returns
    // FALSE. The old one is already saved in from.
    context->state.current = to;
    if (!context->mayDraw())
        return FALSE;
    POINT a = context->state.mapping.toDevice(from);
    POINT b = context->state.mapping.toDevice(to);
    recordPoints(context->record(DrawOp::LineTo), {from, to}, {a, b});
    context->growBounds(QRect(toQt(a), toQt(b)));
    context->strokeLine(toQt(a), toQt(b));
    return TRUE;
}

namespace {

// Maps a point list to device space, recording it when the context records.
QPolygon mapPoints(DeviceContext& context, DrawOp op, const POINT* points, int count)
{
    QPolygon device;
    // One record serves the whole list, and both of its arrays grow together, so equal indexes
    // describe the same point.
    DrawRecord* r = context.record(op);
    for (int i = 0; i < count; ++i) {
        POINT d = context.state.mapping.toDevice(points[i]);
        device << toQt(d);
        if (r) {
            r->logical.push_back(points[i]);
            r->device.push_back(d);
        }
    }
    return device;
}

}  // namespace

BOOL Polyline(HDC dc, const POINT* points, int count)
{
    DeviceContext* context = findDc(dc);
    // Polyline neither reads nor moves the current position; the line starts at the first point
    // given.
    if (!context || !points || count < 2)
        return FALSE;
    if (!context->mayDraw())
        return FALSE;
    QPolygon device = mapPoints(*context, DrawOp::Polyline, points, count);
    context->growBounds(device.boundingRect());
    context->strokePolyline(device);
    return TRUE;
}

BOOL Polygon(HDC dc, const POINT* points, int count)
{
    DeviceContext* context = findDc(dc);
    if (!context || !points || count < 2)
        return FALSE;
    if (!context->mayDraw())
        return FALSE;
    QPolygon device = mapPoints(*context, DrawOp::Polygon, points, count);
    context->growBounds(device.boundingRect());
    context->paint([&](QPainter& p) {
        p.setPen(context->qtPen());
        p.setBrush(context->qtBrush());
        // drawPolygon joins the last point to the first, so the caller need not repeat it.
        p.drawPolygon(device);
    });
    return TRUE;
}

namespace {
// Rectangle and Ellipse: the filled and framed shape in the box of two
// logical corners, recorded as op.
BOOL drawBoxShape(HDC dc, DrawOp op, int left, int top, int right, int bottom, bool ellipse)
{
    DeviceContext* context = findDc(dc);
    if (!context)
        return FALSE;
    if (!context->mayDraw())
        return FALSE;
    POINT a, b;
    QRect rect = deviceRect(*context, left, top, right, bottom, &a, &b);
    // The record keeps the corners in the caller's order, not the sorted box.
    recordPoints(context->record(op), {POINT{left, top}, POINT{right, bottom}}, {a, b});
    context->growBounds(rect);
    fillAndFrame(*context, rect, ellipse);
    return TRUE;
}
}  // namespace

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    return drawBoxShape(dc, DrawOp::Rectangle, left, top, right, bottom, false);
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom)
{
    return drawBoxShape(dc, DrawOp::Ellipse, left, top, right, bottom, true);
}

BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    DeviceContext* context = findDc(dc);
    if (!context)
        return FALSE;
    if (!context->mayDraw())
        return FALSE;
    POINT a, b;
    QRect rect = deviceRect(*context, left, top, right, bottom, &a, &b);
    // The start and end points need not lie on the ellipse: only their direction from the centre
    // counts.
    POINT s = context->state.mapping.toDevice(POINT{xStart, yStart});
    POINT e = context->state.mapping.toDevice(POINT{xEnd, yEnd});
    recordPoints(context->record(DrawOp::Arc),
                 {POINT{left, top}, POINT{right, bottom}, POINT{xStart, yStart}, POINT{xEnd, yEnd}}, {a, b, s, e});
    context->growBounds(rect);
    // Counter-clockwise (on screen) from the start radial to the end radial.
    QPointF centre = QRectF(rect).center();
    // Device y grows downwards while Qt angles grow counter-clockwise, hence the negated y. With
    // centre (50,50), start (50,0) gives 90 degrees and end (100,50) gives 0.
    double startAngle = std::atan2(-(s.y - centre.y()), s.x - centre.x()) * 180.0 / std::numbers::pi;
    double endAngle = std::atan2(-(e.y - centre.y()), e.x - centre.x()) * 180.0 / std::numbers::pi;
    double span = endAngle - startAngle;
    // Brings the span above 0 and up to 360. From 90 to 0 is -90, which becomes 270; equal
    // directions become 360, a full ellipse.
    if (span <= 0)
        span += 360.0;
    context->paint([&](QPainter& p) {
        p.setPen(context->qtPen());
        // drawArc takes sixteenths of a degree, so 90 and 270 degrees are passed as 1440 and 4320.
        p.drawArc(rect, static_cast<int>(std::lround(startAngle * 16)), static_cast<int>(std::lround(span * 16)));
    });
    return TRUE;
}

namespace {
// FillRect and FrameRect: maps the box to device space into `device`,
// records it with its brush and grows the bounds; the record, when recording.
DrawRecord* recordBrushBox(DeviceContext& context, DrawOp op, const RECT& rect, const BrushObject& fill,
                           QRect& device)
{
    POINT a, b;
    device = deviceRect(context, rect.left, rect.top, rect.right, rect.bottom, &a, &b);
    DrawRecord* r = context.record(op);
    if (r) {
        recordPoints(r, {POINT{rect.left, rect.top}, POINT{rect.right, rect.bottom}}, {a, b});
        // The brush comes from the caller and need not be the selected one, so its values are
        // written into the record explicitly.
        r->brush = RecordedBrush{fill.style, fill.color, fill.hatch};
    }
    context.growBounds(device);
    return r;
}

// FillRect and FrameRect: paints the device box with fill as the selected
// brush, then selects the previous brush again; nothing for a null brush or
// an empty box.
template <class Paint>
void paintWithBrush(DeviceContext& context, const std::shared_ptr<BrushObject>& fill, const QRect& device,
                    Paint paint)
{
    if (fill->style == BS_NULL || device.isEmpty())
        return;
    // qtBrush() takes no argument, so the caller's brush reaches the paint callback through the
    // context state. The saved copy is put back once paint returns.
    auto selected = context.state.brush;
    context.state.brush = fill;
    context.paint(paint);
    context.state.brush = selected;
}
}  // namespace

int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    DeviceContext* context = findDc(dc);
    auto fill = resolveBrush(brush);
    if (!context || !rect || !fill)
        return 0;
    if (!context->mayDraw())
        return 0;
    QRect device;
    // A null brush paints nothing but is still recorded, with this flag set, and the call returns
    // 1.
    if (DrawRecord* r = recordBrushBox(*context, DrawOp::FillRect, *rect, *fill, device))
        r->nullBrush = fill->style == BS_NULL;
    paintWithBrush(*context, fill, device, [&](QPainter& p) {
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.fillRect(device, context->qtBrush());
    });
    return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    DeviceContext* context = findDc(dc);
    auto fill = resolveBrush(brush);
    if (!context || !rect || !fill)
        return 0;
    if (!context->mayDraw())
        return 0;
    QRect device;
    recordBrushBox(*context, DrawOp::FrameRect, *rect, *fill, device);
    paintWithBrush(*context, fill, device, [&](QPainter& p) {
        QBrush b = context->qtBrush();
        // Four strips, one device pixel thick at any mapping scale. QRect's right() and bottom()
        // are the last pixels inside: a box at 10 of width 20 has right() 29.
        p.fillRect(QRect(device.left(), device.top(), device.width(), 1), b);
        p.fillRect(QRect(device.left(), device.bottom(), device.width(), 1), b);
        p.fillRect(QRect(device.left(), device.top(), 1, device.height()), b);
        p.fillRect(QRect(device.right(), device.top(), 1, device.height()), b);
    });
    return 1;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color)
{
    DeviceContext* context = findDc(dc);
    if (!context || !context->mayDraw())
        return CLR_INVALID;
    POINT d = context->state.mapping.toDevice(POINT{x, y});
    if (DrawRecord* r = context->record(DrawOp::SetPixel)) {
        recordPoints(r, {POINT{x, y}}, {d});
        r->color = color;
    }
    // A logical point marks exactly one device pixel, however large the scale.
    context->growBounds(QRect(d.x, d.y, 1, 1));
    context->paint([&](QPainter& p) {
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.fillRect(QRect(d.x, d.y, 1, 1), QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
    });
    // Returns the requested colour without its top byte, so 0x02FF8040 comes back as 0x00FF8040
    // and success cannot be mistaken for CLR_INVALID.
    return color & 0x00FFFFFF;
}

COLORREF GetPixel(HDC dc, int x, int y)
{
    DeviceContext* context = findDc(dc);
    if (!context || !context->target)
        return CLR_INVALID;
    QImage* image = context->target->pixels();
    POINT d = context->state.mapping.toDevice(POINT{x, y});
    // The bounds test must come before pixel(), which has no defined result outside the image.
    if (!image || !image->valid(d.x, d.y))
        return CLR_INVALID;
    // The clip is tested in device coordinates; when there is none, every pixel of the image can
    // be read.
    if (auto clip = context->effectiveClip(); clip && !clip->contains(QPoint(d.x, d.y)))
        return CLR_INVALID;
    QRgb pixel = image->pixel(d.x, d.y);
    // Reorders the channels and drops alpha: QRgb holds red in the higher byte, COLORREF in the
    // lowest, so opaque red 0xFFFF0000 becomes 0x000000FF.
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

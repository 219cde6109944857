// The paint pass: black background, clip, and every entity by its kind in
// its resolved colour, with the blocks of INSERT and DIMENSION entities.
#include "dxf/drawing_render.h"

#include "dxf/aci_colors.h"
#include "dxf/render_pass.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

template <typename Record>
const Record* byHandle(const std::vector<Record>& records, std::uint32_t handle)
{
    if (handle == 0)
        return nullptr;
    for (const auto& r : records) {
        if (r.handle == handle)
            return &r;
    }
    return nullptr;
}

DevicePoint pixelOf(const RenderPass& pass, const EntityTransform& t, double x, double y)
{
    return drawing_topixel(pass.drawing.view, drawing_fullmap(t, x, y));
}

// The device box of an axis-aligned ellipse around the mapped centre with
// the radius scaled by each axis' scale: a circle stays round when its
// INSERT is rotated.
RECT circleBox(const RenderPass& pass, const EntityTransform& t, double cx, double cy, double r)
{
    const DrawingPoint centre = drawing_fullmap(t, cx, cy);
    const double rx = std::fabs(r * t.xs), ry = std::fabs(r * t.ys);
    const DevicePoint a = drawing_topixel(pass.drawing.view, {centre.x - rx, centre.y - ry});
    const DevicePoint b = drawing_topixel(pass.drawing.view, {centre.x + rx, centre.y + ry});
    return RECT{a.x, b.y, b.x, a.y};
}

bool mirrored(const EntityTransform& t) { return (t.xs < 0) != (t.ys < 0); }

// An arc counter-clockwise in the entity's coordinates from `from` to `to`
// (clockwise when `clockwise`). GDI goes counter-clockwise as the arc is
// seen on the device, which is the drawing's own sense: the device flips y
// so that the drawing shows upright.
void drawArc(const RenderPass& pass, const RECT& box, DevicePoint from, DevicePoint to, bool clockwise)
{
    if (clockwise)
        std::swap(from, to);
    Arc(pass.dc, box.left, box.top, box.right, box.bottom, from.x, from.y, to.x, to.y);
}

// One polyline segment from a to b: straight, or the arc of a's bulge (the
// tangent of a quarter of its included angle, positive counter-clockwise).
void polylineSegment(const RenderPass& pass, const EntityTransform& t, const DxfVertex& a, const DxfVertex& b)
{
    const DevicePoint end = pixelOf(pass, t, b.x, b.y);
    const double bulge = a.bulge;
    const double chord = std::hypot(b.x - a.x, b.y - a.y);
    if (!std::isfinite(bulge) || std::fabs(bulge) < 0.01 || !(chord > 0) || !std::isfinite(chord)) {
        LineTo(pass.dc, end.x, end.y);
        return;
    }
    // The centre lies off the chord's middle, to the left of a -> b for a
    // positive bulge below 1.
    const double offset = chord * (1 - bulge * bulge) / (4 * bulge);
    const double radius = chord * (1 + bulge * bulge) / (4 * std::fabs(bulge));
    const double cx = (a.x + b.x) / 2 - (b.y - a.y) / chord * offset;
    const double cy = (a.y + b.y) / 2 + (b.x - a.x) / chord * offset;
    drawArc(pass, circleBox(pass, t, cx, cy, radius), pixelOf(pass, t, a.x, a.y), end,
            (bulge < 0) != mirrored(t));
    MoveToEx(pass.dc, end.x, end.y, nullptr);
}

void drawPolyline(const RenderPass& pass, const DxfPolyline& polyline, const EntityTransform& t)
{
    const auto& v = polyline.vertices;
    if (v.empty())
        return;
    const DevicePoint first = pixelOf(pass, t, v[0].x, v[0].y);
    MoveToEx(pass.dc, first.x, first.y, nullptr);
    for (std::size_t i = 1; i < v.size(); ++i)
        polylineSegment(pass, t, v[i - 1], v[i]);
    if (polyline.flags & 1) // closed: back to the first vertex, with the last one's bulge
        polylineSegment(pass, t, v.back(), v[0]);
}

void drawSolid(const RenderPass& pass, const DxfSolid& solid, COLORREF color, const EntityTransform& t)
{
    POINT corners[4];
    // A SOLID's corners run first, second, fourth, third around its outline.
    const int order[4] = {0, 1, 3, 2};
    for (int i = 0; i < 4; ++i) {
        const auto& c = solid.corners[static_cast<std::size_t>(order[i])];
        const DevicePoint p = pixelOf(pass, t, c.x, c.y);
        corners[i] = POINT{p.x, p.y};
    }
    HBRUSH brush = CreateSolidBrush(color);
    HGDIOBJ previous = SelectObject(pass.dc, brush);
    Polygon(pass.dc, corners, 4);
    SelectObject(pass.dc, previous);
    DeleteObject(brush);
}

} // namespace

int drawing_entitycolor(const Drawing& drawing, const EntityHeader& header)
{
    int color = header.color;
    if (const DxfLayer* layer = byHandle(drawing.layers.records, header.layer)) {
        if (layer->color < 0)
            return -1; // the layer is off
        if (color == DXF_COLOR_BYBLOCK || color == DXF_COLOR_BYLAYER)
            color = layer->color;
    } else if (color > 255) {
        color = 0;
    }
    return color < 0 || color > 255 ? 0 : color;
}

COLORREF drawing_rgb(int colorNumber)
{
    const DxfRgb rgb = dxf_aci_color(colorNumber);
    return RGB(rgb.red, rgb.green, rgb.blue);
}

void RenderPass::entity(const EntityHeader& header, const DxfPayload& payload, const EntityTransform& t)
{
    if (header.erased)
        return;
    const int colorNumber = drawing_entitycolor(drawing, header);
    if (colorNumber < 0)
        return;
    if (const auto* text = std::get_if<DxfText>(&payload)) {
        drawing_text(drawing, dc, header, *text, t);
        return;
    }
    const COLORREF color = drawing_rgb(colorNumber);
    HPEN pen = CreatePen(PS_SOLID, 0, color);
    HGDIOBJ previous = SelectObject(dc, pen);
    const DxfLineType* lineType = byHandle(drawing.lineTypes.records, header.lineType);
    if (lineType && lineType->patternLength == 0)
        lineType = nullptr; // no pattern to lay

    if (const auto* point = std::get_if<DxfPoint>(&payload)) {
        const DevicePoint p = pixelOf(*this, t, point->x, point->y);
        SetPixel(dc, p.x, p.y, color);
    } else if (const auto* line = std::get_if<DxfLine>(&payload)) {
        drawing_renderline(drawing, dc, *line, color, lineType, header.lineTypeScale, t);
    } else if (const auto* circle = std::get_if<DxfCircle>(&payload)) {
        if (!lineType || !drawing_patterncircle(drawing, dc, *circle, color, *lineType, header.lineTypeScale, t)) {
            const RECT box = circleBox(*this, t, circle->x, circle->y, circle->radius);
            Ellipse(dc, box.left, box.top, box.right, box.bottom);
        }
    } else if (const auto* arc = std::get_if<DxfArc>(&payload)) {
        const double s = arc->startAngle * DXF_RENDER_PI / 180, e = arc->endAngle * DXF_RENDER_PI / 180;
        const double r = arc->radius;
        drawArc(*this, circleBox(*this, t, arc->x, arc->y, r),
                pixelOf(*this, t, arc->x + r * std::cos(s), arc->y + r * std::sin(s)),
                pixelOf(*this, t, arc->x + r * std::cos(e), arc->y + r * std::sin(e)), mirrored(t));
    } else if (const auto* solid = std::get_if<DxfSolid>(&payload)) {
        drawSolid(*this, *solid, color, t);
    } else if (const auto* polyline = std::get_if<DxfPolyline>(&payload)) {
        drawPolyline(*this, *polyline, t);
    } else if (const auto* insert = std::get_if<DxfInsert>(&payload)) {
        const DrawingPoint at = drawing_fullmap(t, insert->x, insert->y);
        drawBlock(insert->block, colorNumber,
                  EntityTransform{at.x, at.y, insert->xScale * t.xs, insert->yScale * t.ys, insert->rotation + t.rot});
    } else if (const auto* dimension = std::get_if<DxfDimension>(&payload)) {
        drawBlock(dimension->block, colorNumber, t);
    }
    // ELLIPSE and anything else draw nothing.

    SelectObject(dc, previous);
    DeleteObject(pen);
}

void RenderPass::drawBlock(std::uint32_t block, int colorNumber, const EntityTransform& t)
{
    const int index = drawing_blockindex(drawing, block);
    if (index < 0 || block == 0 || std::find(inProgress.begin(), inProgress.end(), block) != inProgress.end())
        return;
    inProgress.push_back(block);
    const EntityStore& store = drawing.blocks[static_cast<std::size_t>(index)]->entities;
    for (const auto& [stored, payload] : store.records) {
        EntityHeader header = stored;
        if (header.color == DXF_COLOR_BYBLOCK)
            header.color = static_cast<std::int16_t>(colorNumber);
        entity(header, payload, t);
    }
    inProgress.pop_back();
}

int drawing_renderentity(Drawing& drawing, HDC dc, const EntityHeader& header, const DxfPayload& payload,
                         const EntityTransform& transform)
{
    RenderPass pass{drawing, dc, {}};
    pass.entity(header, payload, transform);
    return 1;
}

int drawing_render(DrawingHandle drawing, HDC dc)
{
    if (!drawing || !dc)
        return 0;
    if (!drawing->view.drawable)
        return 1;
    RenderPass pass{*drawing, dc, {}};
    for (const auto& [header, payload] : drawing->entities.records)
        pass.entity(header, payload, EntityTransform{});
    return 1;
}

int drawing_paint(DrawingHandle drawing, HDC dc)
{
    if (!drawing || !dc)
        return 0;
    const DrawingView& view = drawing->view;
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Rectangle(dc, view.left, view.top, view.right, view.bottom);
    HRGN clip = CreateRectRgn(view.left, view.top, view.right, view.bottom);
    SelectClipRgn(dc, clip);
    SelectObject(dc, GetStockObject(NULL_BRUSH)); // circles and arcs are not filled
    const int done = drawing_render(drawing, dc);
    DeleteObject(clip);
    return done;
}

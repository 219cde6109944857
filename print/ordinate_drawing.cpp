// The measuring picture of a template: per record, at each ordinate
// position a line from the reference ring to the template line, a tick
// beyond the base and the position's number; then the base ring, the tick
// ring and the reference ring. The points where the ordinates meet the
// template lines are kept in the crossing lists for the report.
#include "print/print_paths.h"

#include "app/host/module_messages.h"
#include "geometry/cut_path.h"
#include "geometry/shape_params.h"
#include "geometry/template_seam.h"
#include "print/dash_pen.h"
#include "print/dxf_output.h"
#include "print/ordinate_geometry.h"
#include "print/print_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

const float NaN = std::numeric_limits<float>::quiet_NaN();

bool isClosedCut(int kind) { return kind == PM_HOLECUT || kind == PM_PLUGCUT; }

void setMeasurePattern(DashPen* pen, int style)
{
    switch (style) {
    case LS_DASHED:
        pen->setDashGap(0.3f, 0.2f);
        break;
    case LS_DOTTED:
        pen->setDashGap(0.02f, 0.08f);
        break;
    default:
        pen->setDashGap(1, 0);
        break;
    }
}

// One draw: the pen, the target and the part, shared by every record.
class OrdinatePass {
public:
    OrdinatePass(PrintPaths& paths, DashPen& pen)
        : pp(paths), layout(*paths.layout), part(*paths.part), pen(pen), dc(paths.hdc),
          plate(paths.part->getType() == SHAPE_PLATE), r1(paths.part->radius1),
          ringDegrees(paths.part->radius1 == paths.part->radius2 ? 360 : 2)
    {
    }

    void drawRecord(size_t k);

private:
    void moveTo(const CutPoint& p) { layout.dashMoveTo(&pen, p.y, p.x); }
    void lineTo(const CutPoint& p) { layout.dashLineTo(&pen, p.y, p.x); }
    CutPoint flat(float axial, float angle) const { return ordinate_flatpoint(&part, axial, angle, true); }
    void segment(float axialFrom, float axialTo, float angle)
    {
        moveTo(flat(axialFrom, angle));
        lineTo(flat(axialTo, angle));
    }

    float coneTick(const OrdinateRecord& rec, float t) const;
    void drawPosition(int j, int count);
    void drawCrossings(int j, float a, const CutPoint* found, int n);
    void drawNumber(int j, float a, float b);
    void drawRings(const OrdinateRecord& rec);

    PrintPaths& pp;
    PrintLayout& layout;
    ShapeParams& part;
    DashPen& pen;
    HDC dc;
    const bool plate;
    const float r1;
    const int ringDegrees;

    // Per record.
    CutPath* line = nullptr;
    const OrdinateRecord* rec = nullptr;
    CutPath* found[ORDINATE_CROSSINGS_MAX] = {};  // this record's path in each crossing list
    float t = 0;
    NumberBox lastBox;
    bool hasLastBox = false;
    CutPoint lastBase{};
    bool hasLastBase = false;
};

// A tick that would pass the apex of a cone stops halfway to it.
float OrdinatePass::coneTick(const OrdinateRecord& r, float tick) const
{
    if (part.radius1 == part.radius2)
        return tick;
    const float end = part.eval(0, r.base + tick);
    if ((part.apexHeight < 0 && end > 0) || (part.apexHeight > 0 && end < 0))
        return (r.base - part.eval(0, 0)) * 0.5f - r.base;
    return tick;
}

void OrdinatePass::drawRecord(size_t k)
{
    for (int c = 0; c < ORDINATE_CROSSINGS_MAX; ++c) {
        found[c] = new CutPath;
        pp.crossings[c].push_back(found[c]);
    }
    if (k >= pp.lines.size() || !pp.lines[k])
        return;
    line = pp.lines[k];
    rec = &pp.records[k];
    t = coneTick(*rec, layout.toUnits(line->direction() == 1 ? 1.0f : -1.0f));
    layout.setTextAlign(dc, 0);
    hasLastBox = false;
    hasLastBase = false;

    const int count = std::min(rec->count, static_cast<int>(rec->positions.size()));
    for (int j = 0; j < count; ++j)
        drawPosition(j, count);

    // The end ticks.
    float lo = rec->angleMin;
    float hi = rec->angleMax;
    if (!plate) {
        float unused = 0;
        seam_angle_into_turn(&lo, &unused);
        seam_angle_into_turn(&hi, &unused);
    }
    if (std::isfinite(lo) && std::isfinite(hi)) {
        segment(rec->base, rec->base + t, lo);
        segment(rec->base, rec->base + t, hi);
    }

    drawRings(*rec);
}

void OrdinatePass::drawPosition(int j, int count)
{
    float pos = rec->positions[static_cast<size_t>(j)];
    const float next = j + 1 < count ? rec->positions[static_cast<size_t>(j) + 1] : NaN;
    for (CutPath* path : found) {
        path->pushXYZ(NaN, NaN, 0, static_cast<float>(j), NaN, NaN, 0);
        path->cachedLength = -1;
    }

    float a = pos;
    float b = next;
    if (!std::isfinite(pos))
        return;  // no place for this position
    if (!plate) {
        pos *= 0.9999999f;
        a = pos / r1;
        b = next / r1;
        if (!seam_angle_into_turn(&a, &b))
            return;  // no angle for this position (a part of radius 0)
    }

    if (isClosedCut(line->kind)) {
        t = std::fabs(t);
        // Point 0 of a closed line takes the angle of its last point.
        if (line->count() > 0)
            line->at(0)->angle = line->at(static_cast<unsigned>(line->count() - 1))->angle;
        // A hair inside the range, so the ends do not fall exactly on a vertex.
        const float inward = pos + rec->spacing * 0.00001f * (static_cast<float>(count) * 0.5f - static_cast<float>(j)) /
                                       static_cast<float>(count);
        if (plate) {
            a = inward;
        } else {
            a = inward / r1;
            b = next / r1;
            if (!seam_angle_into_turn(&a, &b))
                return;
        }
        CutPoint hits[ORDINATE_CROSSINGS_MAX];
        const int n = ordinate_closedcrossings(*line, part, a, j, hits);
        ordinate_erasenear(hits, n, layout.toUnits(0.01f));
        drawCrossings(j, a, hits, n);
    } else {
        CutPoint c{};
        if (ordinate_endcutcrossing(*line, part, a, &c)) {
            const CutPoint kept{c.x, c.y, 0, static_cast<float>(j), c.radius, c.angle, 0};
            drawCrossings(j, a, &kept, 1);
        }
    }

    segment(rec->base, rec->base + t, a);

    if (rec->lineRole != 1)
        drawNumber(j, a, b);
}

// Records the crossings of position j and joins each to the reference point.
void OrdinatePass::drawCrossings(int j, float a, const CutPoint* hits, int n)
{
    for (int c = 0; c < n && c < ORDINATE_CROSSINGS_MAX; ++c)
        *found[c]->at(static_cast<unsigned>(j)) = hits[c];
    if (std::isnan(rec->reference))
        return;  // nothing to measure from
    const CutPoint from = flat(rec->reference, a);
    for (int c = 0; c < n; ++c) {
        if (std::isnan(hits[c].x))
            continue;
        moveTo(from);
        lineTo(hits[c]);
    }
}

void OrdinatePass::drawNumber(int j, float a, float b)
{
    const std::string text = std::to_string(j + 1);
    const int length = static_cast<int>(text.size());
    const CutPoint n1 = ordinate_flatpoint(&part, rec->base, a, false);
    CutPoint n2 = n1;
    if (!std::isnan(b)) {
        n2 = ordinate_flatpoint(&part, rec->base, b, false);
    } else if (hasLastBase) {
        // The last position goes on as the one before it.
        n2.x = 2 * n1.x - lastBase.x;
        n2.y = 2 * n1.y - lastBase.y;
        n2.z = 2 * n1.z - lastBase.z;
        n2.angle = 2 * n1.angle - lastBase.angle;
    }
    lastBase = n1;
    hasLastBase = true;

    float w = 0;
    float h = 0;
    if (dc) {
        SIZE size{0, 0};
        GetTextExtentPoint32A(dc, text.c_str(), length, &size);
        w = layout.toUnits(static_cast<float>(size.cx)) / layout.scale + layout.toUnits(0.1f);
        h = layout.toUnits(static_cast<float>(size.cy)) / layout.scale;
    } else {
        w = layout.toUnits(0.1f) + layout.toUnits(0.14f) * static_cast<float>(length);
        h = layout.toUnits(0.26f);
    }
    float u = 0;
    float v = 0;
    ordinate_numbercorner(t, n1, n2, w, h, layout.toUnits(0.3f), &u, &v);
    u += layout.toUnits(0.05f);
    if (!dc)
        v += layout.toUnits(0.03f);

    const NumberBox box{u, v, u + w, v + h};
    if (hasLastBox && lastBox.holdsCornerOf(box))
        return;  // it would cover the number before it
    layout.textOut(dc, text.c_str(), u, v);
    lastBox = box;
    hasLastBox = true;
}

void OrdinatePass::drawRings(const OrdinateRecord& r)
{
    const float step = ordinate_ringstep(ringDegrees, r.angleMin, r.angleMax);
    if (step <= 0)
        return;  // an empty or reversed range has no ring
    if (r.base != r.reference)
        pp.drawRing(&part, r.angleMin, r.angleMax, step, r.base, &pen, 0);
    pp.drawRing(&part, r.angleMin, r.angleMax, step, r.base + t, &pen, 0);
    if (std::isnan(r.reference))
        return;
    HPEN thick = nullptr;
    HGDIOBJ previous = nullptr;
    if (dc) {
        thick = CreatePen(PS_SOLID, static_cast<int>(0.025f * layout.scale), layout.lineColor(LK_MEASURE));
        previous = SelectObject(dc, thick);
    }
    pp.drawRing(&part, r.angleMin, r.angleMax, step, r.reference, &pen, 1);
    if (thick) {
        SelectObject(dc, previous);
        DeleteObject(thick);
    }
}

}  // namespace

int PrintPaths::draw()
{
    if (!layout || !part)
        return 0;
    DashPen pen;
    const int style = print_linestyle(LK_MEASURE);
    if (hdc) {
        if (layout->pens[LK_MEASURE])
            SelectObject(hdc, layout->pens[LK_MEASURE]);
        pen.attachDc(hdc, layout->scale);
        if (style == LS_NONE)
            return 0;
        setMeasurePattern(&pen, style);
    } else {
        pen.attachDxf(layout->dxfOut, 1);
        if (layout->dxfOut)
            layout->dxfOut->setLayer(LK_MEASURE);
        pen.setDashGap(1, 0);  // DXF ordinates are always solid
        if (style == LS_NONE)
            return 0;
    }

    layout->setTextAlign(hdc, 0);
    HFONT previousFont = nullptr;
    if (hdc) {
        SetTextColor(hdc, layout->lineColor(LK_MEASURE));
        SetBkMode(hdc, TRANSPARENT);
        // 0.3 inch of drawing at the drawing scale.
        const float height = layout->devScaleY > 0 ? 0.3f * layout->scale / layout->devScaleY : 0.0f;
        LOGFONTA lf;
        previousFont = layout->selectFont(hdc, height, &lf);
    } else if (layout->dxfOut) {
        layout->dxfOut->setLayer(LK_MEASURE);
    }

    OrdinatePass pass(*this, pen);
    for (size_t k = 0; k < records.size(); ++k)
        pass.drawRecord(k);

    if (hdc && previousFont) {
        HGDIOBJ numberFont = SelectObject(hdc, previousFont);
        DeleteObject(numberFont);
    }
    return 1;
}

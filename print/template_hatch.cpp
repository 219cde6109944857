// Hatch marks: short strokes beside the part's cut lines, spaced along each
// line. Where they go costs a classification per mark, so the marks of a part
// are kept in the part's extra path until the joint drops its paths:
// point 0 a placeholder, then per mark x = arc, y = axial, and the line's
// unit direction as param (arc) and radius (axial).
#include "print/print_layout.h"

#include "app/joint/joint_window.h"
#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "geometry/template_seam.h"
#include "geometry/template_view.h"
#include "model3d/point_classification.h"
#include "print/template_parts.h"

#include <cmath>
#include <memory>

namespace {

// Marks of one kept line, every 4a along it, on its waste side: where the
// classification against all kept lines finds the test point cut away.
void markLine(PrintLayout& layout, const ShapeParams* shape, CutPath& line, const CutPath* kept, int k,
              float a, CutPath* cache)
{
    const float step = 4 * a;
    const float length = line.length();
    if (!(step > 0) || !std::isfinite(length))
        return;
    const int steps = static_cast<int>(length / step);
    // side 1 turns the chord counter-clockwise in (axial, arc): away from
    // where the line's crossings put the material when it is not reversed.
    const bool plug = line.kind == PM_PLUGCUT;
    const int side = plug ? (line.reversed ? 1 : 0) : (line.reversed ? 0 : 1);
    const char* units = layout.joint->getS("Units");
    const float circumference = GEOM_TWO_PI * shape->radius1;

    int index = 0;
    float remainder = 0;
    CutPoint q0 = *line.points.front();
    for (int s = 0; s < steps; ++s) {
        CutPoint q1;
        line.walk(&index, &remainder, step, &q1, 0);
        seam_near_point(*shape, &q1, &q0);
        const float dx = q1.x - q0.x;
        const float dy = q1.y - q0.y;
        const float len = std::hypot(dx, dy);
        if (len > 0) {
            const float ux = dx / len, uy = dy / len;
            const float nx = side ? -uy : uy;
            const float ny = side ? ux : -ux;
            const float mx = (q0.x + q1.x) / 2, my = (q0.y + q1.y) / 2;
            auto placed = [&](float d) {
                CutPoint p = q0;
                p.x = mx + d * a * nx;
                p.y = my + d * a * ny;
                p.z = 0;
                seam_place(*shape, &p, true);
                return p;
            };
            const CutPoint test = placed(1.4f);
            const int found = model3d_classifypoint(shape, kept, k, &test, -1, units, circumference, 0, nullptr);
            // The classification's inside bit is the cut-away region. A mark
            // whose place another line keeps as material is left out.
            if (found & CLASSIFY_INSIDE) {
                const CutPoint mark = placed(1.6f);
                cache->pushXYZ(mark.y, mark.x, 0, uy, ux, mark.angle, 0);
            }
        }
        q0 = q1;
    }
}

}  // namespace

void template_drawhatchmarks(PrintLayout& layout, HDC dc)
{
    JointWindow* joint = layout.joint;
    ShapeParams* shape = layout.partParams();
    if (!dc || !joint || !shape)
        return;
    const char* units = joint->getS("Units");
    PathSet::ViewList& views = joint->paths.viewGroup(layout.part);
    std::unique_ptr<CutPath[]> kept(new CutPath[views.size()]);
    int k = 0;
    float total = 0;
    for (TemplateView* view : views) {
        if (!view || (view->flags & VIEW_NO_MEAN_LENGTH) || view->lineRole == 1)
            continue;
        CutPath& copy = kept[static_cast<size_t>(k)];
        view->buildPath(&copy, units, layout.onScreen, shape, joint, layout.part);
        if (copy.count() < 3) {
            copy.clear();
            continue;
        }
        total += copy.length();
        ++k;
    }
    if (k == 0)
        return;
    float a = total / static_cast<float>(k) * 0.006f;
    if (a < layout.toUnits(0.0005f))
        a = layout.toUnits(0.2f);
    if (!std::isfinite(a))
        return;  // a line with points not a number: no size to mark with

    CutPath* cache = joint->paths.extraPath(layout.part);
    if (cache->count() == 0) {
        cache->pushXYZ(0, 0, 0, 0, 0, 0, 0);
        for (int i = 0; i < k; ++i)
            markLine(layout, shape, kept[static_cast<size_t>(i)], kept.get(), k, a, cache);
    }

    if (print_linestyle(LK_GUIDELINES) == LS_NONE)
        return;
    HPEN pen = CreatePen(PS_SOLID, static_cast<int>(layout.fromUnits(a) * 0.125f * layout.scale),
                         layout.lineColor(LK_GUIDELINES));
    HGDIOBJ previous = SelectObject(dc, pen);
    for (int i = 1; i < cache->count(); ++i) {
        const CutPoint& p = *cache->points[static_cast<size_t>(i)];
        // Direction tau (arc, axial) and its quarter turn n'.
        const float tArc = p.param, tAxial = p.radius;
        const float nArc = tAxial, nAxial = -tArc;
        layout.moveTo(dc, p.x + a * nArc, p.y + a * nAxial);
        layout.lineTo(dc, p.x + a * tArc, p.y + a * tAxial);
        layout.moveTo(dc, p.x - a * nArc, p.y - a * nAxial);
        layout.lineTo(dc, p.x - a * tArc, p.y - a * tAxial);
    }
    SelectObject(dc, previous);
    DeleteObject(pen);
}

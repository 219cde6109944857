// Reference marks of one template view: arrows at its quadrant points
// pointing along the axis (or at the centre of a hole), each with the letter
// of the cut ("1", "2", "P", "H"), and the centre cross of a hole or plug.
#include "print/print_layout.h"

#include "app/joint/joint_window.h"
#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/shape_params.h"
#include "geometry/template_seam.h"
#include "geometry/template_view.h"
#include "print/dash_pen.h"
#include "print/dxf_output.h"
#include "print/template_parts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// A vector in the template's (axial, arc) plane.
struct Vec {
    // Braces fill axial first, so {1, 0} points along the axis and {0, 1} along the arc.
    float axial = 0;
    float arc = 0;
};

Vec operator*(float k, Vec v) { return {k * v.axial, k * v.arc}; }

// v turned by alpha in the (axial, arc) plane.
Vec turned(Vec v, float alpha)
{
    // A positive alpha turns from axial towards arc: {1, 0} turned by a quarter turn becomes {0,
    // 1}.
    const float c = std::cos(alpha), s = std::sin(alpha);
    return {v.axial * c - v.arc * s, v.axial * s + v.arc * c};
}

// Moves only x and y. The copy keeps the angle and tag of p, so its angle no longer fits its place
// until polyline works it out again.
CutPoint offset(const CutPoint& p, Vec v)
{
    CutPoint q = p;
    q.x += v.axial;
    q.y += v.arc;
    return q;
}

class MarkDrawer {
public:
    // Keeps a reference to the layout and the bare shape pointer, so both must outlive the drawer,
    // and shape must not be null. The one pen attached here draws all the marks.
    MarkDrawer(PrintLayout& layout, HDC dc, const ShapeParams* shape) : layout_(layout), dc_(dc), shape_(shape)
    {
        template_attachsolid(layout, dc, &pen_);
    }

    // The point moved onto the turn around angle 0, when the template wraps.
    CutPoint nearZero(CutPoint p) const
    {
        seam_place(*shape_, &p, (layout_.flags & LF_WRAPSEAM) != 0);
        return p;
    }

    // One polyline of mark points through the seam-splitting path drawing.
    void polyline(const std::vector<CutPoint>& points)
    {
        CutPath path;
        path.joint = layout_.joint;
        path.component = layout_.part;
        // Needs at least two points, as a single one would make n zero and the division below
        // meaningless.
        const float n = static_cast<float>(points.size() - 1);
        for (size_t i = 0; i < points.size(); ++i) {
            CutPoint p = points[i];
            p.radius = layout_.radius;
            // Spreads param evenly from -pi to pi: five points get -pi, -pi/2, 0, pi/2 and pi.
            p.param = static_cast<float>(i) * GEOM_TWO_PI / n - GEOM_PI;
            // Worked out anew because offset leaves the old angle on a moved point.
            p.angle = shape_->flatAngle(&p, 0);
            path.push(&p);
        }
        layout_.drawPath(&pen_, &path);
    }

    // Centres the text on the point by stepping back half its width and height. S matters only
    // without a device context.
    void letter(const char* text, const CutPoint& centre, float S)
    {
        const int length = static_cast<int>(std::strlen(text));
        float width = 0, height = 0;
        if (dc_) {
            // Measured with the font selected in the context at this moment, so the font must be
            // chosen before any letter is drawn.
            SIZE size{0, 0};
            GetTextExtentPoint32A(dc_, text, length, &size);
            width = layout_.toUnits(static_cast<float>(size.cx) / layout_.scale);
            height = layout_.toUnits(static_cast<float>(size.cy) / layout_.scale);
        } else {
            // Without a context there is no font to measure, so each character counts as 0.12 by
            // 0.22, scaled by S.
            width = layout_.toUnits(0.12f) * S * static_cast<float>(length);
            height = layout_.toUnits(0.22f) * S;
        }
        layout_.textOut(dc_, text, centre.y - width / 2, centre.x - height / 2);
    }

private:
    PrintLayout& layout_;
    HDC dc_;
    const ShapeParams* shape_;
    DashPen pen_;
};

// The centre of a hole or plug line without a centre point: the mean of its
// points, each taken on the turn of the one before.
CutPoint meanPoint(const ShapeParams* shape, const CutPath& E)
{
    // A plain mean fails across the seam: points at 179 and -179 degrees would average to 0
    // instead of 180. E must not be empty.
    CutPoint sum{};
    seam_unwrap(*shape, E, E.points.front()->angle, [&sum](const CutPoint& p) {
        sum.x += p.x;
        sum.y += p.y;
        sum.z += p.z;
    });
    const float n = static_cast<float>(E.count());
    // Angle, tag and the other fields come from the first point; only x, y and z are averaged.
    CutPoint mean = *E.points.front();
    mean.x = sum.x / n;
    mean.y = sum.y / n;
    mean.z = sum.z / n;
    return mean;
}

const char* letterOf(int kind, const CutPath& E)
{
    switch (kind) {
    case PM_ENDCUT:
        return E.direction() == 2 ? "2" : "1";
    case PM_PLUGCUT:
        return "P";
    case PM_HOLECUT:
        return "H";
    default:
        // With no letter, the caller still draws the arrow.
        return nullptr;
    }
}

// The arrow's direction by the point's fixed-direction tag, or towards c.
Vec arrowDirection(int tag, const CutPoint& q, const CutPoint& c, float U)
{
    // The four tagged cases ignore c and give a vector of length U along the axis or the arc.
    switch (tag & QUADRANT_DIRECTION) {
    case 8:
        return {-U, 0};
    case 24:
        return {0, -U};
    case 40:
        return {U, 0};
    case 56:
        return {0, U};
    default: {
        const float dx = c.x - q.x, dy = c.y - q.y;
        const float len = std::hypot(dx, dy);
        // From (0, 0) towards (3, 4) with U 1 this gives (0.6, 0.8). When both points coincide the
        // vector is zero and the arrow shrinks to a point.
        return len > 0 ? Vec{U * dx / len, U * dy / len} : Vec{};
    }
    }
}

// The point the arrows aim from and the sign V of their direction.
struct Reference {
    CutPoint c;
    float V = -1;
};

Reference referenceOf(const PrintLayout& layout, const ShapeParams* shape, const CutPath& T, int flip,
                      const CutPoint& centre, bool hasCentre, const CutPath& E, const MarkDrawer& draw)
{
    // u is a 0 or 1 switch, turned over by each condition that reverses the arrow. At the end 0
    // gives V = 1, the body lying towards c, and 1 gives V = -1, the body lying away from c with
    // its tip towards it. So a hole's arrows lie outside and a plug's inside.
    const int kind = T.kind;
    Reference ref;
    ref.c = hasCentre ? draw.nearZero(centre) : centre;
    int u = 1;
    if (kind == PM_ENDCUT) {
        // An end cut aims from a point far out along the axis (a cone's apex).
        u = T.reversed ? 1 : 0;
        if (shape->radius1 != shape->radius2) {
            ref.c.x = -shape->eval(11, 0);
            if (shape->apexHeight > 0)
                u = !u;
        } else {
            // Reads the axial minimum from extents.y, where preparePaths leaves it, so that must
            // have run first. The great distance makes the arrows nearly parallel to the axis.
            ref.c.x = layout.extents.y - layout.toUnits(100 * shape->radius1);
            u = !u;
        }
        if (flip)
            u = !u;
    } else if (kind == PM_HOLECUT || kind == PM_PLUGCUT) {
        if (!hasCentre)
            ref.c = draw.nearZero(meanPoint(shape, E));
        if (kind == PM_PLUGCUT)
            u = !u;
    }
    ref.V = u == 0 ? 1.0f : -1.0f;
    return ref;
}

// A cross along the arc and along the axis, U long, each end with two barbs.
void centreCross(MarkDrawer& draw, const CutPoint& m, float U)
{
    // With U 1 each arm reaches 0.5 from the centre, and its barbs start 0.02 back from the end
    // and 0.05 to either side.
    const float h = U / 2, b = 0.05f * U, s = 0.02f * U;
    const Vec along[2] = {{0, 1}, {1, 0}};
    for (const Vec& dir : along) {
        // Swapping the components gives a perpendicular only because both directions lie along an
        // axis.
        const Vec side{dir.arc, dir.axial};
        draw.polyline({offset(m, -h * dir), offset(m, h * dir)});
        for (float sign : {-1.0f, 1.0f}) {
            const CutPoint end = offset(m, sign * h * dir);
            const Vec back = -sign * s * dir;
            draw.polyline({offset(offset(end, back), b * side), end, offset(offset(end, back), -b * side)});
        }
    }
}

}  // namespace

void template_drawreferencemarks(PrintLayout& layout, HDC dc, TemplateView* view, CutPath& E, LabelFonts& fonts)
{
    JointWindow* joint = layout.joint;
    ShapeParams* shape = layout.partParams();
    if (!joint || !shape || !view || E.count() < 2)
        return;
    // T supplies the kind and orientation of the cut, E the lengths and the end cut's direction.
    const CutPath* T = view->path(layout.onScreen);
    if (!T)
        return;
    const int kind = T->kind;
    const bool closedCut = kind == PM_HOLECUT || kind == PM_PLUGCUT;
    const char* units = joint->getS("Units");
    MarkDrawer draw(layout, dc, shape);

    view->prepare(units, shape);
    auto transformed = [&](int i) {
        // Index 0 is the centre, 1 to 4 the arrow points. An absent point is returned
        // untransformed, so the callers' presence test still works on it.
        CutPoint q = template_quadrant(view, i);
        if (template_quadrantpresent(q))
            view->apply(&q);
        return q;
    };

    const CutPoint centre = transformed(0);
    const bool hasCentre = template_quadrantpresent(centre);
    const Reference ref = referenceOf(layout, shape, *T, view->flip, centre, hasCentre, E, draw);
    const float S = template_arrowscale(shape);

    layout.setTextAlign(dc, 0);
    if (dc) {
        SetTextColor(dc, layout.lineColor(LK_GUIDELINES));
        SetBkMode(dc, TRANSPARENT);
        template_selectpen(dc, layout.pens[LK_GUIDELINES]);
    } else if (layout.dxfOut) {
        layout.dxfOut->setLayer(LK_GUIDELINES);
    }

    const bool marked = (view->flags & VIEW_PRIMARY) && print_linestyle(LK_GUIDELINES) != LS_NONE;
    CutPoint arrowAt[5];
    bool arrowHere[5] = {};
    bool anyArrow = false;
    for (int i = 1; i <= 4; ++i) {
        arrowAt[i] = transformed(i);
        arrowHere[i] = template_quadrantpresent(arrowAt[i]) && !(arrowAt[i].tag & QUADRANT_NO_ARROW);
        anyArrow = anyArrow || arrowHere[i];
    }

    float U = 0.25f;
    if ((anyArrow || hasCentre) && marked) {
        float Lc = E.circumference;
        // A closed cut is sized by its own length, a plug by a third of it: 66 long gives U 3 for
        // a hole and 1 for a plug. Short lines stop at 0.25.
        if (E.kind == PM_HOLECUT || E.kind == PM_PLUGCUT) {
            Lc = E.length();
            if (E.kind == PM_PLUGCUT)
                Lc /= 3;
        }
        U = std::max(Lc / 22, 0.25f);
        // Letters are half of U high. The test on devScaleY avoids a division by zero.
        if (dc && layout.devScaleY > 0)
            fonts.select(layout, dc, layout.fromUnits(U / 2) * layout.scale / layout.devScaleY);
    }

    if (!marked)
        return;
    const char* text = letterOf(kind, E);
    for (int i = 1; i <= 4; ++i) {
        if (!arrowHere[i])
            continue;
        CutPoint q = draw.nearZero(arrowAt[i]);
        // A fresh copy for each arrow, moved to the turn nearest its angle; otherwise an arrow
        // near the seam could aim across the whole template.
        CutPoint toward = ref.c;
        seam_near_angle(*shape, &toward, q.angle);
        // d runs from the tip at q to the back of the arrow, so V turns the arrow round and S
        // scales it.
        const Vec d = ref.V * S * arrowDirection(q.tag, q, toward, U);
        if (i == 3) {
            // The third point gets a four-sided kite, the others a triangle. For d of length 1 the
            // kite's side corners lie 0.74 along and 0.36 across, the triangle's 0.83 and 0.34.
            draw.polyline({q, offset(q, turned(0.825f * d, 0.1444f * GEOM_PI)), offset(q, d),
                           offset(q, turned(0.825f * d, -0.1444f * GEOM_PI)), q});
        } else {
            draw.polyline({q, offset(q, turned(0.9f * d, 0.1222f * GEOM_PI)),
                           offset(q, turned(0.9f * d, -0.1222f * GEOM_PI)), q});
        }
        // The letter sits 0.6 of the way along d, inside the arrow, and is placed on its turn
        // separately because the offset may carry it over the seam.
        if (text)
            draw.letter(text, draw.nearZero(offset(q, 0.6f * d)), S);
    }

    // Only a centre point given by the view gets a cross; the mean used for aiming does not.
    if (closedCut && hasCentre) {
        if (dc)
            template_selectpen(dc, layout.pens[LK_GUIDELINES]);
        else if (layout.dxfOut)
            layout.dxfOut->setLayer(LK_GUIDELINES);
        centreCross(draw, draw.nearZero(centre), U);
    }
}

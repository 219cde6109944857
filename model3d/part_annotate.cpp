// The annotation of a pipe or cone part while "Annotate" is on: dark rims
// of a cone, the origin ball with its axis rod, the paper templates wrapped
// on the part, and the centre cross and guideline labels of each reference
// line. Everything goes into the part's own mesh, so it moves with the part.
#include <cmath>
#include <memory>

#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"
#include "geometry/joint_face.h"
#include "geometry/path_kinds.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "geometry/template_seam.h"
#include "geometry/template_view.h"
#include "model3d/axes_labels.h"
#include "model3d/colour_setting.h"
#include "model3d/paper_template.h"
#include "model3d/part_build.h"
#include "model3d/primitives.h"
#include "model3d/scene_model.h"

namespace {

// Adds the marks in a fixed order that later steps depend on: origin sets O_, which label needs
// for its text size, and view sets withheld_, which decides whether withheldTemplates runs at all.
// For each render line, view rebuilds the flat template lines, hands them to model3d_addtemplate,
// and for primary views maps the quadrant points onto the part to place the cross and labels. Flat
// points reach space through map, and points given by radius, axial place and angle through
// surface. The build state is only read; the tubes, ball and labels go to the joint's scene under
// the part's component.
CutPoint plus(const CutPoint& a, const CutPoint& b, float s = 1.0f)
{
    CutPoint r = a;
    r.x = a.x + s * b.x;
    r.y = a.y + s * b.y;
    r.z = a.z + s * b.z;
    return r;
}

// The result comes from vector3, so the angle of a is not carried over, whereas plus keeps it by
// starting from a copy of a.
CutPoint scaled(const CutPoint& a, float s)
{
    return vector3(a.x * s, a.y * s, a.z * s);
}

float dot(const CutPoint& a, const CutPoint& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

CutPoint unitOf(const CutPoint& v)
{
    CutPoint u = vector3(v.x, v.y, v.z);
    u.unit(u);
    return u;
}

CutPoint turned(const CutPoint& v, const CutPoint& axis, float a)
{
    CutPoint r;
    r.rotateAbout(v, axis, a);
    return r;
}

bool finite(const CutPoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

class Annotation {
public:
    // Dereferences the joint at once, so the caller must have checked it before constructing. The
    // build is held by reference and must outlive this object.
    explicit Annotation(PartBuild& b) : b_(b), scene_(b.joint->sceneModel())
    {
        guide_ = model3d_parsecolor(b.joint->setting("LineColorGuidelines"));
        axis_ = unitOf(b.axisDir);
    }
    void run();

private:
    CutPoint map(const CutPoint& flat, unsigned flags) const
    {
        CutPoint p = flat;
        b_.joint->mapTo3D(&p, &flat, b_.component, b_.outerRadius, b_.outerRadius, flags);
        return p;
    }
    CutPoint map(const CutPoint& flat) const { return map(flat, static_cast<unsigned>(b_.ownFrame)); }
    CutPoint surface(float radius, float axial, float angle) const
    {
        CutPoint p;
        b_.joint->do3DPoint(&p, b_.component, radius, axial, angle);
        return p;
    }
    // Drops a tube with a NaN or infinite end, so one failed mapping costs one piece and not the
    // mesh.
    void tube(const CutPoint& a, const CutPoint& c, float width, int colour, int sides)
    {
        if (finite(a) && finite(c))
            model3d_addtube(scene_, b_.component, a, c, width, colour, sides);
    }
    void rims();
    void origin();
    void view(int i);
    void cross(const CutPoint& M2, const CutPoint& q0, float L);
    void label(const CutPoint& P, const CutPoint& centre, const CutPoint& U, float L, int symbol, bool isHole,
               bool isPlug, bool isDirection2, bool isDirection1);
    void withheldTemplates();

    PartBuild& b_;
    SceneModel* scene_;
    int guide_ = 0;
    CutPoint axis_;
    CutPoint O_;
    bool withheld_ = false;
};

void Annotation::rims()
{
    const ShapeParams& S = *b_.shape;
    // Rim width follows the mean radius: radii of 60 and 40 give 0.5.
    const float w = (S.radius1 + S.radius2) / 200.0f;
    for (const float x : {b_.lowX, b_.highX})
        for (const float q : {b_.outerRadius, b_.innerRadius}) {
            // Each ring starts at -pi and its last step lands on +pi, which closes it. With 4
            // steps the corners lie at -pi, -pi/2, 0, pi/2 and pi.
            CutPoint P = surface(q, x, -GEOM_PI);
            for (int j = 1; j <= b_.steps; ++j) {
                const CutPoint Q =
                    surface(q, x, static_cast<float>(j) * GEOM_TWO_PI / static_cast<float>(b_.steps) - GEOM_PI);
                tube(P, Q, w, PART_END_COLOUR, TUBE_OPEN + 4);
                P = Q;
            }
        }
    // One more line joins the two ends at angle 0, its centre half a width inside the outer
    // radius.
    tube(surface(b_.outerRadius - w / 2.0f, b_.lowX, 0.0f), surface(b_.outerRadius - w / 2.0f, b_.highX, 0.0f), w,
         PART_END_COLOUR, TUBE_OPEN + 4);
}

void Annotation::origin()
{
    O_ = b_.ownFrame ? vector3(0.0f, 0.0f, 0.0f) : surface(0.0f, 0.0f, 0.0f);
    const float size = (b_.shape->radius1 + b_.shape->radius2) / 30.0f;
    model3d_addball(scene_, b_.component, O_, size, guide_, nullptr);
    tube(O_, plus(O_, axis_, 4.0f * size), size / 2.0f, guide_, 4);
}

void Annotation::cross(const CutPoint& M2, const CutPoint& q0, float L)
{
    const CutPoint U = unitOf(vector3(b_.outHigh.x - b_.outLow.x, b_.outHigh.y - b_.outLow.y,
                                      b_.outHigh.z - b_.outLow.z));
    // R is half the straight arm, L / 50 long, turned from angle 0 to the angle of M2. The arm
    // therefore spans L / 25, the same length that the arc below is given.
    const CutPoint R = turned(scaled(U, L / 50.0f), axis_, -M2.angle);
    tube(plus(M2, R), plus(M2, R, -1.0f), L / 300.0f, guide_, 4);
    // Mapped with flag 1 whatever ownFrame says, because eval takes the place along the shape's
    // own axis, which is z in that frame.
    const CutPoint own = map(q0, 1u);
    const float rr = b_.shape->eval(4, own.z);
    if (!(rr > 0.0f) || !std::isfinite(rr))
        return;
    // Arc lengths become angles by division by rr. For L = 50 and rr = 2 the arc runs from -0.5 to
    // 0.5 radians in eight pieces of 0.125, the first ending at j = -3.
    CutPoint prev = turned(M2, axis_, -0.5f * L / 25.0f / rr);
    for (int j = -3; j <= 4; ++j) {
        const CutPoint next = turned(M2, axis_, 0.125f * static_cast<float>(j) * L / 25.0f / rr);
        tube(prev, next, L / 300.0f, guide_, (j == -3 || j == 4) ? 4 : TUBE_OPEN + 4);
        prev = next;
    }
}

void Annotation::label(const CutPoint& P, const CutPoint& centre, const CutPoint& U, float L, int symbol,
                       bool isHole, bool isPlug, bool isDirection2, bool isDirection1)
{
    const CutPoint V = vector3(P.x - b_.axisLow.x, P.y - b_.axisLow.y, P.z - b_.axisLow.z);
    // The difference of two tiny opposite turns gives the direction around the axis at P. V is
    // measured from axisLow, a point on the axis, so the turns are about the axis line itself.
    const CutPoint a = turned(V, axis_, -0.001f), c = turned(V, axis_, 0.001f);
    CutPoint N0 = unitOf(vector3(a.x - c.x, a.y - c.y, a.z - c.z));
    const CutPoint Ru = turned(U, axis_, -P.angle);
    CutPoint C = cross3(Ru, N0);
    const CutPoint Gr = turned(vector3(b_.outLow.x - b_.axisLow.x, b_.outLow.y - b_.axisLow.y,
                                       b_.outLow.z - b_.axisLow.z),
                               axis_, -P.angle);
    // Gr points from the axis outwards at the angle of P, since outLow lies at angle 0. Flipping C
    // against it makes C the outward normal on every part.
    if (dot(C, Gr) < 0.0f) {
        N0 = scaled(N0, -1.0f);
        C = scaled(C, -1.0f);
    }
    CutPoint A;
    if (!isHole && !isPlug) {
        A = isDirection2 ? scaled(Ru, -1.0f) : Ru;
    } else {
        const CutPoint W = vector3(centre.x - P.x, centre.y - P.y, centre.z - P.z);
        // The double cross product removes the part of W along C and reverses the rest, so it
        // points away from the centre within the surface. With C = (0,0,1) and W = (1,0,5) it
        // gives (-1,0,0). Plugs and direction 2 turn it back towards the centre.
        const CutPoint inPlane = cross3(cross3(W, C), C);
        // A label on the centre itself (or along C) has no reading direction.
        if (!(inPlane.norm() >= 1e-9f * L * L))
            return;
        A = unitOf(inPlane);
        if (isDirection2 || isPlug)
            A = scaled(A, -1.0f);
    }
    const CutPoint up = cross3(A, C);
    // Twice the distance of the centre from the axis, so a centre 3 away from it gives a size of
    // 6.
    const float size = 2.0f * point_line_distance3(O_, plus(O_, axis_), centre);
    if (!finite(A) || !finite(up) || !std::isfinite(size))
        return;
    model3d_addguidelabel(scene_, b_.component, P, A, up, size, guide_, symbol, isHole ? 1 : 0, isPlug ? 1 : 0,
                          isDirection2 ? 1 : 0, isDirection1 ? 1 : 0);
}

void Annotation::view(int i)
{
    const CutPath& outer = b_.outerLines[static_cast<size_t>(i)];
    if (outer.count() < 3)
        return;
    PathSet* paths = b_.joint->pathStore();
    PathSet::ViewList& row0 = paths->rowViews(0, b_.component);
    PathSet::ViewList& row1 = paths->rowViews(1, b_.component);
    if (static_cast<size_t>(i) >= row0.size() || static_cast<size_t>(i) >= row1.size())
        return;
    TemplateView* v = row0[static_cast<size_t>(i)];
    TemplateView* v1 = row1[static_cast<size_t>(i)];
    if (!v || !v1)
        return;
    const bool isPlug = outer.kind == PM_PLUGCUT;
    const bool isHole = outer.kind == PM_HOLECUT;
    const bool isDirection2 = outer.direction() == 2;
    const bool isDirection1 = !isPlug && !isHole && !isDirection2;

    // The lines are built again from the views, because the builder has moved points of outerLines
    // and inserted others to suit the wall's columns.
    CutPath T1, T2;
    v->buildPath(&T1, b_.units, PS_DISP, b_.shape, b_.joint, b_.component);
    v1->buildPath(&T2, b_.units, PS_DISP, b_.shape, b_.joint, b_.component);
    const float L = seam_length(b_.shape, T1);
    if (v->flags & VIEW_NOT_DRAWN)
        withheld_ = true;
    else
        model3d_addtemplate(b_.joint, b_.component, i, b_.shape, b_.outerRadius, b_.units,
                            static_cast<unsigned>(b_.ownFrame), L, &T1, &T2, 0);
    if (!(v->flags & VIEW_PRIMARY))
        return;

    v->prepare(b_.units, b_.shape);
    CutPoint q[QUADRANT_POINTS];
    bool has[QUADRANT_POINTS];
    for (int n = 0; n < QUADRANT_POINTS; ++n) {
        paths->flatQuadrant(&q[n], v->component, v->end, n, nullptr);
        v->apply(&q[n]);
        // A param of -9998 or lower marks a quadrant point as absent. The test follows apply, so
        // it reads the param that apply leaves.
        has[n] = q[n].param > -9998.0f;
    }
    const CutPoint M0 = map(q[3]);
    const CutPoint M1 = map(q[1]);
    const CutPoint U = unitOf(vector3(b_.outHigh.x - b_.outLow.x, b_.outHigh.y - b_.outLow.y,
                                      b_.outHigh.z - b_.outLow.z));
    CutPoint centre = M1;
    if (isHole || isPlug) {
        if (has[0]) {
            // Works on a copy, as seam_onto_template changes the point it is given.
            CutPoint q0 = q[0];
            seam_onto_template(*b_.shape, &q0);
            centre = map(q0);
            cross(centre, q0, L);
        } else {
            CutPoint mean = vector3(0.0f, 0.0f, 0.0f);
            // Points are unwrapped before averaging so that a cut across the seam keeps its
            // middle. On a circumference of 100, y values of 49 and -49 would average 0, on the
            // far side; taken as 49 and 51 they give 50, which is then brought back onto the
            // template.
            seam_unwrap(*b_.shape, outer, outer.wrapAt(-1)->angle, [&mean](const CutPoint& w) {
                mean.x += w.x;
                mean.y += w.y;
            });
            mean.x /= static_cast<float>(outer.count());
            mean.y /= static_cast<float>(outer.count());
            seam_onto_template(*b_.shape, &mean);
            centre = map(mean);
        }
    }
    if (has[3])
        label(M0, centre, U, L, 1, isHole, isPlug, isDirection2, isDirection1);
    if (has[1])
        label(M1, centre, U, L, 2, isHole, isPlug, isDirection2, isDirection1);
}

void Annotation::withheldTemplates()
{
    PathSet* paths = b_.joint->pathStore();
    const PathSet::ViewList& views = paths->viewGroup(b_.component);
    // Here n counts within the view group, not the render rows. That is harmless to
    // model3d_addtemplate because one line is always null, and it uses the index only to compare
    // two lines.
    for (size_t n = 0; n < views.size(); ++n) {
        TemplateView* v = views[n];
        if (!v || !(v->flags & VIEW_NO_MEAN_LENGTH))
            continue;
        CutPath T;
        v->buildPath(&T, b_.units, PS_DISP, b_.shape, b_.joint, b_.component);
        if (T.count() < 3)
            continue;
        const float L = seam_length(b_.shape, T);
        if (!(L > 0.0f))
            continue;
        // The external line gets a length 6 percent above the measured one, which widens its tubes
        // and stretches its dash pattern alike: L = 100 gives a width of 0.212 instead of 0.2.
        if (v->lineRole == 0)
            model3d_addtemplate(b_.joint, b_.component, static_cast<int>(n), b_.shape, b_.outerRadius, b_.units,
                                static_cast<unsigned>(b_.ownFrame), L * 1.06f, &T, nullptr, 0);
        else
            model3d_addtemplate(b_.joint, b_.component, static_cast<int>(n), b_.shape, b_.outerRadius, b_.units,
                                static_cast<unsigned>(b_.ownFrame), L, nullptr, &T, 0);
    }
}

void Annotation::run()
{
    if (b_.shape->getType() == SHAPE_CONE)
        rims();
    origin();
    // The loop stops at count, leaving out the two square-end entries that follow the render
    // lines.
    if (b_.joint->pathStore() && b_.outerLines)
        for (int i = 0; i < b_.count; ++i)
            view(i);
    if (withheld_)
        withheldTemplates();
}

}  // namespace

void model3d_partannotate(PartBuild& b)
{
    // All four conditions are tested before construction, since the constructor and run use joint
    // and shape unchecked.
    if (b.annotate == 0 || !b.joint || !b.shape || !b.joint->sceneModel())
        return;
    Annotation annotation(b);
    annotation.run();
}

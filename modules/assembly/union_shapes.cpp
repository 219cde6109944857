// The union's surface: a copy of the base component in the union's units,
// the shape test of the components that may be laid onto it, and the point
// entry points, which hand every point to the base component's surface.
#include "modules/assembly/union.h"

#include <cmath>

#include "app/joint/joint_window.h"
#include "app/params/param.h"
#include "geometry/cut_point.h"
#include "geometry/shape_params.h"
#include "geometry/units.h"

namespace {

// x fits y: relative to the base's value x (a radius of 0 still divides by 0.01).
bool fits(double x, double y, double s)
{
    // s brings y to the units of x, and the difference may be about a thousandth of x. For x =
    // 100, a scaled y of 100.05 gives 0.0005 and fits, while 100.2 gives 0.002 and does not.
    return std::fabs(s * y - x) / (x + 0.01) < 0.001;
}

// The joint and shape are borrowed from the base and must not be deleted here. Multiplying by k
// enters the base's units and dividing by k leaves them.
struct Base {
    JointWindow* joint = nullptr;
    ShapeParams* shape = nullptr;
    int component = -1;
    float k = 1.0f;  // union lengths to base lengths
};

// The base component as the point entry points use it; no shape when any
// part of it is missing.
Base pointBase(JointWindow* joint)
{
    Base b;
    b.joint = union_base(joint, &b.component);
    if (!b.joint || b.component < 0)
        return b;
    b.shape = b.joint->shape(b.component);
    // With the union in inches and the base in millimetres k is 25.4, so a length of 2 is handed
    // on as 50.8.
    b.k = units_factor(joint->getS("Units"), b.joint->getS("Units"));
    return b;
}

// Converts only the coordinates and the radius; other fields of the point stay as the base surface
// left them.
void scaleBack(CutPoint* p, float k)
{
    p->x /= k;
    p->y /= k;
    p->z /= k;
    p->radius /= k;
}

}  // namespace

void union_setbasejoint(JointWindow* joint, JointWindow* base, int c)
{
    if (!joint || !base || c < 0)
        return;
    ShapeParams* source = base->shape(c);
    const int type = base->componentType(c);
    for (int slot = 0; slot < 2; ++slot) {
        if (static_cast<size_t>(slot) < joint->shapes.size()) {
            delete joint->shapes[static_cast<size_t>(slot)];
            // Cleared at once, so that the joint holds no freed shape while the new ones are
            // created and set.
            joint->shapes[static_cast<size_t>(slot)] = nullptr;
        }
    }
    // Base to union, the opposite direction to Base::k above.
    const float k = units_factor(base->getS("Units"), joint->getS("Units"));
    for (int slot = 0; slot < 2; ++slot) {
        // Each slot gets a shape of its own, because the slots are deleted one by one and a shared
        // shape would be freed twice.
        ShapeParams* s = create_shapeparams(type, joint, 0);
        if (s && source) {
            s->scaleFrom(source, k);
            // Set after the scaling, so the copy belongs to the union's component 0 whatever
            // scaleFrom brought over from the base.
            s->joint = joint;
            s->component = 0;
        }
        joint->setShape(slot, s);
    }
    if (!source)
        return;
    joint->paramF("MainOD", 2.0f * k * source->radius1, PARAM_SET_QUIET);
    joint->paramF("MainOD2", 2.0f * k * source->radius2, PARAM_SET_QUIET);
    // For a plate MainID carries the thickness, otherwise the inside diameter. A base pipe of
    // radius 50.8 mm and thickness 5.08 mm in a union in inches gives MainOD 4 and MainID 4 - 0.4
    // = 3.6.
    const float inside = source->getType() == SHAPE_PLATE ? k * source->thickness
                                                          : 2.0f * k * source->radius1 - 2.0f * (k * source->thickness);
    joint->paramF("MainID", inside, PARAM_SET_QUIET);
}

void union_fillshape(JointWindow* joint, int component, ShapeParams* shape)
{
    if (!shape)
        return;
    // Type 0 stands as the answer when there is no base shape to copy; the joint and component are
    // filled in either way.
    shape->setType(0);
    int c = -1;
    JointWindow* base = union_base(joint, &c);
    if (base && c >= 0) {
        if (const ShapeParams* source = base->shape(c))
            shape->scaleFrom(source, units_factor(base->getS("Units"), joint->getS("Units")));
    }
    shape->joint = joint;
    shape->component = component;
}

// The result is 1 for a fit the same way round, 2 for a cone that fits end for end, and 0 for
// none. s brings b's lengths to a's units, in which t is an absolute tolerance.
int union_matchshapes(const ShapeParams* a, const ShapeParams* b, float s, float t)
{
    if (!a || !b)
        return 0;
    const int ta = a->getType(), tb = b->getType();
    if (ta == SHAPE_CONE && tb == SHAPE_CONE) {
        if (fits(a->radius2, b->radius2, s) && fits(a->radius1, b->radius1, s) && fits(a->thickness, b->thickness, s) &&
            fits(a->length, b->length, s))
            return 1;
        // Radii 5 and 3 against 3 and 5 fail the first test and pass this one, so the cone is laid
        // on reversed. Equal ends pass the first test and give 1.
        if (fits(a->radius1, b->radius2, s) && fits(a->radius2, b->radius1, s) && fits(a->thickness, b->thickness, s) &&
            fits(a->length, b->length, s))
            return 2;
        return 0;
    }
    // A cone whose ends differ by less than t is treated as a pipe. Length is left out here and
    // between pipes; only two cones must agree in it.
    if (ta == SHAPE_CONE && tb == SHAPE_PIPE)
        return std::fabs(a->radius1 - a->radius2) < t && fits(a->radius1, b->radius1, s) &&
                       fits(a->thickness, b->thickness, s)
                   ? 1
                   : 0;
    if (ta == SHAPE_PIPE && tb == SHAPE_CONE)
        return s * std::fabs(b->radius1 - b->radius2) < t && fits(a->radius1, b->radius1, s) &&
                       fits(a->thickness, b->thickness, s)
                   ? 1
                   : 0;
    if (ta == SHAPE_PIPE && tb == SHAPE_PIPE)
        return fits(a->radius1, b->radius1, s) && fits(a->thickness, b->thickness, s) ? 1 : 0;
    if (ta != tb)
        return 0;
    // For the remaining shapes radius1 is held to the absolute tolerance t, since a relative test
    // would leave almost no room at a radius of 0.
    return std::fabs(a->radius1 - s * b->radius1) < t && fits(a->thickness, b->thickness, s) ? 1 : 0;
}

int union_dopoint(JointWindow*, CutPoint*, float, float, float, int, int, unsigned)
{
    return 0;
}

int union_mappoint(JointWindow* joint, const CutPoint* p3d, CutPoint* flat, int)
{
    const Base b = pointBase(joint);
    if (!b.shape || !p3d || !flat)
        return 0;
    // Scaled in a copy, as the caller's point must stay in the union's units. The return value is
    // 0 whether or not flat was filled.
    CutPoint copy = *p3d;
    copy.x *= b.k;
    copy.y *= b.k;
    copy.z *= b.k;
    copy.radius *= b.k;
    b.shape->toFlat(&copy, flat);
    scaleBack(flat, b.k);
    return 0;
}

int union_do3dpoint(JointWindow* joint, CutPoint* out, int, float radius, float axial, float angle)
{
    const Base b = pointBase(joint);
    if (!b.shape || !out)
        return 0;
    // On a plate the angle argument is a distance and needs scaling like the others: with k =
    // 25.4, 2 becomes 50.8. On other shapes it stays an angle.
    if (b.joint->componentType(b.component) == SHAPE_PLATE)
        angle *= b.k;
    b.shape->makePoint(out, b.k * radius, b.k * axial, angle);
    scaleBack(out, b.k);
    return 0;
}

int union_mapto3d(JointWindow* joint, CutPoint* p3d, const CutPoint* flat, int, float, float radius, unsigned)
{
    const Base b = pointBase(joint);
    if (!b.shape || !p3d || !flat)
        return 0;
    CutPoint copy = *flat;
    copy.x *= b.k;
    copy.y *= b.k;
    copy.z *= b.k;
    copy.radius *= b.k;
    // The radius is passed apart from the point, so it needs its own scaling; the result then goes
    // back to the union's units.
    b.shape->toSpace(p3d, &copy, b.k * radius);
    scaleBack(p3d, b.k);
    return 0;
}

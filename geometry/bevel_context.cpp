/*
 * Holds the point arithmetic and the shared state for building a bevel. BevelContext::setUp must
 * succeed first: it finds the component's shape W and its partner O, builds the inner surface X,
 * and prepares the lines, tolerances and directions. The queries then read those shapes without
 * checking them, while doPoint and lift pass their work on to the joint.
 */
#include "geometry/bevel_context.h"

#include <cmath>

#include "geometry/bevel_builder.h"
#include "geometry/geom_helpers.h"
#include "geometry/joint_face.h"
#include "geometry/shape_params.h"

bool bevel_missing(const CutPoint& p) { return p.param == CUTPOINT_NONE; }

// Starts from a copy, so the fields other than x, y and z remain those of a; bevel_lerp does the
// same.
CutPoint bevel_sub(const CutPoint& a, const CutPoint& b)
{
    CutPoint d = a;
    d.x = a.x - b.x;
    d.y = a.y - b.y;
    d.z = a.z - b.z;
    return d;
}

float bevel_dot(const CutPoint& a, const CutPoint& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

float bevel_len(const CutPoint& a) { return std::sqrt(bevel_dot(a, a)); }

CutPoint bevel_lerp(const CutPoint& a, const CutPoint& b, float f)
{
    CutPoint c = a;
    c.x = a.x + f * (b.x - a.x);
    c.y = a.y + f * (b.y - a.y);
    c.z = a.z + f * (b.z - a.z);
    return c;
}

void cutpoint_setpolar(const ShapeParams* shape, CutPoint* point)
{
    if (shape->radius1 != 0.0f) {
        float r = 0.0f;
        point->angle = angle_near(&r, point->x, point->y, 0.0f);
        // Expresses the distance from the surface at this z relative to radius1: with radius1 100,
        // a surface at 90 and r 88, the radius is 98.
        point->radius = shape->radius1 - (shape->eval(4, point->z) - r);
    } else {
        point->angle = point->x;
        point->radius = 0.0f;
    }
}

// A null joint leaves W and O null, so it ends in the same false as a missing shape.
bool BevelContext::setUp(JointFace* j, int component, int whichEnd, const CutPath* outer3D)
{
    joint = j;
    index = component;
    partner = component == 0 ? 1 : 0;
    end = whichEnd;
    W = joint ? joint->shape(index) : nullptr;
    O = joint ? joint->shape(partner) : nullptr;
    if (!W || !O)
        return false;
    X.reset(create_shapeparams(W->getType(), joint, index));
    if (!X)
        return false;
    // With a wall thickness, X is offset from W using the inner radius, 92 for radius 100 and
    // thickness 8; without one it is taken from W at scale 1.
    if (W->thickness != 0.0f)
        W->offsetCopy(W->radius1 - W->thickness, X.get());
    else
        X->scaleFrom(W, 1.0f);
    for (CutPath* line : {&outside, &inside, &extraOutside, &extraInside}) {
        line->joint = outer3D->joint;
        line->component = index;
        line->kind = PM_NONE;
        line->circumference = outer3D->circumference;
        line->reversed = outer3D->reversed;
    }
    // Has to follow the loop, which gives all four lines the direction of outer3D.
    extraOutside.reversed = 1;
    extraInside.reversed = 1;
    // Tolerances grow with the component: radii of 60 and 60 give 0.02, and 0.2 for tol10.
    tol = (W->radius1 + W->radius2) / 6000.0f;
    tol10 = tol * 10.0f;
    // Two points that differ only by 0.01 in the partner's radius; their normalised difference
    // gives the direction dir.
    const CutPoint P0 = doPoint(W->radius1, O->radius1, 0.0f, index, 0, BEVEL_POINT);
    const CutPoint P1 = doPoint(W->radius1, O->radius1 + 0.01f, 0.0f, index, 0, BEVEL_POINT);
    dir.unit(bevel_sub(P0, P1));  // keeps P0's other fields
    nrm = CutPoint();
    // A quarter turn of dir in the y-z plane, hence perpendicular to it. radial measures plates
    // against the plane with this normal through the origin.
    nrm.y = dir.z;
    nrm.z = -dir.y;
    return true;
}

bool BevelContext::isPlate() const { return W->radius1 == 0.0f; }

float BevelContext::radial(const CutPoint& p) const
{
    if (!isPlate())
        return std::sqrt(p.x * p.x + p.y * p.y);
    return plane_distance(nrm, CutPoint(), p);
}

float BevelContext::outerAt(float z) const { return W->eval(4, z); }

float BevelContext::innerAt(float z) const { return X->eval(4, z); }

CutPoint BevelContext::doPoint(float r1, float r2, float t, int component, int whichEnd,
                               unsigned flags) const
{
    CutPoint p;
    if (joint)
        joint->doPoint(&p, r1, r2, t, component, whichEnd, flags);
    return p;
}

// Finds the partner line's flat point at angle t and lets the joint map it to 3D on the partner's
// side. Without a line, a default flat point is mapped instead.
CutPoint BevelContext::lift(const CutPath* partnerLine, float t, float radius, unsigned flags) const
{
    CutPoint flat, p;
    if (partnerLine)
        partnerLine->pointAtAngle(&flat, t);
    if (joint)
        joint->mapTo3D(&p, &flat, partner, O->radius1, radius, flags);
    return p;
}

// The segment's points and lines. In the segment's own frame the pipe axis is
// z, end 0 lies at z = 0 and end 1 at z = L. The turn's cuts are the planes
// z = y tan(alpha / 2) and z = L - y tan(alpha / 2). The helix's segments
// follow a polygon wound round the vertical y axis, its corners
// Pk = (Rc cos psi_k, h / 2 + (k - 1) h, -Rc sin psi_k) with
// psi_k = alpha / 2 + (k - 1) alpha; each cut is the plane at a corner in
// which the two segments meeting there are mirror images, and the cut at P0
// is the cut at P1 carried back by the screw motion of one step.
#include "modules/pipe/segturn.h"

#include <algorithm>
#include <cmath>

#include "app/joint/joint_window.h"
#include "geometry/cut_point.h"
#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "modules/kit/module_kit.h"

namespace {

CutPoint minus(const CutPoint& a, const CutPoint& b)
{
    return vector3(a.x - b.x, a.y - b.y, a.z - b.z);
}

struct HelixCut {
    float radius = 0.0f;  // R, never 0
    float length = 0.0f;  // L
    float h = 0.0f;
    float alpha = 0.0f;
    float beta = 0.0f;
    CutPoint normal;  // of the miter plane at P1, in the segment's turned frame
};

HelixCut helixCut(JointWindow* joint)
{
    const SegturnParams& p = segturn_params(joint);
    HelixCut cut;
    cut.length = segturn_seglength(joint);
    cut.radius = p.radius == 0.0f ? 0.000001f : p.radius;
    const float n = static_cast<float>(p.segments);
    cut.h = p.rise / n;
    cut.alpha = p.angleDegrees / n / 180.0f * GEOM_PI;
    const float rc = cut.radius / std::cos(cut.alpha / 2.0f);
    const float c = 2.0f * std::sqrt(std::max(0.0f, rc * rc - cut.radius * cut.radius));
    cut.beta = c != 0.0f ? std::atan(cut.h / c) : 0.0f;
    auto corner = [&](int k) {
        const float psi = cut.alpha / 2.0f + static_cast<float>(k - 1) * cut.alpha;
        return vector3(rc * std::cos(psi), cut.h / 2.0f + static_cast<float>(k - 1) * cut.h, -rc * std::sin(psi));
    };
    const CutPoint P0 = corner(0), P1 = corner(1), P2 = corner(2);
    const CutPoint back = minus(P0, P1), on = minus(P2, P1);
    const CutPoint M = cross3(on, back);
    CutPoint S;
    S.unit(vector3(back.x + on.x, back.y + on.y, back.z + on.z));
    CutPoint n3;
    n3.unit(cross3(M, S));
    cut.normal = vector3(n3.x, n3.y * std::cos(cut.beta) + n3.z * std::sin(cut.beta),
                         -n3.y * std::sin(cut.beta) + n3.z * std::cos(cut.beta));
    // A turn too small to tell in single precision leaves the three corners
    // in one line and no miter plane: the segments run straight on, cut square.
    if (!std::isfinite(cut.normal.x) || !std::isfinite(cut.normal.y) || !std::isfinite(cut.normal.z))
        cut.normal = vector3(0.0f, 0.0f, 1.0f);
    return cut;
}

// Where the surface line at sweep angle a meets the miter plane at P1, in the
// segment's turned frame (P1 at z = -L / 2, P0 at z = +L / 2, axis at x = R).
CutPoint helixHit(const HelixCut& cut, float r1, float a)
{
    const float x = cut.radius + r1 * std::sin(a), y = r1 * std::cos(a);
    CutPoint X;
    line_plane_intersect(&X, vector3(x, y, 1.0f), vector3(x, y, 0.0f), vector3(cut.radius, 0.0f, -cut.length / 2.0f),
                         cut.normal);
    return X;
}

void helixPoint(JointWindow* joint, CutPoint* out, float r1, float a, int end)
{
    const HelixCut cut = helixCut(joint);
    CutPoint X = helixHit(cut, r1, (end & 1) ? -a : a);
    if (end & 1) {
        // The screw motion that takes P1 to P0.
        X.rotateX(X, cut.beta);
        X.rotateY(X, -cut.alpha);
        X.y -= cut.h;
        X.rotateX(X, -cut.beta);
    }
    out->x = X.x - cut.radius;
    out->y = X.y;
    out->z = X.z + cut.length / 2.0f;
    out->param = a;
    out->radius = r1;
    out->angle = a;
    out->tag = 0;
    if (end & 1) {
        out->angle = 0.0f;
        CutPoint flat;
        joint->mapPoint(out, &flat, SEGTURN_SEGMENT);
        out->angle = flat.angle;
    }
}

void turnPoint(JointWindow* joint, CutPoint* out, float r1, float a, int end)
{
    const SegturnParams& p = segturn_params(joint);
    const float phi = GEOM_PI - p.angleDegrees / 180.0f * GEOM_PI / static_cast<float>(p.segments);
    const bool odd = (end & 1) != 0;
    const float angle = odd ? -a : a;
    out->x = r1 * std::sin(angle);
    out->y = r1 * std::cos(angle);
    // A straight run (no turn at the joint) is cut square.
    const float k = phi == GEOM_PI ? 0.0f : out->y / std::tan(phi / 2.0f);
    out->z = odd ? segturn_seglength(joint) - k : k;
    out->param = a;
    out->radius = r1;
    out->angle = angle;
}

}  // namespace

int segturn_dopoint(JointWindow* joint, CutPoint* out, float radius1, float, float angle, int, int end, unsigned)
{
    if (segturn_params(joint).helix)
        helixPoint(joint, out, radius1, angle, end);
    else
        turnPoint(joint, out, radius1, angle, end);
    return 0;
}

int segturn_mappoint(JointWindow* joint, const CutPoint* p3d, CutPoint* flat, int component)
{
    CutPoint own = *p3d;
    own.tag = 0;
    if (ShapeParams* shape = joint->shape(component))
        shape->toFlat(&own, flat);
    return 0;
}

int segturn_do3dpoint(JointWindow*, CutPoint* out, int, float radius, float axial, float angle)
{
    out->x = radius * std::sin(angle);
    out->y = radius * std::cos(angle);
    out->z = axial;
    out->param = angle;
    out->radius = radius;
    out->angle = angle;
    return 0;
}

int segturn_mapto3d(JointWindow*, CutPoint* p3d, const CutPoint* flat, int, float flatRadius, float radius,
                    unsigned)
{
    const float g = flat->y / flatRadius;
    p3d->x = radius * std::sin(g);
    p3d->y = radius * std::cos(g);
    p3d->z = flat->x;
    p3d->radius = radius;
    p3d->angle = g;
    return 0;
}

int segturn_genpath(JointWindow* joint, int what, int component, int set, int count)
{
    return kit_genpath(joint, what, component, set, count, segturn_genpath3d, segturn_genpath2d);
}

int segturn_genpath3d(JointWindow* joint, int component, int set, int count)
{
    const SegturnShape s = segturn_shape(segturn_params(joint));  // a copy: the sweep reads the record again
    CutRadii radii;
    radii.outside = s.ro;
    radii.inside = s.ri;
    // Every cut mates the pipe with the same pipe.
    radii.mateOutside = radii.outside;
    radii.mateInside = radii.inside;
    for (int end = 0; end < 2; ++end) {
        ConstructionEntry entry = CONSTRUCTION_EMPTY;
        segturn_construction(joint, &entry, component, end);
        construction_genpath3d(joint, entry, set, component, end, radii, count, 0);
        joint->paths.computeQuadrants(radii.outside, radii.outside, component, end, 0.0f, 0);
    }
    return 0;
}

int segturn_genpath2d(JointWindow* joint, int component, int set)
{
    const float flatRadius = segturn_params(joint).od / 2.0f;
    for (int end = 0; end < 2; ++end) {
        ConstructionEntry entry = CONSTRUCTION_EMPTY;
        segturn_construction(joint, &entry, component, end);
        // The second cut's lines are turned round to run the way of the first's.
        construction_genpath2d(joint, entry, set, component, end, flatRadius, 0, construction_outline, end == 1);
    }
    return 0;
}

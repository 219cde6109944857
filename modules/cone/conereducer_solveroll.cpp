// The cone's roll: secant steps on rho until the cone's seam meets the first
// joint plane at the seam angle -phi; and the same search for the sweep angle
// on another joint's cone against the layout path's plane. Turning the cone by -rho before its
// tilt means the point at sweep angle s and roll c is the one at sweep 0
// and roll c + s, so the probes sweep instead of storing trial rolls.
#include "modules/cone/conereducer.h"

#include <cmath>

#include "app/joint/joint_window.h"
#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"
#include "geometry/shape_params.h"

namespace {

constexpr int MAX_ITERATIONS = 100;
constexpr int MAX_ITERATIONS_ON_OTHER = 10;
constexpr float TOLERANCE = 0.0001f;

float wrapBelow(float x)
{
    if (x > GEOM_PI)
        x -= GEOM_TWO_PI;
    if (-GEOM_PI > x)
        x += GEOM_TWO_PI;
    return x;
}

float near(float x, float y)
{
    if (x - y > GEOM_PI)
        x -= GEOM_TWO_PI;
    if (-GEOM_PI > x - y)
        x += GEOM_TWO_PI;
    return x;
}

float seamAt(JointWindow* joint, float r1, float r2, float sweep)
{
    CutPoint A;
    joint->doPoint(&A, r1, r2, sweep, 1, 0, 0);
    return conereducer_seam_angle(A.x, A.y);
}

}  // namespace

void conereducer_solveroll(JointWindow* joint)
{
    const ShapeParams* s0 = joint->shape(0);
    const ShapeParams* s1 = joint->shape(1);
    const float r1 = s0 ? s0->radius1 : 0.0f;
    const float r2 = s1 ? s1->radius1 : 0.0f;
    const ConereducerParams p = conereducer_params(joint);
    const float phi = conereducer_offset_angle(p.set, p.roll);
    const float target = -phi;
    float c = -phi;
    float h = 0.01f;
    float delta = 1000.0f;
    for (int left = MAX_ITERATIONS; left > 0 && std::fabs(delta) > TOLERANCE; --left) {
        c = wrapBelow(c);
        joint->paramF("rotJN_SECangR", c, 1);
        float a0 = seamAt(joint, r1, r2, 0.0f);
        const float a1 = near(seamAt(joint, r1, r2, h), a0);
        const float slope = (a1 - a0) / h;
        if (phi + a0 > GEOM_PI)
            a0 -= GEOM_TWO_PI;
        if (-GEOM_PI > phi + a0)
            a0 += GEOM_TWO_PI;
        delta = wrapBelow((phi + a0) / slope);
        const float a2 = near(seamAt(joint, r1, r2, -delta), a0);
        if (std::fabs(a2 - a0) > 1e-6f) {
            const float step = (-delta) * (target - a0) / (a2 - a0);
            if (!std::isnan(step)) {
                c += step;
                h *= 0.5f;
            }
        } else {
            c -= delta;
        }
    }
    joint->paramF("rotJN_SECangR", c, 1);
}

namespace {

// Seam angle of the point where other's cone generator at sweep g meets the
// plane through q with normal n.
float seamOnPlane(JointWindow* other, const ShapeParams& cone, const CutPoint& q, const CutPoint& n, float g)
{
    CutPoint P1, P2, X;
    other->do3DPoint(&P1, 1, cone.radius1, -cone.axialOffset, g);
    other->do3DPoint(&P2, 1, cone.radius1, cone.length - cone.axialOffset, g);
    line_plane_intersect(&X, P1, P2, q, n);
    return conereducer_seam_angle(X.x, X.y);
}

}  // namespace

void conereducer_solveroll2(JointWindow* joint, JointWindow* other, const ShapeParams* cone)
{
    const CutPath& layout = joint->workPaths[1][0];
    if (!other || !cone || layout.count() < 2)
        return;
    const CutPoint q = *layout.at(0), n = *layout.at(1);
    const ConereducerParams p = conereducer_params(joint);
    const float phi = conereducer_offset_angle(p.set, p.roll);
    const float target = -phi;
    float alpha = -phi;
    for (int done = 0;;) {
        const float g = wrapBelow(alpha);
        float a0 = seamOnPlane(other, *cone, q, n, g);
        const float a1 = near(seamOnPlane(other, *cone, q, n, g + 0.01f), a0);
        const float slope = (a1 - a0) * 100.0f;
        if (phi + a0 > GEOM_PI)
            a0 -= GEOM_TWO_PI;
        if (-GEOM_PI > phi + a0)
            a0 += GEOM_TWO_PI;
        const float delta = wrapBelow((phi + a0) / slope);
        alpha = g - delta;
        const float a2 = near(seamOnPlane(other, *cone, q, n, alpha), a0);
        if (std::fabs(a2 - a0) > 1e-6f) {
            const float step = (-delta) * (target - a0) / (a2 - a0);
            alpha = std::isnan(step) ? g : g + step;
        }
        ++done;
        if (std::isnan(alpha) || done > MAX_ITERATIONS_ON_OTHER - 1 || !(std::fabs(delta) > TOLERANCE))
            break;
    }
    joint->paramF("rotJN_SECangR", alpha, 1);
}

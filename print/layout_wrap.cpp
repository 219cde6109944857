// The wrap transform: a template point on the part's own surface moved to
// the surface of the template material wrapped around it.
#include "print/print_layout.h"

#include "geometry/geom_constants.h"
#include "geometry/shape_params.h"

#include <cmath>

namespace {

// Polar angle of (b, a) (a = r sin t, b = r cos t) within half a turn of ref.
double angleNear(double a, double b, double ref)
{
    double t = std::atan2(a, b);
    if (t - ref > GEOM_PI_D)
        t -= 2 * GEOM_PI_D;
    if (t - ref < -GEOM_PI_D)
        t += 2 * GEOM_PI_D;
    return t;
}

}  // namespace

void PrintLayout::wrapXY(float* arc, float* axial) const
{
    if (partKind == SHAPE_PIPE) {
        *arc *= wrapFactor;
        return;
    }
    if (partKind != SHAPE_CONE)
        return;
    const ShapeParams* S = partParams();
    if (!S)
        return;
    const ShapeParams& O = offsetCone;
    if (S->radius1 == O.radius1)
        return;
    if (S->halfAngle == 0) {
        *arc *= wrapFactor;
        return;
    }
    const double d = S->eval(11, 0.0f);
    const double e = O.eval(11, 0.0f);
    const double k = (static_cast<double>(O.radius1) - S->radius1) / std::sin(static_cast<double>(S->halfAngle));
    const double u = *arc;
    const double v = *axial;
    if (S->apexHeight < 0) {
        const double bx = -v - d;
        const double phi = angleNear(u, bx, u > 0 ? GEOM_PI_D : -GEOM_PI_D);
        const double rho = std::hypot(bx, u) - k;
        const double phi2 = phi * wrapFactor;
        *axial = static_cast<float>(-std::cos(phi2) * rho - e);
        *arc = static_cast<float>(std::sin(phi2) * rho);
    } else {
        const double bx = v + d;
        const double phi = angleNear(-u, bx, u < 0 ? GEOM_PI_D : -GEOM_PI_D);
        const double rho = std::hypot(bx, u) + k;
        const double phi2 = phi * wrapFactor;
        *axial = static_cast<float>(std::cos(phi2) * rho - e);
        *arc = static_cast<float>(-std::sin(phi2) * rho);
    }
}

void PrintLayout::wrapPoint(CutPoint* pt, float* arc) const
{
    wrapXY(arc, &pt->x);
}

void PrintLayout::wrapPoint(PrintLayout* layout, CutPoint* pt, float* arc)
{
    if (layout)
        layout->wrapPoint(pt, arc);
}

bool PrintLayout::wrapsNearZero() const
{
    return (flags & PLF_WRAP_NEAR_ZERO) != 0;
}

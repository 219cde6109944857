/*
 * Turns points of a truncated cone, or of a cylinder when the radii nearly agree, into coordinates
 * on the flat unrolled template and back. normalize must run after a change of radii or length,
 * because the other methods read the apex values and signs it derives. Flat x is stored relative
 * to the circle at axial 0, so methods that move a flat point go to apex-relative x with eval code
 * 11, work in polar form, and return with code 12. A positive apexHeight means the cone widens
 * from end 1 to end 2, a negative one that it narrows.
 */
#include "geometry/cone_params.h"

#include <cmath>

#include "geometry/cylinder_wrap.h"
#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"
#include "geometry/template_seam.h"
#include "geometry/turn_wrap.h"

ConeParams::ConeParams(JointFace* joint_, int component_) : ShapeParams(joint_, component_)
{
    shapeType = SHAPE_CONE;
    ConeParams::normalize();
}

void ConeParams::normalize()
{
    // Radii within 0.2 % of each other make a cylinder.
    if (std::fabs(radius1 - radius2) / radiusMax < 0.002f)
        radius2 = radiusMin = radiusMax = radius1;
    // Exact equality is enough here because the step above copied radius1 into radius2; isCylinder
    // relies on the same equality later.
    if (radius2 == radius1) {
        apexHeight = halfAngle = slope = sectorHalfAngle = 0.0f;
        return;
    }
    // With radii 50 and 100 over length 100, apexHeight is 200 and the apex lies 100 before end 1;
    // with the radii swapped it is -200 and the apex lies 200 beyond end 1. halfAngle takes over
    // this sign, while sectorHalfAngle stays positive. radiusMax is only read here, so it must
    // already hold the larger radius.
    if (radius1 < radius2)
        apexHeight = length / (1.0f - radius1 / radius2);
    else
        apexHeight = -length / (1.0f - radius2 / radius1);
    halfAngle = std::atan(radiusMax / apexHeight);
    slope = (radius2 - radius1) / length;
    sectorHalfAngle = radiusMax * GEOM_PI / std::sqrt(radiusMax * radiusMax + apexHeight * apexHeight);
}

float ConeParams::apexSlantAtOrigin() const
{
    const float r = eval(4, 0.0f);
    const float h = eval(0, 0.0f);
    return std::sqrt(r * r + h * h);
}

// Codes 0 and 1 are inverses: axial coordinate to signed axial distance from the apex, and back.
// Codes 11 and 12 are the same kind of pair for flat x. An unknown code gives 0.
float ConeParams::eval(int code, float x) const
{
    switch (code) {
    case 0:
        return apexHeight > 0.0f ? apexHeight + (x + axialOffset - length)
                                 : apexHeight + (x + axialOffset);
    case 1:
        return apexHeight > 0.0f ? length + (x - axialOffset) - apexHeight
                                 : x - axialOffset - apexHeight;
    case 2:
        return x + axialOffset;
    case 3:
        return x + axialOffset - length;
    case 4: {
        const float z = x + axialOffset;
        // Past the apex the straight radius formula would turn negative, so the radius is held at
        // 0 there.
        const bool beyondApex = (apexHeight > 0.0f && z < length - apexHeight) ||
                                (apexHeight < 0.0f && z > -apexHeight);
        return beyondApex ? 0.0f : z * slope + radius1;
    }
    case 5:
        return radius1;
    case 6:
        return radius2;
    case 7:
        return radiusMax;
    case 8:
        return radiusMin;
    case 9:
        return -axialOffset;
    case 10:
        return length - axialOffset;
    case 11:
    case 12: {
        // For radii 50 and 100 over length 100 with axialOffset 0, L0 is 111.8 and code 11 turns
        // flat x 0 into 111.8. With the radii swapped, L0 is 223.6 and the result is -223.6, so a
        // narrowing cone has its apex-relative x on the negative side.
        const float L0 = apexSlantAtOrigin();
        const bool apexSide = apexHeight != 0.0f && eval(0, 0.0f) < 0.0f;
        const bool add = (code == 11) != apexSide;
        return add ? x + L0 : x - L0;
    }
    case 15:
    case 16: {
        // Here x is an angle. On a cone an end circle unrolls into an arc, so the flat x of an end
        // depends on the angle and is found by unrolling a point of it.
        CutPoint rim, flat;
        makePoint(&rim, radius1, code == 15 ? -axialOffset : length - axialOffset, x);
        toFlat(&rim, &flat);
        return flat.x;
    }
    default:
        return 0.0f;
    }
}

void ConeParams::offsetCopy(float radius, ShapeParams* out) const
{
    const float d = radius1 - radius;
    // Along the surface normal, so the axial origin moves too.
    offsetFieldsTo(out, radius, std::cos(halfAngle) * d,
                   radius != 0.0f ? axialOffset - std::sin(halfAngle) * d : axialOffset);
    // The apex values follow from the radii, so they have to be derived again for the copy.
    out->normalize();
}

void ConeParams::polarOf(const CutPoint* p, float* phi, float* r3) const
{
    to_polar(r3, phi, p->y, p->x);
    if (*phi > GEOM_PI)
        *phi -= GEOM_TWO_PI;
    // The polar angle is moved to the side of the seam that the stored angle is on: 3.0 with a
    // stored angle of -3.2 becomes -3.28. Otherwise the unrolled point would land on the opposite
    // edge of the template.
    if (p->x != 0.0f) {
        if (*phi > 0.0f && p->angle < -GEOM_HALF_PI)
            *phi -= GEOM_TWO_PI;
        else if (*phi < 0.0f && p->angle > GEOM_HALF_PI)
            *phi += GEOM_TWO_PI;
    }
}

int ConeParams::makePoint(CutPoint* out, float radius, float axial, float angle) const
{
    float r = radius;
    float z = axial;
    if (!isCylinder()) {
        // A radius other than 0 names a layer, reached from the surface along its normal. With
        // radius1 50, radius 40, sine 0.6 and cosine 0.8 at axial 0, z becomes 6 and r becomes 42.
        // Radius 0 means the axis itself, and axial is kept.
        if (r != 0.0f) {
            const float d = radius1 - r;
            z = axial + std::sin(halfAngle) * d;
            r = radius1 + (axial + axialOffset) * std::tan(halfAngle) - std::fabs(std::cos(halfAngle) * d);
        } else {
            r = 0.0f;
        }
    }
    cylinder_point(out, r, z, angle);
    return 0;
}

int ConeParams::toFlat(const CutPoint* p, CutPoint* flat) const
{
    float phi = 0.0f, r3 = 0.0f;
    polarOf(p, &phi, &r3);
    const float param = p->param;
    const int tag = p->tag;
    if (isCylinder()) {
        const float axial = p->z;
        flat->x = axial;
        flat->y = radius1 * phi;
        flat->z = 0.0f;
        flat->radius = r3;
        flat->param = param;
        flat->tag = tag;
        flat->angle = phi;
        return 0;
    }
    const float ch = std::cos(halfAngle), sh = std::sin(halfAngle);
    // Depth below the surface along its normal, and the foot on the surface.
    const float off = (eval(4, p->z) - r3) * ch;
    // This undoes makePoint's step along the normal: for its point at z 6 and r 42, the surface
    // radius is 54.5, off is 12.5 * 0.8 = 10, and the foot is back at axial 0.
    const float zFoot = p->z - sh * off;
    const float s = eval(0, zFoot) / ch;  // signed slant distance from the apex
    float psi;
    // At the apex the direction is undefined and the division below impossible, so the stored
    // angle is kept.
    if (s == 0.0f || std::isnan(s)) {
        psi = 0.0f;
        phi = p->angle;
    } else {
        // Unrolling keeps arc lengths: the arc of radius 50 over half a turn, laid at slant
        // distance 100, spans a quarter turn. A negative s makes psi negative too, so y keeps the
        // sign of phi.
        psi = eval(4, zFoot) * phi / s;
    }
    flat->x = eval(12, s * std::cos(psi));
    flat->y = s * std::sin(psi);
    flat->z = 0.0f;
    flat->radius = radius1 - off;
    flat->angle = phi;
    flat->param = param;
    flat->tag = tag;
    return 0;
}

int ConeParams::toSpace(CutPoint* p, const CutPoint* flat, float radius) const
{
    // The copy lets p and flat be the same point, since p is written before the last fields of
    // flat are read.
    const CutPoint f = *flat;
    if (isCylinder()) {
        const float a = f.y / radius1;
        p->z = f.x;
        p->x = radius * std::sin(a);
        p->y = radius * std::cos(a);
    } else {
        const float X = eval(11, f.x);
        float rho = std::sqrt(X * X + f.y * f.y);
        if (radius1 > radius2)
            rho = -rho;
        const float ch = std::cos(halfAngle), sh = std::sin(halfAngle);
        const float off = radius1 - radius;
        const float r = std::fabs(sh * rho) - off * ch;
        p->z = eval(1, ch * rho + off * sh);
        // The angle around the axis comes from the flat point itself.
        p->x = r * std::sin(f.angle);
        p->y = r * std::cos(f.angle);
    }
    p->param = f.param;
    p->tag = f.tag;
    p->angle = f.angle;
    p->radius = radius;
    return 0;
}

float ConeParams::flatAngle(const CutPoint* flat, int exact) const
{
    if (isCylinder())
        return snap_to_seam(flat->y / radius1, exact);
    float X = eval(11, flat->x);
    // A narrowing cone's sector opens toward negative x. Mirroring X measures psi from the middle
    // of the sector, and the later sign change cancels the negative sine of halfAngle.
    if (apexHeight < 0.0f)
        X = -X;
    float psi = 0.0f;
    to_polar(nullptr, &psi, X, flat->y);
    if (psi > GEOM_PI)
        psi -= GEOM_TWO_PI;
    float a = psi / std::sin(halfAngle);
    if (apexHeight < 0.0f)
        a = -a;
    return snap_to_seam(a, exact);
}

// On a cone this is the development angle, not the angle around the axis that flatAngle gives. For
// a narrowing cone its sign is opposite to that of y.
float ConeParams::flatArc(const CutPoint* flat) const
{
    if (isCylinder())
        return flat->y / radius1;
    float psi = 0.0f;
    to_polar(nullptr, &psi, eval(11, flat->x), flat->y);
    if (apexHeight < 0.0f)
        psi -= GEOM_PI;
    if (psi > GEOM_PI)
        psi -= GEOM_TWO_PI;
    if (psi < -GEOM_PI)
        psi += GEOM_TWO_PI;
    if (flat->y < 0.0f && psi > 3.1415f)
        psi -= GEOM_TWO_PI;
    if (flat->y > 0.0f && psi < -3.1415f)
        psi += GEOM_TWO_PI;
    return psi;
}

float ConeParams::wrapNear(CutPoint* flat, const CutPoint* ref) const
{
    // Without a reference the point is brought near angle 0.
    return wrapNearAngle(flat, ref ? ref->angle : 0.0f);
}

float ConeParams::wrapNearAngle(CutPoint* flat, float refAngle) const
{
    if (isCylinder())
        return cylinder_wrap_near_angle(radius1, flat, refAngle);
    float e = refAngle - flat->angle;
    if (std::fabs(e) <= GEOM_PI)
        return 0.0f;
    const double turns = wrap_turns(
        e, -GEOM_PI, GEOM_TWO_PI, [](float v) { return v > GEOM_PI; },
        [](float v) { return v < -GEOM_PI; });
    float shift = 0.0f;
    // Turns added to e are turns taken from the point's own angle, hence the minus. With refAngle
    // 3.5 and angle -1, e is 4.5 and the point moves forward one turn to 5.28.
    add_turns(shift, -turns, GEOM_TWO_PI);
    rotate(flat, shift);
    return shift;
}

int ConeParams::rotate(CutPoint* flat, float dAngle) const
{
    if (isCylinder())
        return cylinder_rotate(radius1, flat, dAngle);
    if (dAngle == 0.0f)
        return 0;
    // Half a turn around the axis corresponds to sectorHalfAngle on the template, so the rotation
    // shrinks in that ratio.
    const float l = dAngle * sectorHalfAngle / GEOM_PI;
    float rho = 0.0f, psi = 0.0f;
    to_polar(&rho, &psi, eval(11, flat->x), flat->y);
    if (apexHeight > 0.0f)
        psi += l;
    else
        psi -= l;
    from_polar(&flat->x, &flat->y, rho, psi);
    flat->x = eval(12, flat->x);
    flat->angle += dAngle;
    return 1;
}

int ConeParams::shiftAxial(CutPoint* flat, float dx) const
{
    if (dx == 0.0f)
        return 1;
    if (isCylinder()) {
        flat->x += dx;
        return 1;
    }
    const float X = eval(11, flat->x);
    if (X == 0.0f)
        return 0;
    float rho = 0.0f, psi = 0.0f;
    to_polar(&rho, &psi, X, flat->y);
    if (apexHeight < 0.0f)
        dx = -dx;
    // dx is measured along the axis, but the point moves along the slant: with a cosine of 0.894,
    // 10 becomes 11.18. On a narrowing cone a larger axial coordinate is nearer the apex, so rho
    // has to shrink.
    rho += dx / std::cos(halfAngle);
    flat->x = eval(12, rho * std::cos(psi));
    flat->y = rho * std::sin(psi);
    flat->angle = psi;  // the development angle, not the angle around the axis
    return 1;
}

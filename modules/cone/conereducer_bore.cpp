// Whether the cone's inside surface reaches a joint plane. The inside is the
// cone's surface moved in by its wall along the normal: a cone of the same
// slope whose apex lies wall / cos(half angle) / slope further along the
// axis. A thick wall or a steep cone puts that apex past the joint plane, and
// the inside generators then meet the plane only on their continuation
// beyond the apex, half a turn round: there is no inside there to cut.
#include "modules/cone/conereducer.h"

#include <algorithm>
#include <cmath>

bool conereducer_inside_meets(const ConereducerParams& p, const CutPoint& q, const CutPoint& n)
{
    const float S = p.offset();
    const float theta = p.tilt();
    const float phi = conereducer_offset_angle(p.set, p.roll);
    // Into the cone's own frame (its roll turns nothing that counts here).
    CutPoint qc = q, nc = n;
    for (CutPoint* c : {&qc, &nc}) {
        conereducer_rz(c, phi);
        conereducer_rx(c, theta);
    }
    const double r1 = p.r1(), r2 = p.r2();
    const double length = std::sqrt(double(p.run) * p.run + double(S) * S);
    const double H = std::hypot(double(nc.x), double(nc.y));
    // Nearly equal ends make a cylinder (as the cone's surface does): its
    // inside is a wall in from the outside everywhere.
    if (!(std::fabs(r1 - r2) / std::max(r1, r2) >= 0.002))
        return std::fabs(nc.z) > 0.0;
    const double slope = (r2 - r1) / length;
    const double apexZ = (p.coneThick * std::sqrt(1.0 + slope * slope) - r1) / slope;
    // Every generator leaves the apex in (slope sin t, slope cos t, 1), times
    // the slope's sign; all of them must cross the plane ahead of the apex.
    const double side = nc.x * double(qc.x) + nc.y * double(qc.y) + nc.z * (double(qc.z) - apexZ);
    const double ahead = slope > 0.0 ? nc.z : -double(nc.z);
    return std::fabs(double(nc.z)) > std::fabs(slope) * H && side * ahead > 0.0;
}

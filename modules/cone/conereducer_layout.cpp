// The reducer's layout: the cone's outline in the plane x = 0 drawn with the
// whole offset as "Set", its crossings with pipe 1's wall lines (the first
// joint plane passes through both and contains x), the second joint plane
// halfway between the cone's and pipe 2's axes, and the cone's surface.
// The placement then turns both planes to the offset's direction.
#include "modules/cone/conereducer.h"

#include <cmath>

#include "app/joint/joint_window.h"
#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"
#include "geometry/shape_params.h"
#include "model3d/primitives.h"

namespace {

constexpr int RED = static_cast<int>(0xFFE60000u);
constexpr int BLUE = static_cast<int>(0xFF1E00C8u);
constexpr float MARKER_SIZE = 0.05f;

void marker(JointWindow* joint, float x, float y, float z, int colour)
{
    model3d_addball(&joint->scene, CONEREDUCER_MARKER_MESH, vector3(x, y, z), MARKER_SIZE, colour, nullptr);
}

}  // namespace

void conereducer_layout(JointWindow* joint)
{
    const ConereducerParams p = conereducer_params(joint);  // a copy: storing theta moves the record
    const float S = std::sqrt(p.set * p.set + p.roll * p.roll);
    const float theta = std::atan(S / p.run);
    joint->paramF("Thetar", theta, 1);
    const float L = std::sqrt(p.run * p.run + p.set * p.set + p.roll * p.roll);
    const float r1 = p.r1(), r2 = p.r2();
    const float a = p.e0t + theta;
    const float ca = std::cos(a), sa = std::sin(a);

    // Each layout shows its own markers only.
    joint->clearMesh(CONEREDUCER_MARKER_MESH);
    CutPath& layout = conereducer_layout_path(joint);
    layout.clear();

    // Lower outline and its crossing with pipe 1's wall y = -r1. A cone
    // line parallel to the wall (equal diameters, no tilt) has no crossing:
    // the end circle's own point then serves, the plane of that circle.
    const CutPoint P0a = vector3(0.0f, -r1 * ca, p.e0z + r1 * sa);
    const CutPoint P1a = vector3(p.roll, p.set - r2 * ca, p.run + r2 * sa);
    marker(joint, P0a.x, P0a.y, P0a.z, RED);
    marker(joint, P1a.x, P1a.y, P1a.z, RED);
    float z1 = P0a.z, y1 = P0a.y;
    line_intersect(&z1, &y1, P1a.z, P1a.y, P0a.z, P0a.y, 0.0f, -r1, 1.0f, -r1);
    marker(joint, 0.0f, y1, z1, BLUE);
    layout.pushXYZ(0.0f, y1, z1, 0.0f, 0.0f, 0.0f, 0);

    const CutPoint P0b = vector3(0.0f, r1 * ca, p.e0z - r1 * sa);
    const CutPoint P1b = vector3(p.roll, p.set + r2 * ca, p.run - r2 * sa);
    marker(joint, P0b.x, P0b.y, P0b.z, RED);
    marker(joint, P1b.x, P1b.y, P1b.z, RED);
    float z2 = P0b.z, y2 = P0b.y;
    line_intersect(&z2, &y2, P1b.z, P1b.y, P0b.z, P0b.y, 0.0f, r1, 1.0f, r1);
    marker(joint, 0.0f, y2, z2, BLUE);

    const float dz = z2 - z1, dy = y2 - y1;
    const float n = std::sqrt(dz * dz + dy * dy);
    layout.pushXYZ(0.0f, dz / n, -dy / n, 0.0f, 0.0f, 0.0f, 0);
    layout.pushXYZ(joint->getF("Pipe2ID") * 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    layout.pushXYZ(0.0f, std::sin(a / 2.0f), std::cos(a / 2.0f), 0.0f, 0.0f, 0.0f, 0);

    if (ShapeParams* cone = joint->shape(1)) {
        cone->radius1 = r1;
        cone->radius2 = r2;
        cone->thickness = p.coneThick;
        cone->length = L;
        cone->joint = joint;
        cone->normalize();
    }
    conereducer_placesecondary(joint);
    conereducer_solveroll(joint);
}

void conereducer_placesecondary(JointWindow* joint)
{
    const ConereducerParams& p = conereducer_params(joint);
    const float S = std::sqrt(p.set * p.set + p.roll * p.roll);
    const float theta = std::atan(S / p.run);
    const float phi = conereducer_offset_angle(p.set, p.roll);
    const float run = p.run;
    CutPath& layout = conereducer_layout_path(joint);
    CutPath& planes = conereducer_plane_path(joint);
    planes.clear();
    if (layout.count() < 4)
        return;
    for (int i = 0; i < 2; ++i) {
        CutPoint q = *layout.at(i);
        conereducer_rz(&q, -phi);
        planes.push(&q);
    }
    CutPoint q = *layout.at(2);
    conereducer_rx(&q, theta);
    q.z += run;
    conereducer_rz(&q, GEOM_PI);
    q.y += S;
    conereducer_rz(&q, -phi);
    planes.push(&q);
    q = *layout.at(3);
    conereducer_rx(&q, theta);
    conereducer_rz(&q, GEOM_PI - phi);
    planes.push(&q);
}

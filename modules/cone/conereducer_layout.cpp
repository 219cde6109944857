// The reducer's layout: the joint planes recorded with their construction's
// markers, the cone's surface, the planes placed and the cone's roll solved.
#include "modules/cone/conereducer.h"

#include <cmath>

#include "app/joint/joint_window.h"
#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"
#include "geometry/shape_params.h"
#include "model3d/primitives.h"

namespace {

// With the top byte at FF the value exceeds the largest int, so the literal is unsigned and the
// cast keeps its bit pattern.
constexpr int RED = static_cast<int>(0xFFE60000u);
constexpr int BLUE = static_cast<int>(0xFF1E00C8u);
constexpr float MARKER_SIZE = 0.05f;

void marker(JointWindow* joint, float x, float y, float z, int colour)
{
    model3d_addball(&joint->scene, CONEREDUCER_MARKER_MESH, vector3(x, y, z), MARKER_SIZE, colour, nullptr);
}

}  // namespace

// The order matters: theta is stored first because the cone's point functions read it from the
// record, the layout path is filled before the planes are placed from it, and the roll is solved
// last, when planes and cone surface both exist.
void conereducer_layout(JointWindow* joint)
{
    const ConereducerParams p = conereducer_params(joint);  // a copy: storing theta moves the record
    const float theta = p.tilt();
    joint->paramF("Thetar", theta, 1);
    // The cone's length is measured along its slanted axis, not along z: a Run of 4 with a Set of
    // 3 and no Roll gives 5.
    const float L = std::sqrt(p.run * p.run + p.set * p.set + p.roll * p.roll);
    const float r1 = p.r1(), r2 = p.r2();

    // Each layout shows its own markers only.
    joint->clearMesh(CONEREDUCER_MARKER_MESH);
    CutPath& layout = conereducer_layout_path(joint);
    // Emptied first, since the points are later read by index from 0 to 3 and leftovers would be
    // taken for the new ones.
    layout.clear();
    // Pipe2ID is no parameter: the module answers it.
    const ConereducerOutline o = conereducer_outline(p, joint->getF("Pipe2ID"));
    marker(joint, o.P0a.x, o.P0a.y, o.P0a.z, RED);
    marker(joint, o.P1a.x, o.P1a.y, o.P1a.z, RED);
    marker(joint, o.lower.x, o.lower.y, o.lower.z, BLUE);
    marker(joint, o.P0b.x, o.P0b.y, o.P0b.z, RED);
    marker(joint, o.P1b.x, o.P1b.y, o.P1b.z, RED);
    marker(joint, o.upper.x, o.upper.y, o.upper.z, BLUE);
    for (const CutPoint& q : o.path)
        layout.push(&q);

    // The surface is normalized only after its radii, thickness and length are all set.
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

// With fewer than four layout points the plane path stays empty, and DoPoint then answers
// CUTPOINT_NONE instead of cutting by old planes. The four entries are two pairs, each a point on
// the plane followed by its normal.
void conereducer_placesecondary(JointWindow* joint)
{
    CutPath& layout = conereducer_layout_path(joint);
    CutPath& planes = conereducer_plane_path(joint);
    planes.clear();
    if (layout.count() < 4)
        return;
    const CutPoint from[4] = {*layout.at(0), *layout.at(1), *layout.at(2), *layout.at(3)};
    CutPoint placed[4];
    conereducer_place_planes(conereducer_params(joint), from, placed);
    for (const CutPoint& q : placed)
        planes.push(&q);
}

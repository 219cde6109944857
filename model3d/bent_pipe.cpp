// The bent pipe wall (an elbow) swept about the X axis, and its wall points.
#include "model3d/primitives.h"

#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"
#include "geometry/joint_face.h"
#include "model3d/scene_model.h"

#include <cmath>

namespace {

// Points of a displayed line when the scene has no joint to ask ("Medium").
constexpr int kDefaultResolution = 90;

}  // namespace

// At around angle 0 the point is on the outside of the bend: bend radius 10 and diameter 4 give
// rho = 12, and a bend angle of pi / 2 then puts it at z = 12, y about 0. A diameter of 0 gives
// the centre line.
void model3d_cylinderpoint(CutPoint* out, float bendRadius, float diameter, float bendAngle, float aroundAngle)
{
    const float h = diameter / 2;
    out->x = h * std::sin(aroundAngle);
    const float rho = bendRadius + h * std::cos(aroundAngle);
    // (z, y) = (0, rho) turned by bendAngle about X: y = rho cos, z = rho sin.
    float r = 0, angle = 0;
    to_polar(&r, &angle, 0, rho);
    from_polar(&out->z, &out->y, r, angle - bendAngle);
}

void model3d_addcylinder(SceneModel* scene, int mesh, float bendRadius, float diameter, float startAngle,
                         float endAngle)
{
    if (!scene)
        return;
    const int resolution = scene->joint ? scene->joint->resolution() : kDefaultResolution;
    const int rings = static_cast<int>(0.9 * resolution);  // 22, 45, 81, 108, 135
    const float sweep = endAngle - startAngle;
    // The ring count also serves as the number of steps per half turn: 81 rings and a sweep of pi
    // / 2 give 40.5, cut to 40. The small addend keeps a product just under a whole number from
    // losing a step.
    const int steps = static_cast<int>(sweep * static_cast<float>(rings) / GEOM_PI + 0.001f);
    // An empty or backward sweep, or one shorter than a single step, adds nothing.
    if (steps <= 0 || rings <= 0)
        return;

    CutPoint startCentre, endCentre;
    model3d_cylinderpoint(&startCentre, bendRadius, 0, startAngle, 0);
    model3d_cylinderpoint(&endCentre, bendRadius, 0, endAngle, 0);
    float from = startAngle;
    for (int i = 0; i < steps; ++i) {
        // Worked out from the start angle each time, so rounding does not add up over the steps.
        const float to = startAngle + sweep * static_cast<float>(i + 1) / static_cast<float>(steps);
        for (int j = 0; j < rings; ++j) {
            const float a0 = static_cast<float>(j) * GEOM_TWO_PI / static_cast<float>(rings);
            const float a1 = static_cast<float>(j + 1) * GEOM_TWO_PI / static_cast<float>(rings);
            CutPoint p0, p1, p2, p3;
            model3d_cylinderpoint(&p0, bendRadius, diameter, from, a0);
            model3d_cylinderpoint(&p1, bendRadius, diameter, from, a1);
            model3d_cylinderpoint(&p2, bendRadius, diameter, to, a0);
            model3d_cylinderpoint(&p3, bendRadius, diameter, to, a1);
            scene->addQuad(mesh, &p0, &p1, &p3, &p2, PRIMITIVE_WALL_COLOUR, 0, nullptr);
            // The end caps are fans around the centre points, wound opposite ways so that they
            // face away from each other.
            if (i == 0)
                scene->addTriangle(mesh, &p1, &p0, &startCentre, PRIMITIVE_END_COLOUR, 0, nullptr);
            if (i == steps - 1)
                scene->addTriangle(mesh, &p2, &p3, &endCentre, PRIMITIVE_END_COLOUR, 0, nullptr);
        }
        // Reusing the same value makes neighbouring bands share identical edge points, leaving no
        // gaps.
        from = to;
    }
}

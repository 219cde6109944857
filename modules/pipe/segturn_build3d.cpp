// The segmented turn's 3D scene: the segment's wall into mesh 0 and the two
// half segments' into meshes 1 and 2, placed joint by joint round the turn;
// with "Annotate" the segment's name and, for the flat turn, its centre line
// as a chain of thin tubes in mesh 3. The turn bends about the x axis
// through (0, R, 0); the helix winds about the y axis and rises along it.
#include "modules/pipe/segturn.h"

#include <cmath>
#include <string>

#include "app/joint/joint_window.h"
#include "app/settings/settings.h"
#include "geometry/cut_point.h"
#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"
#include "model3d/primitives.h"
#include "model3d/scene_part.h"
#include "model3d/text3d.h"
#include "modules/kit/module_kit.h"

namespace {

void labels(JointWindow* joint, const SegturnParams& p, float c)
{
    if (!kit_annotate())
        return;
    const std::string name = joint->componentName(SEGTURN_SEGMENT);
    Text3D measure;
    measure.init(joint, 0);
    if (!(c > measure.textWidth(name.c_str(), p.od / 10.0f)))
        return;
    const float half = p.od / 2.0f;
    const KitLabel both[] = {
        {name.c_str(), {half, 0.0f, c / 2.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}, half, 10},
        {name.c_str(), {-half, 0.0f, c / 2.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, half, 10},
    };
    kit_annotate_labels(joint, 0, both, p.helix ? 1 : 2);
}

// The turn's centre line, the arc of radius R about (0, R, 0) from the
// origin through the whole angle.
void centreLine(JointWindow* joint, const SegturnParams& p, const SegturnShape& s, int steps)
{
    int count = static_cast<int>(s.theta * static_cast<float>(steps) / GEOM_TWO_PI);
    if (count < 2 * p.segments)
        count = 2 * p.segments;
    const float R = p.radius;
    auto at = [&](int j) {
        const float g = -s.theta * static_cast<float>(j) / static_cast<float>(count) - 1.5707964f;
        return vector3(0.0f, R + R * std::sin(g), R * std::cos(g));
    };
    for (int i = 0; i < count; ++i) {
        const int sides = i == 0 || i == count - 1 ? 4 : TUBE_OPEN + 4;
        model3d_addtube(&joint->scene, SEGTURN_CENTRE_MESH, at(i), at(i + 1), p.od / 70.0f, SEGTURN_CENTRE_COLOUR,
                        sides);
    }
}

void placeHelix(JointWindow* joint, const SegturnParams& p, const SegturnShape& s, float d)
{
    const CutPoint explode = vector3(d, 0.0f, 0.0f);
    const float a = s.alpha, h = s.h;
    auto place = [&](int mesh, int i) {
        ScenePart* part = kit_add_part(joint, mesh, &explode);
        part->addRotate(s.beta, 0.0f, 0.0f);
        if (i > 0)
            part->addRotate(0.0f, static_cast<float>(i) * a, 0.0f);
        const float psi = a / 2.0f + static_cast<float>(i) * a;
        part->addTranslate(s.rc * std::cos(psi), static_cast<float>(i) * h + h / 2.0f, -s.rc * std::sin(psi));
        part->addRotate(0.0f, GEOM_PI, 0.0f);
    };
    place(SEGTURN_FIRST_HALF, 0);
    for (int i = 1; i < p.segments; ++i)
        place(SEGTURN_SEGMENT, i);
    place(SEGTURN_LAST_HALF, p.segments);
}

void placeTurn(JointWindow* joint, const SegturnParams& p, const SegturnShape& s, float d)
{
    // Exploded, every part moves the same way: away from the turn's centre.
    const CutPoint explode = vector3(0.0f, -d, 0.0f);
    const float R = p.radius, c = s.c;
    kit_add_part(joint, SEGTURN_FIRST_HALF, &explode)->addTranslate(0.0f, 0.0f, -c / 2.0f);
    auto place = [&](int mesh, float turn) {
        ScenePart* part = kit_add_part(joint, mesh, &explode);
        part->addTranslate(0.0f, -R, -c / 2.0f);
        part->addRotate(turn, 0.0f, 0.0f);
        part->addTranslate(0.0f, R, 0.0f);
    };
    for (int i = 1; i < p.segments; ++i)
        place(SEGTURN_SEGMENT, static_cast<float>(i) * s.alpha);
    place(SEGTURN_LAST_HALF, s.theta);
}

}  // namespace

float segturn_build_walls(JointWindow* joint, WPARAM wParam, SegturnWallBuilder builder)
{
    const SegturnParams p = segturn_params(joint);  // a copy: the builder reads the record again
    const float half = segturn_shape(p).length / 2.0f;
    float start = 0.0f, end = p.od;
    builder(joint, wParam, SEGTURN_SEGMENT, &start, &end, 0, 0);
    const float segmentStart = start, segmentEnd = end;
    float firstStart = segmentStart, firstEnd = half;
    builder(joint, wParam, SEGTURN_FIRST_HALF, &firstStart, &firstEnd, 0, 1);
    float lastStart = half, lastEnd = firstStart;
    builder(joint, wParam, SEGTURN_LAST_HALF, &lastStart, &lastEnd, 1, 0);
    return (kit_annotate() ? p.od : segmentEnd) - segmentStart;
}

void segturn_build3d_with(JointWindow* joint, WPARAM wParam, SegturnWallBuilder builder)
{
    const SegturnParams p = segturn_params(joint);  // a copy: the builder reads the record again
    const SegturnShape s = segturn_shape(p);
    const float d = segturn_build_walls(joint, wParam, builder);
    if (kit_annotate()) {
        labels(joint, p, s.c);
        if (!p.helix)
            centreLine(joint, p, s, settings_resolution());
        joint->scene.addPart(SEGTURN_CENTRE_MESH, p.units.c_str(), nullptr, PART_SOLID);
    }
    if (p.helix)
        placeHelix(joint, p, s, d);
    else
        placeTurn(joint, p, s, d);
}

void segturn_build3d(JointWindow* joint, WPARAM wParam)
{
    segturn_build3d_with(joint, wParam, kit_build_wall);
}

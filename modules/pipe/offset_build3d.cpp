// The rolling offset's 3D scene: the travel wall into mesh 0 and the end
// pipe's wall into mesh 1, shown as the first end, the travel, and the
// second end (the first turned half round about the bend plane's normal and
// moved to the second joint). Exploded, the two ends move down.
#include "modules/pipe/offset.h"

#include <cmath>
#include <string>

#include "app/joint/joint_window.h"
#include "geometry/cut_point.h"
#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"
#include "model3d/scene_part.h"
#include "modules/kit/module_kit.h"

namespace {

// The travel's reference axis across it for its labels, of length 1.
CutPoint labelAxis(const OffsetParams& p, const CutPoint& O)
{
    CutPoint q = p.set < p.roll ? vector3(p.set / 2.0f, -p.roll / 2.0f, 0.0f)  // O x z
                                : vector3(0.0f, p.run / 2.0f, -p.set / 2.0f);  // O x x
    // With the travel along -x the second has no length: O x z is square to it.
    if (q.norm() == 0.0f)
        q = cross3(O, vector3(0.0f, 0.0f, 1.0f));
    if (q.norm() == 0.0f)
        q = vector3(1.0f, 0.0f, 0.0f);
    q.unit(q);
    return q;
}

void copyTo(float out[3], const CutPoint& p)
{
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}

void travelLabels(JointWindow* joint, const OffsetParams& p, float s)
{
    const std::string name = joint->componentName(OFFSET_TRAVEL);
    const CutPoint O = vector3(p.roll / 2.0f, p.set / 2.0f, p.run / 2.0f);
    const CutPoint q = labelAxis(p, O);
    CutPoint w;
    w.unit(cross3(O, q));
    KitLabel labels[2] = {{name.c_str(), {}, {}, {}, s, 10}, {name.c_str(), {}, {}, {}, s, 10}};
    copyTo(labels[0].origin, vector3(O.x + s * w.x, O.y + s * w.y, O.z + s * w.z));
    copyTo(labels[0].u, O);
    copyTo(labels[0].v, q);
    copyTo(labels[1].origin, vector3(O.x - s * w.x, O.y - s * w.y, O.z - s * w.z));
    copyTo(labels[1].u, vector3(-O.x, -O.y, -O.z));
    copyTo(labels[1].v, q);
    kit_annotate_labels(joint, OFFSET_TRAVEL, labels, 2);
}

void endLabels(JointWindow* joint, const OffsetParams& p, float s, float endsEnd)
{
    const std::string name = joint->componentName(OFFSET_ENDS);
    const float half = p.od / 2.0f;
    const float z = p.od / 10.0f - endsEnd;
    const KitLabel labels[] = {
        {name.c_str(), {-half, 0.0f, z}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, s, 8},
        {name.c_str(), {half, 0.0f, z}, {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}, s, 9},
    };
    kit_annotate_labels(joint, OFFSET_ENDS, labels, 2);
}

}  // namespace

void offset_build3d(JointWindow* joint, WPARAM wParam)
{
    const OffsetParams p = offset_params(joint);  // a copy: the builder reads the record again
    float travelStart = 0.0f;
    float travelEnd = p.od;
    float endsStart = 0.0f;
    // When the travel turns back the end pipes are drawn longer.
    float endsEnd = p.run < 0.0f ? p.od + p.od / std::fabs(std::tan(p.beta)) : p.od;
    kit_build_wall(joint, wParam, OFFSET_TRAVEL, &travelStart, &travelEnd, 0, 0);
    kit_build_wall(joint, wParam, OFFSET_ENDS, &endsStart, &endsEnd, 0, 1);

    const float s = p.od * 0.5f;
    travelLabels(joint, p, s);
    endLabels(joint, p, s, endsEnd);

    const CutPoint explode = vector3(0.0f, 0.0f, -(travelEnd - travelStart));
    ScenePart* first = kit_add_part(joint, OFFSET_ENDS, &explode);
    first->addRotate(0.0f, GEOM_HALF_PI, 0.0f);
    ScenePart* travel = kit_add_part(joint, OFFSET_TRAVEL, nullptr);
    travel->addRotate(0.0f, GEOM_HALF_PI, 0.0f);
    ScenePart* second = kit_add_part(joint, OFFSET_ENDS, &explode);
    if (p.roll != 0.0f) {
        const float g = std::atan(p.set / p.roll);
        second->addRotate(0.0f, 0.0f, -g);
        second->addRotate(0.0f, GEOM_PI, 0.0f);
        second->addRotate(0.0f, 0.0f, g);
    } else {
        second->addRotate(GEOM_PI, 0.0f, 0.0f);
    }
    second->addTranslate(p.roll, p.set, p.run);
    second->addRotate(0.0f, GEOM_HALF_PI, 0.0f);
}

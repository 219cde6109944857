// The segmented turn's parameters, read by name once into its record, and
// the single-precision quantities every stage derives from them.
#include "modules/pipe/segturn.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/joint/joint_window.h"
#include "geometry/geom_constants.h"
#include "modules/kit/module_kit.h"

SegturnParams segturn_read_params(JointWindow* joint)
{
    SegturnParams p;
    p.helix = std::strcmp(joint->moduleClass(), "helix") == 0;
    p.od = joint->getF("MainOD");
    p.wall = joint->getF("MainThick");
    p.radius = joint->getF("CurveRadius");
    p.angleDegrees = joint->getF("CurveAngle");
    p.segments = joint->getI("NumSegments");
    p.segmentsReal = joint->getF("NumSegments");
    p.rise = p.helix ? joint->getF("Rise") : 0.0f;
    p.bevelKeyword = joint->getS("PrimaryBevel");
    p.bevel = keyword_index(p.bevelKeyword.c_str(), BEVEL_KEYWORDS, BEVEL_KIND_COUNT);
    p.units = joint->getS("Units");
    return p;
}

const SegturnParams& segturn_params(JointWindow* joint)
{
    return kit_record(joint, segturn_read_params);
}

SegturnShape segturn_shape(const SegturnParams& p)
{
    SegturnShape s;
    const float n = static_cast<float>(p.segments);
    s.theta = p.angleDegrees / 180.0f * GEOM_PI;  // in float, in this order: the lines depend on it to the bit
    s.alpha = s.theta / n;
    s.ro = p.od / 2.0f;
    s.ri = s.ro - p.wall;
    const float t = std::tan(s.alpha * 0.5f);
    s.lp = t * 2.0f * p.radius;
    s.h = p.helix ? p.rise / n : 0.0f;
    s.length = p.helix ? std::sqrt(s.lp * s.lp + s.h * s.h) : s.lp;
    s.rc = p.radius / std::cos(s.alpha / 2.0f);
    // A turn too small for single precision can round the square below 0.
    s.c = 2.0f * std::sqrt(std::max(0.0f, s.rc * s.rc - p.radius * p.radius));
    s.beta = p.helix && s.c != 0.0f ? std::atan(s.h / s.c) : 0.0f;
    return s;
}

float segturn_seglength(JointWindow* joint)
{
    return segturn_shape(segturn_params(joint)).length;
}

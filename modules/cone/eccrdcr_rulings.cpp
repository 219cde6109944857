// The eccentric reducer's ruling lines and 3D lines. Ruling line k joins
// the first end's mid-wall point at angle a1(k) with the second end's at
// a2(k); both angles step alike from the matched pair (0, P) out to the seam
// at -pi and +pi, the negative half first, so point N of every line is the
// middle ruling at first-end angle 0. The normals and the wall lines follow
// from the rulings. Nothing is computed from the point entry points: they
// answer 0 and write nothing.
#include "modules/cone/eccrdcr.h"

#include <cmath>

#include "app/joint/joint_window.h"
#include "geometry/cut_path.h"
#include "geometry/cut_point.h"
#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"
#include "geometry/path_set.h"
#include "modules/kit/module_kit.h"

namespace {

inline constexpr int MATCH_STEPS = 100;
inline constexpr int CORRECTION_PASSES = 50;
// Half the angular offset of the two points that give an end's tangent.
inline constexpr double TANGENT_OFFSET = 0.0005;

CutPoint difference(const CutPoint& a, const CutPoint& b)
{
    return vector3(a.x - b.x, a.y - b.y, a.z - b.z);
}

CutPoint unitOf(const CutPoint& v)
{
    CutPoint u;
    u.unit(v);
    return u;
}

// point + s n, the other fields of point kept.
CutPoint offsetAlong(const CutPoint& point, const CutPoint& n, float s)
{
    CutPoint out = point;
    out.x += s * n.x;
    out.y += s * n.y;
    out.z += s * n.z;
    return out;
}

CutPoint endPoint(JointWindow* joint, float a, int end)
{
    CutPoint p;
    eccrdcr_endpoint(joint, &p, a, end);
    return p;
}

// One half of the rulings from the matched pair towards the seam (sigma -1
// towards -pi, +1 towards +pi): N + 1 points in each working line, the
// common step corrected until the first end's last angle lands on the seam.
void sweepHalf(JointWindow* joint, float sigma, int n, float matched, CutPath* first, CutPath* second)
{
    const EccrdcrParams& p = eccrdcr_params(joint);
    const float roll = p.roll;
    const float set = p.set;
    const float r1 = p.r1();
    float delta = sigma * GEOM_PI / static_cast<float>(n);
    float miss = r1;
    for (int pass = 0; pass < CORRECTION_PASSES && std::fabs(miss) > r1 / 100000.0f; ++pass) {
        first->clear();
        second->clear();
        CutPoint p1 = endPoint(joint, 0.0f, 0);
        CutPoint p2 = endPoint(joint, matched, 1);
        first->push(&p1);
        second->push(&p2);
        float a1 = 0.0f;
        float a2 = matched;
        for (int step = 0; step < n; ++step) {
            p1 = endPoint(joint, a1 + delta, 0);
            p2 = endPoint(joint, a2 + delta, 1);
            a1 = angle_near(nullptr, p1.x, p1.y, a1);
            a2 = angle_near(nullptr, p2.x - roll, p2.y - set, a2);
            p1.param = p1.angle = a1;
            p2.param = p2.angle = a2;
            first->push(&p1);
            second->push(&p2);
        }
        miss = a1 - sigma * GEOM_PI;
        delta -= miss / static_cast<float>(n);
    }
}

}  // namespace

int eccrdcr_endpoint(JointWindow* joint, CutPoint* out, float a, int end)
{
    const EccrdcrParams& p = eccrdcr_params(joint);
    const float r = end == 0 ? p.r1() : p.r2();
    *out = CutPoint{};
    out->x = r * std::sin(a);
    out->y = r * std::cos(a);
    if (end != 0) {
        out->x += p.roll;
        out->y += p.set;
        out->z = p.run;
    }
    out->param = a;
    out->radius = r;
    out->angle = a;
    return 0;
}

float eccrdcr_matched_angle(JointWindow* joint)
{
    // The plane through the first end's tangent at angle 0 that touches the
    // second end meets it at the matched point: step along the second end
    // while the distance from that plane falls, reversing and halving the
    // step whenever it grows.
    const float od2 = eccrdcr_params(joint).od2;
    const CutPoint a = endPoint(joint, 0.0f, 0);
    const CutPoint aMinus = endPoint(joint, -0.0005f, 0);
    const CutPoint aPlus = endPoint(joint, 0.0005f, 0);
    CutPoint q = endPoint(joint, 0.0f, 1);
    float theta = 0.0f;
    float h = GEOM_TWO_PI / 20.0f * 0.25f;
    const float tolerance = 1e-7f * od2 / 2.0f;
    float d = od2 / 2.0f;
    for (int step = 0; step < MATCH_STEPS && std::fabs(d) > tolerance; ++step) {
        const CutPoint n = unitOf(cross3(difference(aPlus, q), difference(aMinus, q)));
        q = endPoint(joint, theta, 1);
        const float d0 = plane_distance(n, a, q);
        q = endPoint(joint, theta + h, 1);
        const float d1 = plane_distance(n, a, q);
        d = d1 - d0;
        if (d1 < d0)
            h = -h / 2.0f;
        theta += h;
    }
    return theta;
}

int eccrdcr_genpath3d(JointWindow* joint, int component, int set, int)
{
    const EccrdcrParams p = eccrdcr_params(joint);  // a copy: warnings may be posted below
    PathSet& paths = joint->paths;
    CutPath* rulingFirst = paths.cutLine(set, component, ECCRDCR_SLOT_FIRST_RULING, 0);
    CutPath* rulingSecond = paths.cutLine(set, component, ECCRDCR_SLOT_SECOND_RULING, 0);
    CutPath* normals = paths.cutLine(set, component, ECCRDCR_SLOT_NORMALS, 0);
    CutPath* outerFirst = paths.cutLine(set, component, ECCRDCR_SLOT_FIRST_WALL, 0);
    CutPath* innerFirst = paths.cutLine(set, component, ECCRDCR_SLOT_FIRST_WALL, 1);
    CutPath* outerSecond = paths.cutLine(set, component, ECCRDCR_SLOT_SECOND_WALL, 0);
    CutPath* innerSecond = paths.cutLine(set, component, ECCRDCR_SLOT_SECOND_WALL, 1);
    if (!rulingFirst || !rulingSecond || !normals || !outerFirst || !innerFirst || !outerSecond || !innerSecond)
        return 0;
    for (CutPath* line : {rulingFirst, rulingSecond, normals, outerFirst, innerFirst, outerSecond, innerSecond})
        line->clear();

    const int n = eccrdcr_ruling_count(p);
    const float matched = eccrdcr_matched_angle(joint);

    CutPath first;
    CutPath second;
    sweepHalf(joint, -1.0f, n, matched, &first, &second);
    first.reverse();
    second.reverse();
    rulingFirst->copyFrom(&first);
    rulingSecond->copyFrom(&second);
    sweepHalf(joint, 1.0f, n, matched, &first, &second);
    for (int i = 1; i < first.count(); ++i) {
        rulingFirst->push(first.at(static_cast<unsigned>(i)));
        rulingSecond->push(second.at(static_cast<unsigned>(i)));
    }

    const float half = p.wall * 0.5f;
    for (int k = 0; k < rulingFirst->count(); ++k) {
        const CutPoint g1 = *rulingFirst->at(static_cast<unsigned>(k));
        const CutPoint g2 = *rulingSecond->at(static_cast<unsigned>(k));
        if (g2.z < 0.0f) {
            joint->addMessage(ECCRDCR_WARNING_CODE, "-RenderColor");
            joint->addMessage(ECCRDCR_WARNING_CODE, ECCRDCR_WARPING_TEXT);
        }
        // The plane of the first end's tangent at the ruling point and the
        // ruling line; its normal points away from the axis while Run > 0.
        const double a = g1.angle;
        const CutPoint before = endPoint(joint, static_cast<float>(a - TANGENT_OFFSET), 0);
        const CutPoint after = endPoint(joint, static_cast<float>(a + TANGENT_OFFSET), 0);
        const CutPoint normal = unitOf(cross3(difference(before, g2), difference(g2, after)));
        normals->pushXYZ(normal.x, normal.y, normal.z, 0.0f, 0.0f, 0.0f, 0);
        const CutPoint wall[] = {offsetAlong(g1, normal, half), offsetAlong(g1, normal, -half),
                                 offsetAlong(g2, normal, half), offsetAlong(g2, normal, -half)};
        outerFirst->push(&wall[0]);
        innerFirst->push(&wall[1]);
        outerSecond->push(&wall[2]);
        innerSecond->push(&wall[3]);
    }
    return 0;
}

int eccrdcr_genpath(JointWindow* joint, int what, int component, int set, int count)
{
    return kit_genpath(joint, what, component, set, count, eccrdcr_genpath3d, eccrdcr_genpath2d);
}

int eccrdcr_dopoint(JointWindow*, CutPoint*, float, float, float, int, int, unsigned)
{
    return 0;
}

int eccrdcr_do3dpoint(JointWindow*, CutPoint*, int, float, float, float)
{
    return 0;
}

int eccrdcr_mappoint(JointWindow*, const CutPoint*, CutPoint*, int)
{
    return 0;
}

int eccrdcr_mapto3d(JointWindow*, CutPoint*, const CutPoint*, int, float, float, unsigned)
{
    return 0;
}

// The eccentric reducer laid out flat. The middle ruling line (first-end
// angle 0) lies from (0, 0) at the first end to (w, 0) at the second; each
// strip between neighbouring rulings is then laid beside the last one, the
// half of positive first-end angles towards +y and the other towards -y,
// until both reach the seam. A strip keeps the lengths of its two end edges
// (the chords when the plate is braked, the arcs of those chords on the
// outside radius when it is rolled) and the angles they make with the
// ruling before them; the new flat ruling follows from the two edges.
#include "modules/cone/eccrdcr.h"

#include <cmath>
#include <vector>

#include "app/joint/joint_window.h"
#include "geometry/cut_path.h"
#include "geometry/cut_point.h"
#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"
#include "geometry/path_set.h"

namespace {

struct Flat {
    float x = 0.0f;
    float y = 0.0f;
};

// Lines of one half: point j is the flat image of the ruling j steps from the middle.
struct HalfLines {
    std::vector<Flat> first;
    std::vector<Flat> second;
};

float lengthOf(float x, float y, float z)
{
    return std::sqrt(x * x + y * y + z * z);
}

float chordOf(const CutPoint& a, const CutPoint& b)
{
    return lengthOf(a.x - b.x, a.y - b.y, a.z - b.z);
}

// The length an edge takes on the flat plate.
float flatLength(float chord, float diameter, bool braked)
{
    return braked ? chord : diameter * std::asin(chord / diameter);
}

// pi/2 less the angle between the ruling g and the edge e: 0 for an edge
// square to the ruling, positive for one that leans towards the first end.
float edgeAngle(const CutPoint& g, float gLength, const CutPoint& e, float eLength, float flatLength)
{
    if (!(flatLength > 1e-6f))
        return 0.0f;
    const float cosine = (g.x * e.x + g.y * e.y + g.z * e.z) / (gLength * eLength);
    const float alpha = GEOM_PI / 2.0f - std::acos(cosine);
    return std::isnan(alpha) ? 0.0f : alpha;
}

void appendFlat(CutPath* path, const Flat& p)
{
    path->pushXYZ(p.x, p.y, 0.0f, 0.0f, 0.0f, 0.0f, 0);
}

}  // namespace

int eccrdcr_genpath2d(JointWindow* joint, int component, int set)
{
    const EccrdcrParams p = eccrdcr_params(joint);
    PathSet& paths = joint->paths;
    CutPath* rulingFirst = paths.cutLine(set, component, ECCRDCR_SLOT_FIRST_RULING, 0);
    CutPath* rulingSecond = paths.cutLine(set, component, ECCRDCR_SLOT_SECOND_RULING, 0);
    CutPath* outline = paths.templatePath(set, component, ECCRDCR_SLOT_OUTLINE, 0);
    CutPath* flatFirst = paths.templatePath(PS_DISP, 0, ECCRDCR_SLOT_FLAT_FIRST, 0);
    CutPath* flatSecond = paths.templatePath(PS_DISP, 0, ECCRDCR_SLOT_FLAT_SECOND, 0);
    if (!rulingFirst || !rulingSecond || !outline || !flatFirst || !flatSecond)
        return 0;
    const int n = rulingFirst->count();
    if (n < 1 || rulingSecond->count() != n)
        return 0;
    const int mid = rulingFirst->nearestParam(0.0f);
    if (2 * mid + 1 != n)  // the 3D stage puts the middle ruling in the middle
        return 0;
    const bool braked = p.breaks != 0;

    HalfLines positive;
    HalfLines negative;
    CutPoint previousFirst;
    CutPoint previousSecond;
    for (int i = 0; i <= n; ++i) {
        const bool inPositive = i <= mid;
        const int m = inPositive ? mid + i : n - i;
        HalfLines& half = inPositive ? positive : negative;
        const CutPoint pm = *rulingFirst->at(static_cast<unsigned>(m));
        const CutPoint um = *rulingSecond->at(static_cast<unsigned>(m));
        if (m == mid) {
            half.first.push_back({0.0f, 0.0f});
            half.second.push_back({chordOf(um, pm), 0.0f});
        } else {
            const CutPoint e1 = vector3(pm.x - previousFirst.x, pm.y - previousFirst.y, pm.z - previousFirst.z);
            const CutPoint e2 = vector3(um.x - previousSecond.x, um.y - previousSecond.y, um.z - previousSecond.z);
            const CutPoint g = vector3(previousFirst.x - previousSecond.x, previousFirst.y - previousSecond.y,
                                       previousFirst.z - previousSecond.z);
            const float e1Length = lengthOf(e1.x, e1.y, e1.z);
            const float e2Length = lengthOf(e2.x, e2.y, e2.z);
            const float gLength = lengthOf(g.x, g.y, g.z);
            const float l1 = flatLength(e1Length, p.od, braked);
            const float l2 = flatLength(e2Length, p.od2, braked);
            float alpha1 = edgeAngle(g, gLength, e1, e1Length, l1);
            float alpha2 = edgeAngle(g, gLength, e2, e2Length, l2);

            // Square to the last flat ruling, on the side the half grows to.
            const Flat last1 = half.first.back();
            const Flat last2 = half.second.back();
            const float fx = last1.x - last2.x;
            const float fy = last1.y - last2.y;
            const float fLength = std::sqrt(fx * fx + fy * fy);
            float px = fy / fLength;
            float py = -fx / fLength;
            if (!inPositive) {
                px = -px;
                py = -py;
                alpha1 = -alpha1;
                alpha2 = -alpha2;
            }
            half.first.push_back({last1.x + l1 * (px * std::cos(alpha1) - py * std::sin(alpha1)),
                                  last1.y + l1 * (px * std::sin(alpha1) + py * std::cos(alpha1))});
            half.second.push_back({last2.x + l2 * (px * std::cos(alpha2) - py * std::sin(alpha2)),
                                   last2.y + l2 * (px * std::sin(alpha2) + py * std::cos(alpha2))});
        }
        previousFirst = pm;
        previousSecond = um;
    }

    // The closed outline: second end's negative half out to the seam, first
    // end's back to the middle and on to the other seam, second end's back.
    const int halfCount = static_cast<int>(positive.first.size());  // mid + 1
    outline->clear();
    for (int j = 0; j < halfCount; ++j)
        appendFlat(outline, negative.second[static_cast<size_t>(j)]);
    for (int j = halfCount - 1; j >= 1; --j)
        appendFlat(outline, negative.first[static_cast<size_t>(j)]);
    for (int j = 0; j < halfCount; ++j)
        appendFlat(outline, positive.first[static_cast<size_t>(j)]);
    for (int j = halfCount - 1; j >= 0; --j)
        appendFlat(outline, positive.second[static_cast<size_t>(j)]);
    const int m = outline->count();
    for (int i = 0; i < m; ++i) {
        CutPoint* q = outline->at(static_cast<unsigned>(i));
        q->param = static_cast<float>(i) * GEOM_TWO_PI / static_cast<float>(m - 1) - GEOM_PI;
        q->angle = q->y;
        q->radius = 0.0f;
    }
    outline->kind = PM_PLUGCUT;
    outline->reversed = 1;

    // The flat end curves, point k the image of ruling k: the brake lines
    // join them index by index.
    const std::vector<Flat>* ends[2][2] = {{&negative.first, &positive.first},
                                           {&negative.second, &positive.second}};
    CutPath* curves[2] = {flatFirst, flatSecond};
    for (int e = 0; e < 2; ++e) {
        CutPath* curve = curves[e];
        curve->clear();
        const std::vector<Flat>& neg = *ends[e][0];
        const std::vector<Flat>& pos = *ends[e][1];
        for (int j = halfCount - 1; j >= 1; --j)
            appendFlat(curve, neg[static_cast<size_t>(j)]);
        for (int j = 0; j < halfCount; ++j)
            appendFlat(curve, pos[static_cast<size_t>(j)]);
        curve->kind = PM_ENDCUT;
        curve->reversed = 0;
    }
    return 0;
}

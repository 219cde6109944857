// The eccentric reducer's 3D model: the developed plate folded back into
// space strip by strip, so the preview shows the plate as it forms from the
// flat pattern. Each flat step along the two end curves is carried from the
// flat frame of its ruling (along the ruling, across it) into the space
// frame of the folded ruling (along it, towards the next computed ruling);
// the wall is offset along the computed normals. A ball at the first end's
// centre and an arrow towards the second end's centre always show; the
// middle ruling and the axes only while annotating.
#include "modules/cone/eccrdcr.h"

#include <algorithm>
#include <cmath>

#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "geometry/cut_path.h"
#include "geometry/cut_point.h"
#include "geometry/geom_helpers.h"
#include "geometry/path_set.h"
#include "model3d/axes_labels.h"
#include "model3d/colour_setting.h"
#include "model3d/primitives.h"
#include "modules/kit/module_kit.h"

namespace {

inline constexpr int MESH = 0;
inline constexpr int OUTER_COLOUR = static_cast<int>(0xFFDCDCDCu);
inline constexpr int WARNING_OUTER_COLOUR = static_cast<int>(0xFFFA7878u);
inline constexpr int INNER_COLOUR = static_cast<int>(0xFF6E6E6Eu);
inline constexpr int END_COLOUR = static_cast<int>(0xFF1E1E1Eu);

struct Vec {
    double x = 0, y = 0, z = 0;
};

Vec vec(const CutPoint& p)
{
    return {p.x, p.y, p.z};
}
Vec operator+(Vec a, Vec b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec operator-(Vec a, Vec b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec operator*(double s, Vec a)
{
    return {s * a.x, s * a.y, s * a.z};
}
double dot(Vec a, Vec b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec cross(Vec a, Vec b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double norm(Vec a)
{
    return std::sqrt(dot(a, a));
}
Vec unit(Vec a)
{
    const double n = norm(a);
    return n > 0 ? (1.0 / n) * a : a;
}

// A corner at v with the other fields of like.
CutPoint corner(Vec v, const CutPoint& like)
{
    CutPoint p = like;
    p.x = static_cast<float>(v.x);
    p.y = static_cast<float>(v.y);
    p.z = static_cast<float>(v.z);
    return p;
}

// A flat step as the chord of the arc it unrolls on radius r.
Vec rolledStep(Vec d, double r)
{
    const double length = norm(d);
    if (!(length > 0))
        return d;
    return (2.0 * r * std::sin(length / r * 0.5) / length) * d;
}

}  // namespace

void eccrdcr_build3d(JointWindow* joint)
{
    const EccrdcrParams p = eccrdcr_params(joint);
    PathSet& paths = joint->paths;
    CutPath* f1 = paths.templatePath(PS_DISP, 0, ECCRDCR_SLOT_FLAT_FIRST, 0);
    CutPath* f2 = paths.templatePath(PS_DISP, 0, ECCRDCR_SLOT_FLAT_SECOND, 0);
    CutPath* g1 = paths.cutLine(PS_DISP, 0, ECCRDCR_SLOT_FIRST_RULING, 0);
    CutPath* g2 = paths.cutLine(PS_DISP, 0, ECCRDCR_SLOT_SECOND_RULING, 0);
    CutPath* normals = paths.cutLine(PS_DISP, 0, ECCRDCR_SLOT_NORMALS, 0);
    CutPath* o1 = paths.cutLine(PS_DISP, 0, ECCRDCR_SLOT_FIRST_WALL, 0);
    CutPath* i1 = paths.cutLine(PS_DISP, 0, ECCRDCR_SLOT_FIRST_WALL, 1);
    CutPath* o2 = paths.cutLine(PS_DISP, 0, ECCRDCR_SLOT_SECOND_WALL, 0);
    CutPath* i2 = paths.cutLine(PS_DISP, 0, ECCRDCR_SLOT_SECOND_WALL, 1);

    const double h = p.wall / 2.0;
    const double r1 = p.od / 2.0;
    const double r2 = p.od2 / 2.0;
    const bool rolled = p.breaks == 0;
    const int colour = messagelist_has(joint->messages, 0, "-RenderColor") ? WARNING_OUTER_COLOUR : OUTER_COLOUR;
    const bool annotate = kit_annotate() != 0;

    // Every line holds one point per ruling; a short one builds fewer strips.
    const int strips = std::min({f1->count(), f2->count(), g1->count(), g2->count(), normals->count()}) - 1;
    if (strips > 0) {
        const CutPoint firstLike = *g1->at(0);
        const CutPoint secondLike = *g2->at(0);
        Vec a = vec(firstLike);
        Vec b = vec(secondLike);
        const int middle = g1->nearestParam(0.0f);
        const Vec zHat{0, 0, 1};
        for (int i = 0; i < strips; ++i) {
            const unsigned k = static_cast<unsigned>(i);
            Vec d1 = vec(*f1->at(k + 1)) - vec(*f1->at(k));
            Vec d2 = vec(*f2->at(k + 1)) - vec(*f2->at(k));
            if (rolled) {
                d1 = rolledStep(d1, r1);
                d2 = rolledStep(d2, r2);
            }
            // The flat frame of ruling i: along it towards the first end, and across.
            const Vec u = unit(vec(*f1->at(k)) - vec(*f2->at(k)));
            const Vec w = unit(cross(u, zHat));
            // The space frame of the folded ruling i, turned towards the next ruling.
            const Vec e = unit(a - b);
            const Vec stepA = vec(*g1->at(k + 1)) - a;
            Vec stepB = vec(*g2->at(k + 1)) - b;
            if (!(norm(stepB) > norm(stepA)))
                stepB = stepA;
            const Vec n = unit(cross(stepB, e));
            const Vec m = unit(cross(e, n));
            const Vec aNext = a + dot(d1, u) * e + dot(d1, w) * m + dot(d1, zHat) * n;
            const Vec bNext = b + dot(d2, u) * e + dot(d2, w) * m + dot(d2, zHat) * n;

            const Vec nHere = h * vec(*normals->at(k));
            const Vec nNext = h * vec(*normals->at(k + 1));
            const CutPoint outer[] = {corner(aNext + nNext, firstLike), corner(bNext + nNext, secondLike),
                                      corner(b + nHere, secondLike), corner(a + nHere, firstLike)};
            joint->addQuad(MESH, &outer[0], &outer[1], &outer[2], &outer[3], colour, 0, nullptr);
            const CutPoint inner[] = {corner(bNext - nNext, secondLike), corner(aNext - nNext, firstLike),
                                      corner(a - nHere, firstLike), corner(b - nHere, secondLike)};
            joint->addQuad(MESH, &inner[0], &inner[1], &inner[2], &inner[3], INNER_COLOUR, 0, nullptr);
            if (annotate && i == middle)
                model3d_addtube(&joint->scene, MESH, outer[3], outer[2], (p.od + p.od2) / 90.0f,
                                model3d_parsecolor(joint->setting("LineColorAxis")), 5);
            a = aNext;
            b = bNext;
        }
    }

    // The wall's thickness at both ends.
    const int rims = std::min({o1->count(), i1->count(), o2->count(), i2->count()}) - 1;
    for (int j = 0; j < rims; ++j) {
        const unsigned k = static_cast<unsigned>(j);
        joint->addQuad(MESH, i1->at(k), o1->at(k), o1->at(k + 1), i1->at(k + 1), END_COLOUR, 1, nullptr);
        joint->addQuad(MESH, i2->at(k), o2->at(k), o2->at(k + 1), i2->at(k + 1), END_COLOUR, 0, nullptr);
    }

    joint->scene.addPart(MESH, p.units.c_str(), nullptr, 1);
    model3d_addaxes(joint, MESH, 0.7f * p.od, 0.01f * p.od, "+Roll", "-", "+Set", "-", "+Run", "-");

    // The first end's centre and the way to the second end's.
    const float s = (p.od + p.od2) / 50.0f;
    const int guide = model3d_parsecolor(joint->setting("LineColorGuidelines"));
    const CutPoint origin{};
    model3d_addball(&joint->scene, MESH, origin, s, guide, nullptr);
    const Vec toward = (4.0 * s) * unit(Vec{p.roll, p.set, p.run});
    model3d_addtube(&joint->scene, MESH, origin, corner(toward, origin), s / 2.0f, guide, 4);
}

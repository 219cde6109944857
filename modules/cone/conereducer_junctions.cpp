// The perpendicular cut at the reducer's two junctions: one of the two
// outlines that meet there is rebuilt point by point where a section plane
// through each of its points (containing its inward direction and its own
// part's axial or generator direction) crosses the other outline. Which
// one is rebuilt follows from where the cone's inside surface meets the
// joint plane: inside the pipe's wall, the pipe's outline gives way.
#include "modules/cone/conereducer.h"

#include <cmath>

#include "app/joint/joint_window.h"
#include "geometry/cut_path.h"
#include "geometry/geom_helpers.h"
#include "geometry/path_kinds.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"

namespace {

constexpr float START = 1e14f;

struct JunctionCase {
    int cL, eL;
    float rL;
    int cM, eM;
    float mOutside, mInside;
    float gate;
    bool pipeCase;       // the section plane holds the z direction; else the cone's generator
    bool betterIsLarger;  // of z (pipe case) or of the distance along the generator
};

CutPoint minus(const CutPoint& a, const CutPoint& b)
{
    return vector3(a.x - b.x, a.y - b.y, a.z - b.z);
}

void rebuild(JointWindow* joint, int set, const JunctionCase& k)
{
    PathSet& paths = joint->paths;
    CutPath* L = paths.templatePath(set, k.cL, k.eL, 2);
    const CutPath* M = paths.templatePath(set, k.cM, k.eM, 2);
    const CutPath* outsideCut = paths.cutLine(set, k.cL, k.eL, 0);
    if (!L || !M || !outsideCut)
        return;
    const ConereducerParams& p = conereducer_params(joint);
    const CutPoint coneAxis = vector3(p.roll, p.set, p.run);
    CutPath W;
    W.kind = outsideCut->kind;
    W.circumference = outsideCut->circumference;
    W.joint = outsideCut->joint;
    W.component = outsideCut->component;
    W.reversed = outsideCut->reversed;
    W.cachedLength = -1.0f;
    const int mCount = M->count();
    for (int i = 0; i < L->count(); ++i) {
        CutPoint A, B;
        joint->mapTo3D(&A, L->at(i), k.cL, k.rL, k.rL, 0);
        joint->mapTo3D(&B, L->at(i), k.cL, k.rL, static_cast<float>(0.98 * k.rL), 0);
        const CutPoint d = minus(B, A);
        CutPoint N, normal;
        if (k.pipeCase) {
            normal = vector3(-d.y, d.x, 0.0f);
        } else {
            CutPoint C;
            C.rotateAbout(A, coneAxis, 0.05f);
            const CutPoint e = minus(C, A);
            N.unit(cross3(e, d));
            normal = cross3(N, d);
        }
        float best = k.betterIsLarger ? -START : START;
        bool found = false;
        CutPoint X = A;
        for (const float radius : {k.mOutside, k.mInside}) {
            for (int j = 0; j < mCount; ++j) {
                CutPoint P, Q;
                joint->mapTo3D(&P, M->wrapAt(j), k.cM, k.mOutside, radius, 0);
                joint->mapTo3D(&Q, M->wrapAt(j + 1), k.cM, k.mOutside, radius, 0);
                const float t = line_plane_intersect(nullptr, P, Q, A, normal);
                if (!(t >= 0.0f && t <= 1.0f) || minus(P, A).norm() >= k.gate)
                    continue;
                const CutPoint Xt = vector3(P.x + t * (Q.x - P.x), P.y + t * (Q.y - P.y), P.z + t * (Q.z - P.z));
                const float value = k.pipeCase ? Xt.z : plane_distance(N, A, Xt);
                if (k.betterIsLarger ? value > best : value < best) {
                    best = value;
                    X = Xt;
                    found = true;
                }
            }
        }
        // A point with no crossing near it keeps its own place.
        if (!found)
            X = A;
        W.pushXYZ(X.x, X.y, X.z, A.param, A.radius, A.angle, A.tag);
    }
    W.mapTo(L, k.rL, k.cL, 0);
    L->kind = PM_ENDCUT;
}

}  // namespace

void conereducer_junctions(JointWindow* joint, int set)
{
    const CutPath& planes = conereducer_plane_path(joint);
    const ShapeParams* s0 = joint->shape(0);
    const ShapeParams* s1 = joint->shape(1);
    const ShapeParams* s2 = joint->shape(2);
    if (planes.count() < 4 || !s0 || !s1 || !s2)
        return;
    const ConereducerParams p = conereducer_params(joint);
    const float R0 = s0->radius1, R1 = s1->radius1, R2 = s2->radius1;
    const float T0 = s0->thickness, T1 = s1->thickness, T2 = s2->thickness;

    const CutPoint* n1 = planes.at(1);
    CutPoint q;
    joint->doPoint(&q, R0 - T0, R1 - T1, conereducer_seam_angle(n1->x, n1->y), 1, 0, 0);
    const float rho1 = std::hypot(q.x, q.y);
    if (R0 - T0 < rho1 && rho1 <= R0)
        rebuild(joint, set, {0, 0, R0, 1, 0, R1, R1 - T1, T1 + T0, true, false});
    else
        rebuild(joint, set, {1, 0, R1, 0, 0, R0, s0->radius2 - T0, T1 + T0, false, true});

    const CutPoint* n3 = planes.at(3);
    joint->doPoint(&q, R1 - T1, R2 - T2, angle_near(nullptr, -n3->x, -n3->y, n3->x), 1, 1, 0);
    const float rho2 = std::hypot(q.x - p.roll, q.y - p.set);
    if (R2 - T2 < rho2 && rho2 <= R2)
        rebuild(joint, set, {2, 0, R2, 1, 1, R1, R1 - T1, T1 + T2, true, true});
    else
        rebuild(joint, set, {1, 1, R1, 2, 0, R2, s2->radius2 - T2, 2.0f * (T1 + T2), false, false});
}

// The cone branch module's 3D scene: both walls over their own lengths,
// trimmed by their rendered lines, the component labels and axes while
// "Annotate" is on, and the direction the branch moves in when the view is
// exploded.
#include "modules/cone/conebranch.h"

#include <algorithm>
#include <cmath>

#include "app/joint/joint_window.h"
#include "app/settings/settings.h"
#include "geometry/cut_point.h"
#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "model3d/axes_labels.h"
#include "model3d/text3d.h"
#include "modules/kit/module_kit.h"

namespace {

// (y, z) of a vector turned by angle.
void turnYZ(CutPoint* v, float angle)
{
    // A positive angle turns +y toward +z, so a caller passing -theta turns +z toward +y. Both old
    // values are saved first because each result needs both.
    const float c = std::cos(angle), s = std::sin(angle);
    const float y = v->y, z = v->z;
    v->y = y * c - z * s;
    v->z = y * s + z * c;
}

void labels(JointWindow* joint, const ConeBranchParams& p, const ConeScenePlan& plan)
{
    const ShapeParams* H = joint->shape(0);
    const ShapeParams* B = joint->shape(1);
    if (!H || !B)
        return;
    {
        Text3D text;
        text.init(joint, 0);
        // The text size is an eighth of the mean end diameter: 10 and 6 give 1.
        const float s0 = (p.mainOD2 + p.mainOD) * 0.0625f, h0 = H->halfAngle;
        const bool miter = p.cls == ConeClass::Miter;
        const float z = miter ? plan.headerStart : plan.headerEnd, D = miter ? p.mainOD : p.mainOD2;
        // The sign of k moves the label into the header from whichever end it sits at: up from the
        // start for the miter, down from the end otherwise, by 0.4 of the text size along the
        // slope.
        const float k = (miter ? -0.4f : 0.4f) * s0;
        const int first = miter ? 1 : 0, second = miter ? 0 : 1;
        CutPoint O = vector3(D / 2 - k * std::sin(h0), 0.0f, z - k * std::cos(h0));
        CutPoint u = vector3(-std::sin(h0), 0.0f, -std::cos(h0));
        const CutPoint v = vector3(0.0f, 1.0f, 0.0f);
        const char* name = joint->componentName(0);
        text.drawText(name, O, u, v, 0.0f, s0, first, KIT_LABEL_COLOUR);
        // The second label sits on the opposite wall: x is mirrored and the text runs the other
        // way along the axis.
        O.x = -O.x;
        u = vector3(-std::sin(h0), 0.0f, std::cos(h0));
        text.drawText(name, O, u, v, 0.0f, s0, second, KIT_LABEL_COLOUR);
    }
    {
        Text3D text;
        text.init(joint, 1);
        const float s1 = (p.branchOD2 + p.branchOD) * 0.0625f, h1 = B->halfAngle, k1 = 0.4f * s1;
        // The offset along x can go in before the turn, since a turn about x leaves x alone. The
        // vertical offset has to wait until after it, or it would be turned too.
        CutPoint O = vector3(p.branchOD2 / 2 + p.offset - k1 * std::sin(h1), 0.0f, plan.branchEnd - k1 * std::cos(h1));
        CutPoint u = vector3(-std::sin(h1), 0.0f, -std::cos(h1));
        CutPoint v = vector3(0.0f, 1.0f, 0.0f);
        for (CutPoint* w : {&O, &u, &v})
            turnYZ(w, -p.theta);
        O.y += p.verticalOffset;
        const char* name = joint->componentName(1);
        text.drawText(name, O, u, v, 0.0f, s1, 0, KIT_LABEL_COLOUR);
        // Mirrors x about the branch's axis at x = offset, not about zero: offset 2 and x 5 give
        // -1.
        O.x = 2 * p.offset - O.x;
        u.y = -u.y;
        u.z = -u.z;
        text.drawText(name, O, u, v, 0.0f, s1, 1, KIT_LABEL_COLOUR);
    }
    float r = H->eval(4, 0.0f);
    // A radius outside the cone's own range falls back to the larger end, which keeps the axes in
    // proportion to the header.
    if (r > H->radiusMax || r < H->radiusMin)
        r = H->radiusMax;
    model3d_addaxes(joint, 0, 1.3f * r, 1.3f * r / 100.0f, "+", "-", "90", "270", "0", "180");
}

}  // namespace

ConeScenePlan conebranch_scene_plan(JointWindow* joint)
{
    const ConeBranchParams& p = conebranch_params(joint);
    ConeScenePlan plan;
    // Axial zero lies at the origin distance from the start: length 10 and origin 4 run from -4 to
    // 6.
    plan.branchStart = -p.branchOrg;
    plan.branchEnd = p.branchLen - p.branchOrg;
    plan.headerStart = -p.mainOrg;
    plan.headerEnd = p.mainLen - p.mainOrg;
    plan.headerMode = joint->paths.rowViews(0, 0).empty() ? 1 : 2;
    return plan;
}

void conebranch_explode(JointWindow* joint, ConeScenePlan* plan)
{
    const ConeBranchParams p = conebranch_params(joint);
    const ShapeParams* H = joint->shape(0);
    const ShapeParams* B = joint->shape(1);
    // The plan's explode vector is left as it was, zero by default, so the branch then stays in
    // place.
    if (!H || !B)
        return;
    const float theta = p.theta, st = std::sin(theta), ct = std::cos(theta);
    const float span = plan->headerEnd - plan->headerStart;
    const std::string& s = p.surfaceKeyword;
    float E[3];
    if (p.cls == ConeClass::Branch) {
        // The distance covers the longer of the header's span and the branch's length plus its
        // smaller diameter, taken along the branch axis (0, st, ct).
        const float m = std::max(span, 2.0f * B->radiusMin + B->length);
        E[0] = 0.0f;
        E[1] = m * st;
        E[2] = m * ct;
        // A branch narrowing toward its far end moves out the other way,
        // unless it ends on the surface or the far inside wall, or on the
        // inside wall with a perpendicular header cut.
        const bool keep = s == "surface" || s == "farinsidewall" || (s == "insidewall" && p.primaryKeyword == "perpcut");
        if (!keep && B->radius1 > B->radius2)
            for (float& c : E)
                c = -c;
        // This cut type replaces the vector with one of 1.5 header spans, so the reversal above
        // does not carry over.
        if (p.headCutType == 1) {
            const float e = 1.5f * span;
            // Here the branch leaves straight along the header's axis, toward the side it leans
            // to. E[2] still has the sign of ct, because "surface" is never reversed above.
            if (s == "surface" && ((H->apexHeight <= 0.0f && theta < 1.5707964f) ||
                                   (H->apexHeight >= 0.0f && theta > 1.5707964f))) {
                E[0] = 0.0f;
                E[2] = sign_f(E[2]) * e;
                E[1] = 0.0f;
            } else {
                E[0] = 0.0f;
                E[1] = e * st;
                E[2] = e * ct;
            }
            if (B->apexHeight < 0.0f && s != "surface" && s != "farinsidewall")
                for (float& c : E)
                    c = -c;
        }
    } else {
        const float e = 1.5f * span;
        E[0] = 0.0f;
        E[1] = e * st;
        E[2] = e * ct;
    }
    for (int i = 0; i < 3; ++i)
        plan->explode[i] = E[i];
}

void conebranch_build3d(JointWindow* joint, WPARAM wParam)
{
    ConeScenePlan plan = conebranch_scene_plan(joint);
    // The walls come first: they get pointers to the ranges and may move them, and both the labels
    // and the explode distance use the ranges as built.
    kit_build_wall(joint, wParam, 1, &plan.branchStart, &plan.branchEnd, 2, 2);
    kit_build_wall(joint, wParam, 0, &plan.headerStart, &plan.headerEnd, plan.headerMode, plan.headerMode);
    const ConeBranchParams p = conebranch_params(joint);
    if (kit_annotate())
        labels(joint, p, plan);
    conebranch_explode(joint, &plan);
    const CutPoint zero;
    const CutPoint E = vector3(plan.explode[0], plan.explode[1], plan.explode[2]);
    // The header stays at the origin and only the branch carries the explode vector.
    kit_add_part(joint, 0, &zero);
    kit_add_part(joint, 1, &E);
}

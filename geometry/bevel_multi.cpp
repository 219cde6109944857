// The multi-pass bevel modes: the component's outside and inside template
// lines are rewritten point by point from the partner's lines; the combined
// outline stays empty.
#include <cmath>

#include "geometry/bevel_builder.h"
#include "geometry/bevel_context.h"
#include "geometry/geom_helpers.h"
#include "geometry/joint_face.h"
#include "geometry/shape_params.h"

namespace {

// The 3D line supplies the joint, while the flat line supplies the kind, circumference and
// reversed flag. Both lists must be prepared before replaceClosed overwrites the flat lines.
void prepareList(CutPath* list, const CutPath* outer3D, const CutPath* outerFlat, int index)
{
    list->clear();
    list->joint = outer3D->joint;
    list->component = index;
    list->kind = outerFlat->kind;
    list->circumference = outerFlat->circumference;
    list->reversed = outerFlat->reversed;
}

// The first point is added again at the end because the sweep leaves out the last one; an empty
// list stays empty.
void replaceClosed(CutPath* line, const CutPath& list)
{
    line->copyFrom(&list);
    if (line->count() > 0)
        line->push(line->points.front());
    line->cachedLength = -1.0f;
}

}  // namespace

int cutpath_genbevel_multi(CutPath* out, int index, CutPath* outer3D, CutPath* /*inner3D*/,
                           CutPath* outerFlat, CutPath* innerFlat, CutPath* partnerA,
                           CutPath* partnerB, int end, int mode)
{
    out->clear();
    out->kind = outerFlat->kind;
    out->circumference = outerFlat->circumference;
    out->reversed = end == 0 ? 1 : 0;
    BevelContext ctx;
    if (!ctx.setUp(outer3D->joint, index, end, outer3D))
        return 0;
    CutPath firstList, secondList;
    prepareList(&firstList, outer3D, outerFlat, index);
    prepareList(&secondList, outer3D, outerFlat, index);
    const ShapeParams* W = ctx.W;
    const float Wr = W->radius1, Wt = W->thickness;
    const float Or = ctx.O->radius1, Ot = ctx.O->thickness;
    if (ctx.isPlate()) {
        // Two module points whose partner radii differ by 0.01 give the direction across the
        // plate. A quarter turn in the y-z plane then gives nrm, so dir (0, 1, 0) yields nrm (0,
        // 0, -1).
        const CutPoint P0 = ctx.doPoint(Wr, Or, 0.0f, index, 0, BEVEL_POINT);
        const CutPoint P1 = ctx.doPoint(Wr, Or - 0.01f, 0.0f, index, 0, BEVEL_POINT);
        ctx.dir.unit(bevel_sub(P1, P0));
        ctx.nrm = CutPoint();
        ctx.nrm.y = ctx.dir.z;
        ctx.nrm.z = -ctx.dir.y;
    }
    // The last point is left out because a closed line repeats its first point there. Five points
    // give four here, and replaceClosed adds the fifth.
    for (int j = 0; j + 1 < outer3D->count(); ++j) {
        const CutPoint& Q = *outer3D->points[static_cast<size_t>(j)];
        const float t = Q.param;
        const CutPoint P = ctx.doPoint(Wr - Wt, Or, t, ctx.partner, end, BEVEL_POINT);
        const CutPoint A = ctx.lift(partnerA, t, Or, 0);
        const CutPoint B = ctx.lift(partnerB, t, Or - Ot, 0);
        const float rA = ctx.radial(A), rB = ctx.radial(B);
        const float outerA = ctx.isPlate() ? 0.0f : ctx.outerAt(A.z);
        const float innerA = ctx.isPlate() ? -Wt : ctx.innerAt(A.z);
        const float outerB = ctx.isPlate() ? 0.0f : ctx.outerAt(B.z);
        const float innerB = ctx.isPlate() ? -Wt : ctx.innerAt(B.z);
        CutPoint first, second;
        if ((mode & 0xF) == 2) {
            bool crossing = false;
            float dA = 0.0f, dB = 0.0f;
            if (end == 0 && rA > outerA) {
                crossing = true;
                dA = rA - outerA;
                dB = rB - outerB;
            } else if (end == 1 && rA < innerA) {
                crossing = true;
                dA = rA - innerA;
                dB = rB - innerB;
            }
            if (crossing) {
                // The signed distance to the surface is taken as linear from dB at B to dA at A,
                // and f is its zero: dB = -0.1 and dA = 0.3 give 0.1 / 0.4 = 0.25. When both lie
                // on the same side, the clamp falls back to the point nearer the surface.
                float f = dA == dB ? 0.0f : -dB / (dA - dB);
                f = std::fmax(0.0f, std::fmin(1.0f, f));
                first = bevel_lerp(B, A, f);
                cutpoint_setpolar(W, &first);
                // The point on the opposite surface uses a partner radius interpolated with the
                // same f, so both points refer to the same depth in the partner's wall.
                second = ctx.doPoint(end == 0 ? Wr - Wt : Wr, B.radius + f * (A.radius - B.radius), t,
                                     index, end, BEVEL_POINT);
            } else if (end == 0) {
                first = Q;
                second = P;
            } else {
                first = P;
                second = Q;
            }
        } else {
            const CutPoint& lower = rA < rB ? A : B;
            const CutPoint& upper = rA < rB ? B : A;
            // End 0 keeps the point with the smaller radial value and end 1 the larger. Both lists
            // get this one point and differ only in the radius set below.
            first = second = end == 0 ? lower : upper;
            cutpoint_setpolar(W, &first);
            cutpoint_setpolar(W, &second);
            // These radii must be set after cutpoint_setpolar, which writes the radius itself.
            first.radius = end == 0 ? Wr : Wr - Wt;
            second.radius = end == 0 ? Wr - Wt : Wr;
        }
        CutPoint flat1, flat2;
        if (ctx.joint) {
            ctx.joint->mapPoint(&first, &flat1, index);
            ctx.joint->mapPoint(&second, &flat2, index);
        }
        firstList.push(&flat1);
        secondList.push(&flat2);
    }
    // The first list belongs to the outside surface at end 0 but to the inside surface at end 1,
    // so the targets swap with the end.
    replaceClosed(end == 0 ? outerFlat : innerFlat, firstList);
    replaceClosed(end == 0 ? innerFlat : outerFlat, secondList);
    return 0;
}

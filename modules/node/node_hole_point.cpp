// Hole points: the record of a line that misses the pierced component, and
// after the partner loop the hole counter "holevalid" and the miss bits of
// "EndMissesMitered" that the hole generator reads after its sweep.
#include <cmath>

#include "app/joint/joint_window.h"
#include "geometry/cut_path.h"
#include "geometry/geom_helpers.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "modules/node/node_endcut_reach.h"
#include "modules/node/node_hole_counts.h"
#include "modules/node/node_point_call.h"

namespace {

// Judges one hole point in two steps that share the NodeCall. node_hole_miss notes how near a
// surface line that misses component c comes to c's axis, and where along the line.
// node_hole_finish then compares this with the best hit and adds to the hole counter and the miss
// bits, unless the call is quiet.
constexpr int ROW_ALIGNED = 6;
constexpr int ROW_BEVELCUT = 7;

}  // namespace

void node_hole_miss(NodeCall& call, NodeCall::Partner& p)
{
    const int c = call.c;
    call.ownPoint = node_no_point();
    if (!call.ownMissed)
        return;
    const CutPoint origin, axis = vector3(0.0f, 0.0f, 1.0f);
    float s = NODE_NAN;
    call.closeD = line_line_closest(&s, nullptr, p.A, p.B, origin, axis);
    call.closeT = s;
    // closeT0 keeps the value when the end-cut test below drops closeT, so that node_hole_finish
    // can tell a dropped approach from none.
    call.closeT0 = s;
    if (!call.g.mitered)
        return;
    // The closest approach in the part of c that c's own end cut takes away
    // is no near miss.
    CutPoint own = p.A;
    own.x = p.A.x + s * (p.B.x - p.A.x);
    own.y = p.A.y + s * (p.B.y - p.A.y);
    own.z = p.A.z + s * (p.B.z - p.A.z);
    const float phi = angle_near(nullptr, own.x, own.y, 0.0f);
    const float R = call.g.outside(c);
    CutPoint Q;
    Q.x = R * std::sin(phi);
    Q.y = R * std::cos(phi);
    Q.z = own.z;
    Q.param = call.a;
    Q.radius = R;
    Q.angle = phi;
    CutPoint F;
    if (const ShapeParams* shape = call.joint->shape(c))
        shape->toFlat(&Q, &F);
    const int set = (call.flags & NODE_DISPLAY_SET) ? PS_DISP : PS_PRINT;
    CutPoint L;
    if (const CutPath* line = call.joint->paths.templatePath(set, c, 0, p.out ? 0 : 1))
        node_endcut_point_at_angle(call.joint, set, c, p.out ? 0 : 1, line, &L, phi);
    if (L.x > F.x)
        call.closeT = NODE_NAN;
    // An approach too far from the axis counts as none at all, closeT0 included: an OD of 4 with a
    // wall of 0.25 puts the limit at 2.25.
    if (!node_missing(call.closeT) && call.closeD > call.g.pipe(call.g.pipeOf(c)).x / 2.0f + call.g.wall(c))
        call.closeT = call.closeD = call.closeT0 = NODE_NAN;
}

void node_hole_finish(NodeCall& call)
{
    if (call.quiet)
        return;
    JointWindow* joint = call.joint;
    const int c = call.c;
    const size_t ic = static_cast<size_t>(c);
    const bool piece = call.g.mitered && c <= 1;
    int found = 0;
    if (call.best == c) {
        if (call.ownHit && call.ownFar + call.tol >= call.bestT) {
            node_count_hole(joint);
        }
    } else if (piece && call.miterHit[ic] && call.miterFar[ic] > call.bestT) {
        found |= NODE_MISS_BEYOND_MITER;
        call.ownPoint.tag |= NODE_TAG_BEYOND_MITER;
    }
    // With both miter hits present and at least one of them clipped, neither the none bit nor the
    // result bit is set.
    const bool clipped = piece && call.miterHit[0] && call.miterHit[1] && (call.miterClip[0] || call.miterClip[1]);
    if (!clipped) {
        if (call.best < 0) {
            const bool templateDrop = node_missing(call.closeT) && !node_missing(call.closeT0);
            if (!(templateDrop && call.g.primary == ROW_BEVELCUT && call.g.through == ROW_ALIGNED))
                found |= NODE_MISS_NONE;
        } else {
            found |= NODE_MISS_RESULT;
        }
    }
    const float r1 = call.r1;
    // A near miss beyond the result: with r1 2, the line must come within 2.02 of c's axis, at a
    // closeT more than 0.08 past bestT.
    if (call.best >= 0 && call.best != c && call.closeT > call.bestT && call.closeD - r1 < 0.01f * r1 &&
        call.closeT - call.bestT > 0.04f * r1)
        found |= NODE_MISS_NARROW;
    node_count_misses(joint, found);
}

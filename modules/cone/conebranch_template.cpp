// The cone branch module's template lines: per pass, the outside and inside
// cut lines unrolled onto the component's template, the header's decision
// between a hole and an end cut (or, end to end, the pruning of a line
// that turns back), the outline the construction entry asks for, and the
// quadrant marks.
#include "modules/cone/conebranch.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "app/settings/settings.h"
#include "geometry/bevel_builder.h"
#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "geometry/template_seam.h"
#include "modules/kit/kit_end_views.h"

namespace {

constexpr int WARN_ALL = static_cast<int>(0xFFFF0000u);

// A mapped line whose angle round the axis changes its sense (seam jumps
// aside), or an empty one.
bool turnsBack(const CutPath* L)
{
    // An empty line counts as turning back, so callers also check the point count before they
    // conclude anything about its shape.
    if (L->count() == 0)
        return true;
    int sense = 0;
    for (int i = 0; i < L->count(); ++i) {
        const float d = L->wrapAt(i)->angle - L->wrapAt(i - 1)->angle;
        // A step of half a turn or more is taken for the seam and skipped: from 3.1 to -3.1 is
        // -6.2 and says nothing about the sense.
        if (std::fabs(d) >= GEOM_PI)
            continue;
        // A step of zero counts as backward.
        const int s = d > 0.0f ? 1 : -1;
        if (sense == 0)
            sense = s;
        else if (s != sense)
            return true;
    }
    return false;
}

void setKind(CutPath* a, CutPath* b, int kind)
{
    a->kind = b->kind = kind;
}

void setReversed(CutPath* a, CutPath* b, int reversed)
{
    a->reversed = b->reversed = reversed;
}

bool passesQuarters(const CutPath* L)
{
    // A line that really goes round the axis has a point at each of the four quarter angles.
    // headerLines prunes such a line and drops others that turn back.
    for (float a : {GEOM_PI, 0.0f, GEOM_HALF_PI, -GEOM_HALF_PI})
        if (L->pointAtAngle(nullptr, a) < 0)
            return false;
    return true;
}

// The header's lines 0 and 1 of pass p: 0, or the code that stops the call.
int headerLines(JointWindow* joint, const ConeBranchParams& p, CutPath* l0, CutPath* l1, int pass)
{
    if (p.cls == ConeClass::Branch) {
        const bool bad0 = turnsBack(l0), bad1 = turnsBack(l1);
        const bool usable = l0->count() >= 3 && l1->count() >= 3;
        // One surface's line goes round the header's axis and the other's does not, so they fit
        // neither a hole nor an end cut. Both are dropped and the nonzero code ends
        // conebranch_genpath2d.
        if (usable && bad0 != bad1) {
            l0->clear();
            l1->clear();
            joint->addMessage(1, "Branch wall bevel is on the header axis. This is a boundary condtion that can not "
                                 "result in a useful template. So, it is not drawn.");
            joint->paramI("headCT_E", 0, 0);
            setKind(l0, l1, PM_HOLECUT);
            return 1;
        }
        const int reversed = pass == 0 ? 1 : 0;
        // The count test keeps an empty line, which turnsBack also reports, from turning an end
        // cut into a hole.
        if ((bad0 && l0->count() >= 3) || (bad1 && l1->count() >= 3)) {
            joint->paramI("headCT_E", 0, 0);
            setKind(l0, l1, PM_HOLECUT);
            setReversed(l0, l1, reversed);
        } else {
            setKind(l0, l1, PM_ENDCUT);
            setReversed(l0, l1, reversed);
            // Beyond a quarter turn the points are put in the opposite order, after the reversed
            // flag has been set.
            if (p.theta > GEOM_HALF_PI) {
                l0->reverse();
                l1->reverse();
            }
            joint->paramI("headCT_E", 1, 0);
        }
        return 0;
    }
    bool still[2] = {false, false};
    CutPath* lines[2] = {l0, l1};
    for (int k : {1, 0}) {
        CutPath* L = lines[k];
        if (!turnsBack(L))
            continue;
        if (passesQuarters(L))
            conebranch_prunepath(L);
        else
            L->clear();
    }
    // Lines cleared or pruned away above fall under three points here; one such line is enough to
    // give up the end cut for both.
    for (int k = 0; k < 2; ++k)
        still[k] = lines[k]->count() < 3;
    if (still[0] || still[1]) {
        l0->clear();
        l1->clear();
        joint->paramI("headCT_E", 0, 0);
        setKind(l0, l1, PM_HOLECUT);
        if (p.cls == ConeClass::Interference) {
            // A primary line that turns back round its axis holds a
            // generator of the secondary that only touches the primary; a
            // sweep fine enough to sample it finds no point there and
            // refuses the primary's hole alone. Every sweep answers so,
            // whatever its step: the secondary, cut all round, is still drawn.
            joint->addMessage(1, "");
            joint->addMessage(WARN_ALL, "Header cone hole not generated.");
            return 1;
        }
        joint->addMessage(255, "Could not generate End to End joint because of invalid orientation of components.");
        return 255;
    }
    setKind(l0, l1, PM_ENDCUT);
    setReversed(l0, l1, 1);
    joint->paramI("headCT_E", 1, 0);
    return 0;
}

// Makes sure the branch's lines of the set exist; false when either
// component has an error of its own.
bool branchReady(JointWindow* joint, int set)
{
    // The display set uses the resolution from the settings; other sets pass 0.
    const int n = set == PS_DISP ? settings_resolution() : 0;
    // The 3D cut lines must come first, because the 2D step maps them onto the template.
    joint->genPath(GP_3D, 1, set, n);
    joint->genPath(GP_2D, 1, set, n);
    return joint->messages.find(0, -1, 1) == 0 && joint->messages.find(1, -1, 1) == 0;
}

void directionRepair(CutPath* l0, CutPath* l2, CutPath* l3)
{
    // Only l2 is tested; l3 turns along with it, so the pair keeps one direction.
    if (l2->reversed != l0->reversed) {
        l2->reverse();
        l3->reverse();
    }
}

void outline(JointWindow* joint, const ConeBranchParams& p, int op, int component, int set, int pass)
{
    PathSet& paths = joint->paths;
    CutPath* l0 = paths.templatePath(set, component, pass, 0);
    CutPath* l1 = paths.templatePath(set, component, pass, 1);
    CutPath* l2 = paths.templatePath(set, component, pass, 2);
    CutPath* l3 = paths.templatePath(set, component, pass, 3);
    CutPath* c0 = paths.cutLine(set, component, pass, 0);
    CutPath* c1 = paths.cutLine(set, component, pass, 1);
    const ShapeParams* H = joint->shape(0);
    const bool endCut = joint->getI("headCT_E") != 0;
    switch (op) {
    case 3:
        l2->mergeNear(l0, l1);
        return;
    case 4:
        l2->mergeFar(l0, l1);
        return;
    case 5:
    case 6:
        // For an end cut the sign of the header's apex height chooses between the near and the far
        // merge, and ops 5 and 6 act alike. They differ only for a hole.
        if (endCut && H && H->apexHeight > 0.0f)
            l2->mergeNear(l0, l1);
        else if (endCut)
            l2->mergeFar(l0, l1);
        else if (op == 5)
            l2->envelope(l0, l1);
        else
            l2->envelopeCrossing(l0, l1);
        return;
    case 7:
        cutpath_genbevel(l2, 0, c0, c1, l0, l1, nullptr, nullptr, pass, 0);
        return;
    case 10:
        l2->copyFrom(l1);
        return;
    case 11:
        l2->copyFrom(l0);
        return;
    case 12:
        l2->copyFrom(l0);
        l3->copyFrom(l1);
        return;
    default:
        break;
    }
    if (op < 8 || op > 16)
        return;
    if (!branchReady(joint, set))
        return;
    ConstructionEntry b = CONSTRUCTION_EMPTY;
    // The branch's own entry for this pass is needed because its print kinds and outline op decide
    // how its lines are used here.
    conebranch_construction(joint, &b, 1, pass);
    CutPath* B2 = paths.templatePath(set, 1, pass, 2);
    CutPath* B3 = paths.templatePath(set, 1, pass, 3);
    if (op == 8 || op == 9) {
        // With equal print kinds the branch has one outline, so B2 serves for both.
        cutpath_genbevel(l2, 0, c0, c1, l0, l1, B2, b.printKind1 == b.printKind2 ? B2 : B3, pass, 1);
        return;
    }
    if (b.outlineOp == 4) {
        if (op == 14 || op == 16)
            joint->addMessage(WARN_ALL, "This configuration is not useful, it is only included for consistency.");
        l2->copyProps(l0);
        l3->copyProps(l1);
        // Ops 14 and 16 differ from 13 and 15 here just by the last argument, 3 instead of 2, and
        // by the message above.
        cutpath_genbevel(l2, 0, c0, c1, l2, l3, B2, B2, pass, op == 14 || op == 16 ? 3 : 2);
        directionRepair(l0, l2, l3);
        return;
    }
    if (op == 13 || op == 15) {
        l2->copyFrom(l0);
        l3->copyFrom(l1);
        return;
    }
    if (l0->kind == PM_ENDCUT && p.theta > GEOM_HALF_PI)
        l2->mergeNear(l0, l1);
    else if (l0->kind == PM_ENDCUT)
        l2->mergeFar(l0, l1);
    else
        l2->envelopeCrossing(l0, l1);
    l3->copyFrom(l2);
}

void copyPoints(CutPath* to, const CutPath* from)
{
    // Only the points are replaced; the target keeps its kind and direction as set before.
    to->clear();
    for (const CutPoint* q : from->points)
        to->push(q);
}

}  // namespace

int conebranch_genpath2d(JointWindow* joint, int component, int set)
{
    const ConeBranchParams p = conebranch_params(joint);  // a copy: the lines write "headCT_E"
    const float R = (component == 0 ? p.mainOD : p.branchOD) * 0.5f;
    PathSet& paths = joint->paths;
    if (component == 0)
        joint->paramI("headCT_E", 0, 0);
    for (int pass = 0; pass < 2; ++pass) {
        // Cleared before any test, so that a pass skipped below leaves no lines from an earlier
        // call.
        for (int k = 0; k < 4; ++k)
            paths.templatePath(set, component, pass, k)->clear();
        if (!kit_has_template(joint, component)) {
            paths.cutLine(set, component, pass, 0)->clear();
            paths.cutLine(set, component, pass, 1)->clear();
            continue;
        }
        // A component with an error keeps its cut lines but gets an empty template for this pass.
        if (joint->messages.find(component, pass, 1) != 0)
            continue;
        ConstructionEntry e = CONSTRUCTION_EMPTY;
        conebranch_construction(joint, &e, component, pass);
        CutPath* l0 = paths.templatePath(set, component, pass, 0);
        CutPath* l1 = paths.templatePath(set, component, pass, 1);
        // passLimit is the last pass wanted: a limit of 0 leaves out pass 1.
        bool lines = e.passLimit >= pass && e.printKind1 != PRINTKIND_NONE;
        if (lines) {
            paths.cutLine(set, component, pass, 0)->mapTo(l0, R, component, 0);
            paths.cutLine(set, component, pass, 1)->mapTo(l1, R, component, 0);
            // One line with three points is enough to go on; the header's own rules for a short
            // line follow in headerLines.
            lines = l0->count() >= 3 || l1->count() >= 3;
        }
        if (lines) {
            if (component == 0) {
                // A nonzero code goes straight back to the caller, so the second pass is not made.
                if (const int stop = headerLines(joint, p, l0, l1, pass))
                    return stop;
            } else if (p.cls == ConeClass::Branch) {
                setReversed(l0, l1, 0);
            } else {
                setKind(l0, l1, PM_ENDCUT);
                joint->paramI("headCT_E", 1, 0);
                setReversed(l0, l1, 0);
            }
            outline(joint, p, e.outlineOp, component, set, pass);
            paths.mapQuadrants(0, pass);
            paths.mapQuadrants(1, pass);
            if (p.cls == ConeClass::Miter && p.simplify == 0 && pass == 0) {
                for (int c = 0; c < 2; ++c) {
                    const CutPath* L = paths.templatePath(set, c, 0, 0);
                    if (L->count() < 3)
                        continue;
                    // Marks 1 and 3 stand at the start angle (0) less a half turn and at it.
                    for (const auto& [mark, angle] : {std::pair{1, -GEOM_PI}, std::pair{3, 0.0f}}) {
                        CutPoint q;
                        paths.flatQuadrant(&q, c, pass, mark, nullptr);
                        CutPoint at;
                        // Fills in only a mark that mapQuadrants left without a point; marks
                        // already found stay as they are.
                        if (q.param == CUTPOINT_NONE && L->pointAtAngle(&at, angle) >= 0)
                            paths.setFlatQuadrant(&at, c, pass, mark);
                    }
                }
                CutPoint missing;
                missing.param = CUTPOINT_NONE;
                paths.setFlatQuadrant(&missing, 1, pass, 0);
            }
            if (component == 1) {
                copyPoints(l0, paths.templatePath(set, 1, pass, 2));
                l1->clear();
                if (e.printKind1 != e.printKind2)
                    copyPoints(l1, paths.templatePath(set, 1, pass, 3));
            }
        } else {
            paths.templatePath(set, component, pass, 2)->clear();
            paths.templatePath(set, component, pass, 3)->clear();
        }
        if (joint->getI("headCT_E") > 0 && p.secondaryKeyword == "handbevel" && p.primaryKeyword == "perpcut")
            joint->addMessage(WARN_ALL,
                              "This Joint Construction combination is not useful, it is only included for consistency.");
    }
    return 0;
}

void conebranch_prunepath(CutPath* line)
{
    // Works in two walks: forward from the start while param is zero or less, then backward from
    // the end until such a point is met again. Neighbours whose angle runs against the line are
    // removed in pairs.
    const ShapeParams* shape = line->shape();
    int s = 1, i = 0;
    // Each round deletes two points or moves on; a line turns once.
    for (int guard = 0, limit = 2 * line->count() + 2; line->count() >= 3 && guard < limit; ++guard) {
        const int n = line->count();
        auto at = [line](int k) { return line->wrapAt(k); };
        auto index = [n](int k) {
            // The closed line repeats after n - 1 points: with n = 10, -1 becomes 8 and 10 becomes
            // 1.
            while (k < 0)
                k += n - 1;
            while (k >= n)
                k -= n - 1;
            return k;
        };
        // A and B are copies, so that B can be shifted by a turn without changing the line.
        const CutPoint A = *at(i);
        CutPoint B = *at(i + s);
        // Without this a step across the seam would look like a turn back and cost two good
        // points.
        if (shape)
            seam_near_point(*shape, &B, &A);
        auto eraseTwo = [&](int a, int b) {
            const int hi = std::max(index(a), index(b)), lo = std::min(index(a), index(b));
            // The higher index goes first, so that the lower one still names the right point.
            for (int k : {hi, lo}) {
                delete line->points[static_cast<size_t>(k)];
                line->points.erase(line->points.begin() + k);
            }
            // The points have changed, so a length measured earlier no longer holds.
            line->cachedLength = -1.0f;
        };
        int j;
        if (s > 0) {
            if (A.angle > B.angle) {
                eraseTwo(i, i + 1);
                // Steps back to compare the point before the gap with the one after it. Angles
                // 0.1, 0.3, 0.2, 0.4 lose the middle two, and 0.1 is then checked against 0.4.
                j = i - 1;
            } else {
                j = i + 1;
            }
            if (line->count() < 3)
                break;
            if (at(j)->param <= 0.0f) {
                i = j;
                continue;
            }
            // The first positive param ends the forward walk; the backward one starts from the
            // last point, unless its param is already zero or less.
            j = line->count() - 1;
            if (at(j)->param <= 0.0f)
                break;
            i = j;
            s = -1;
        } else {
            if (B.angle > A.angle) {
                eraseTwo(i, i - 1);
                j = i + 1;
            } else {
                j = i - 1;
            }
            if (line->count() < 3)
                break;
            if (at(j)->param <= 0.0f)
                break;
            i = j;
        }
    }
    // Too few points make no line. The empty result lets headerLines fall back from the end cut.
    if (line->count() < 3)
        line->clear();
}

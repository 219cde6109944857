// The cone branch module's GenPath and its 3D cut lines: per component and
// pass, the outside and inside lines the construction entry asks for, swept
// through the module's point function (or, for the codes of a rim, round
// the branch's own circle), after a check of which passes the branch cone
// can reach at all. The miter's primary takes the secondary's lines and
// the end-to-end line is finished from them.
#include "modules/cone/conebranch.h"

#include <algorithm>
#include <cmath>

#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "app/settings/settings.h"
#include "geometry/cone_params.h"
#include "geometry/cut_path.h"
#include "geometry/gen_cut_line.h"
#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"
#include "geometry/path_set.h"
#include "geometry/template_seam.h"
#include "geometry/units.h"
#include "modules/kit/kit_end_views.h"
#include "modules/kit/module_kit.h"

namespace {

constexpr int WARN_ALL = static_cast<int>(0xFFFF0000u);
const char* const SIMPLIFIED = "Joint is simplified to avoid complex cutlines when surfaces are near parallel.";
// Step counts beyond this come only from a vanishing end radius.
constexpr double STEPS_CEILING = 100000.0;

// The marker for a position that has no cut: a default point whose param is CUTPOINT_NONE.
CutPoint missingPoint()
{
    CutPoint m;
    m.param = CUTPOINT_NONE;
    return m;
}

// Kind 0 is the outside line and kind 1 the inside line; both go together so that a pass never
// keeps one line from an earlier run.
void clearPass(JointWindow* joint, int set, int component, int pass)
{
    joint->paths.cutLine(set, component, pass, 0)->clear();
    joint->paths.cutLine(set, component, pass, 1)->clear();
}

// Overwrites all five quadrant slots of the pass, so that a skipped pass cannot go on showing the
// quadrants of an earlier run.
void missingQuadrants(JointWindow* joint, int component, int pass)
{
    const CutPoint m = missingPoint();
    for (int i = 0; i < 5; ++i)
        joint->paths.set3DQuadrant(&m, component, pass, i);
}

// The radius and the sweep flags a header code names.
bool headerRadius(int code, float R0, float R0i, float* radius, unsigned* flags)
{
    *flags = 0;
    // Codes 1 and 4 give the outside radius, 2 and 5 the inside one. Codes 3 and 6 set
    // GC_DO3D_COMP1 and pass 0 or -R0 instead of a header surface. Any other code returns false
    // with the radius untouched, and the caller then leaves that line empty.
    switch (code) {
    case 1:
    case 4:
        *radius = R0;
        return true;
    case 2:
    case 5:
        *radius = R0i;
        return true;
    case 3:
        *radius = 0.0f;
        *flags = GC_DO3D_COMP1;
        return true;
    case 6:
        *radius = -R0;
        *flags = GC_DO3D_COMP1;
        return true;
    default:
        return false;
    }
}

// Starts with both passes kept; feasible only ever takes passes away from this.
struct Keep {
    bool pass0 = true, pass1 = true;
};

// Which passes the branch cone can reach for the chosen construction.
Keep feasible(JointWindow* joint, const ConeBranchParams& p, const ShapeParams& H, const ShapeParams& B)
{
    // Works by locating the branch's apex, once for its outside and once for its inside surface,
    // and testing whether each lies within the header's outside surface or its bore. The apex
    // height's sign and the surface keyword then choose which of these tests rule out a pass.
    Keep k;
    // With equal end radii the branch does not taper, so there is no apex to test; a miter is kept
    // whole as well.
    if (B.radius1 == B.radius2 || p.cls == ConeClass::Miter)
        return k;
    ConeParams Bi(nullptr, 1), Hi(nullptr, 0);
    B.offsetCopy(B.radius1 - B.thickness, &Bi);
    H.offsetCopy(H.radius1 - H.thickness, &Hi);
    const float st = std::sin(p.theta), ct = std::cos(p.theta);
    // Carries the apex from the branch's own axis into joint space: turned by theta, then raised
    // by verticalOffset. With e = -10, theta 90 degrees and verticalOffset 2 it lands at y = 12, z
    // about 0. The turn is about x, so its x is simply p.offset.
    auto apex = [&](const ShapeParams& s, float* y, float* z) {
        const float e = s.eval(0, 0.0f);
        *y = p.verticalOffset + (-e) * st;
        *z = (-e) * ct;
    };
    float Ay, Az, Aiy, Aiz;
    apex(B, &Ay, &Az);
    apex(Bi, &Aiy, &Aiz);
    // Distance of each apex from the header's axis, which is z: an offset of 3 and a height of 4
    // give 5. It is compared below with the header's radius at the apex's z.
    const float dA = std::sqrt(p.offset * p.offset + Ay * Ay), dAi = std::sqrt(p.offset * p.offset + Aiy * Aiy);
    const bool Yo = Ay >= 0.0f, Yi = Aiy >= 0.0f;
    const bool Oo = H.eval(4, Az) > dA, Oi = H.eval(4, Aiz) > dAi;
    const bool Io = Hi.eval(4, Az) > dA, Ii = Hi.eval(4, Aiz) > dAi;
    const bool up = B.apexHeight >= 0.0f;
    const std::string& s = p.surfaceKeyword;
    // near holds the keywords that end at the first wall, so the second pass is dropped at once;
    // deep holds those that go further. "insidepipe" is in both.
    const bool near = s == "surface" || s == "insidewall" || s == "insidepipe";
    const bool deep = s == "through" || s == "insidepipe" || s == "farinsidewall" || s == "faroutsidewall";
    const bool thru = s == "through";
    if (near)
        k.pass1 = false;
    if (up && deep) {
        if (Yo && !Io)
            k.pass0 = false;
        if (thru ? (Yo || Oo) : (Yo || Yi || Oo || Oi))
            k.pass1 = false;
    } else if (up) {
        if ((Yo || Yi) && !Ii)
            k.pass0 = false;
        if (Yo || Yi || Oo || Oi)
            k.pass1 = false;
    } else {
        if ((deep && Oo) || (!deep && Oi) || !Yo)
            k.pass0 = false;
        if (!Yo && (thru ? !Io : !Ii))
            k.pass1 = false;
    }
    // With parallel axes the tests above do not apply, so their result is thrown away, the near
    // rule included, and only the outside apex decides. The exact comparison works because 180
    // degrees is converted as 180 / 180 * GEOM_PI.
    if (p.theta == 0.0f || p.theta == GEOM_PI) {
        k = Keep{};
        if (Oo && B.apexHeight < 0.0f) {
            k.pass0 = false;
            if (near)
                joint->addMessage(255, "No intersections in this configuration. Branch starts inside header.");
        } else if (Oo && B.apexHeight > 0.0f) {
            k.pass1 = false;
        }
    }
    return k;
}

// The primary of the miter: the secondary's lines, point for point, with
// the primary's radii and angles round its own axis.
int miterPrimary(JointWindow* joint, int set, int count)
{
    // The secondary has to be swept before it can be copied. Marking it valid here keeps later
    // requests from sweeping it again over the finished lines.
    if (!joint->isvalid(set, CV_CUTPATHS, 1)) {
        conebranch_genpath3d(joint, 1, set, count);
        joint->markvalid(set, CV_CUTPATHS, 1);
    }
    const ShapeParams* H = joint->shape(0);
    for (int kind = 0; kind < 2; ++kind) {
        CutPath* to = joint->paths.cutLine(set, 0, 0, kind);
        // A full copy keeps the index of every point the same in both lines.
        // conebranch_genmiterpath depends on that: it refuses lines of unequal count and prunes
        // both by the same index.
        to->copyFrom(joint->paths.cutLine(set, 1, 0, kind));
        to->reversed = to->reversed ? 1 : 0;
        to->component = 0;
        const float radius = H ? (kind == 0 ? H->radius1 : H->radius1 - H->thickness) : 0.0f;
        for (CutPoint* q : to->points) {
            // The angle is taken afresh from x and y round the primary's axis, then stepped by
            // turns toward the point's param, so that it runs on across the seam: -3.1 next to a
            // param of 3.0 becomes about 3.18.
            float a = angle_near(nullptr, q->x, q->y, 0.0f);
            if (q->param != 0.0f)
                a = seam_angle_step_near(a, q->param);
            q->angle = a;
            q->radius = radius;
        }
    }
    joint->markvalid(set, CV_CUTPATHS, 0);
    return conebranch_genmiterpath(joint, set);
}

float distance(const CutPoint* a, const CutPoint* b)
{
    return std::sqrt((a->x - b->x) * (a->x - b->x) + (a->y - b->y) * (a->y - b->y) + (a->z - b->z) * (a->z - b->z));
}

// The miter's own simplification where the prepared one failed: the points
// about each transition where the line kinks are swept away.
void fallbackSimplify(JointWindow* joint, const ConeBranchParams& p, CutPath* L, CutPath* I)
{
    // A limit of 0.9 radians per inch, restated per job unit because the walk compares it with
    // angle change over z change. With 25.4 units to the inch it is about 0.035.
    const float s = 0.9f / units_factor("in", p.units.c_str());
    for (float t : {p.transneg, p.transpos}) {
        const int n = L->count();
        for (int i = 0; i + 1 < n; ++i) {
            // Looks for the neighbours whose params enclose the transition, whichever way the line
            // runs.
            const float a0 = L->at(i)->param, a1 = L->at(i + 1)->param;
            if (!((a0 < t && t < a1) || (a1 < t && t < a0)))
                continue;
            CutPoint a, b;
            const CutPoint* Li = L->at(i);
            a.unit(vector3(Li->x - L->at(i + 1)->x, Li->y - L->at(i + 1)->y, Li->z - L->at(i + 1)->z));
            const CutPoint* Lp = L->wrapAt(i - 1);
            b.unit(vector3(Li->x - Lp->x, Li->y - Lp->y, Li->z - Lp->z));
            // Both unit vectors point away from the neighbours toward point i, so a straight line
            // gives -1 and a right angle 0. At -0.7 or below the line bends by less than about 46
            // degrees and is left alone.
            if (a.x * b.x + a.y * b.y + a.z * b.z <= -0.7f)
                continue;
            L->at(i)->tag |= 0x400000;
            L->at(i + 1)->tag |= 0x400000;
            const float d = distance(L->at(i), L->at(i + 1)) / 1.5f;
            // Tags points outward from one side of the kink and returns the angle of the first
            // point it keeps. It stops at distance d, near angle 0 or the seam, or where the line
            // turns too fast for its z. Equal z is tested before the division, which would
            // otherwise divide by zero; guard ends the walk after one round.
            auto walk = [&](int from, int step) {
                const CutPoint* start = L->at(from);
                const CutPoint* prev = start;
                int k = from + step;
                for (int guard = 0; guard < n; ++guard, k += step) {
                    CutPoint* P = L->wrapAt(k);
                    if (distance(start, P) >= d || std::fabs(P->angle) <= 0.01f || std::fabs(P->angle) >= 3.14f ||
                        prev->z == P->z || std::fabs((prev->angle - P->angle) / (prev->z - P->z)) >= s)
                        return P->angle;
                    P->tag |= 0x200000;
                    prev = P;
                }
                return L->wrapAt(k)->angle;
            };
            const float a1w = walk(i, -1), a2w = walk(i + 1, 1);
            // The inside line loses the same range of angles as the outside one, so that both stay
            // matched about the transition.
            const float lo = std::min(a1w, a2w), hi = std::max(a1w, a2w);
            for (CutPoint* q : I->points)
                if (q->angle > lo && q->angle < hi)
                    q->tag |= 0x200000;
            break;
        }
    }
    for (CutPath* line : {L, I}) {
        // Runs from the back so that erasing does not shift the indices still to be visited. Any
        // nonzero tag means removal, and the line owns its points, so each is deleted before its
        // slot goes.
        for (int i = line->count() - 1; i >= 0; --i) {
            if (line->at(i)->tag == 0)
                continue;
            delete line->points[static_cast<size_t>(i)];
            line->points.erase(line->points.begin() + i);
            line->cachedLength = -1.0f;
            joint->addMessage(WARN_ALL, SIMPLIFIED);
        }
    }
}

}  // namespace

// Scales the step count by the ratio of the end radii, doubles it when they differ more than
// fivefold, and holds it between 30 and 100000. A count of 100 with radii 2 and 1 gives 300; with
// radii 6 and 1 it gives 900, doubled to 1800.
int conebranch_steps(int count, float branchRadius, float r1, float r2, const char* units)
{
    const double N = count > 0 ? count : print_steps((branchRadius + r2) * GEOM_PI, units);
    double n2 = std::trunc(N * 1.5 * r1 / r2);
    if (r1 > 5.0f * r2 || r2 > 5.0f * r1)
        n2 *= 2.0;
    // Written as a negation so that NaN, from 0 / 0, is caught along with infinity; neither may
    // reach the cast to int.
    if (!(n2 < STEPS_CEILING))
        n2 = STEPS_CEILING;
    return n2 < 30.0 ? 30 : static_cast<int>(n2);
}

int conebranch_genpath(JointWindow* joint, int what, int component, int set, int count)
{
    int r = 0;
    if (what == GP_3D || what == GP_BOTH) {
        r = conebranch_genpath3d(joint, component, set, count);
        // The secondary's lines are pruned, closed and refined only during the primary's run, so a
        // request for the secondary has to bring that about before any 2D path is made.
        if (conebranch_params(joint).cls == ConeClass::Miter && component == 1 &&
            !joint->isvalid(set, CV_CUTPATHS, 0)) {
            conebranch_genpath3d(joint, 0, set, count);
            joint->markvalid(set, CV_CUTPATHS, 0);
        }
        if (what == GP_3D)
            return r;
        return r | conebranch_genpath2d(joint, component, set);
    }
    return conebranch_genpath2d(joint, component, set);
}

int conebranch_genpath3d(JointWindow* joint, int component, int set, int count)
{
    const ShapeParams* B = joint->shape(1);
    const ShapeParams* H = joint->shape(0);
    const bool has = kit_has_template(joint, component);
    // Cleared before the early return, so a component without a template ends with empty lines and
    // result 0.
    for (int pass = 0; pass < 2; ++pass)
        clearPass(joint, set, component, pass);
    if (!has || !B || !H)
        return 0;
    const ConeBranchParams p = conebranch_params(joint);  // a copy: the sweeps write parameters
    const float Rb = p.branchOD * 0.5f;
    const int n2 = conebranch_steps(count, Rb, B->radius1, B->radius2, p.units.c_str());
    // Hands the step count on as text, "s=300" for 300 steps, unless a value is already there.
    if (p.miterpredata.empty())
        joint->paramS("miterpredata", ("s=" + std::to_string(n2)).c_str(), 0);
    const Keep keep = feasible(joint, p, *H, *B);
    if (!keep.pass0 && !keep.pass1) {
        joint->addMessage(255, "No valid intersection with these settings.");
        joint->addMessage(static_cast<int>(0x80000000u), "No valid intersection with these settings.");
        for (int pass = 0; pass < 2; ++pass)
            clearPass(joint, set, component, pass);
        return static_cast<int>(0x800000FFu);
    }
    const float R0 = p.mainOD * 0.5f, R0i = R0 - p.mainThick, Rbi = Rb - p.branchThick;
    int result = 0;
    for (int pass = 0; pass < 2; ++pass) {
        ConstructionEntry e = CONSTRUCTION_EMPTY;
        conebranch_construction(joint, &e, component, pass);
        if (!(pass == 0 ? keep.pass0 : keep.pass1)) {
            clearPass(joint, set, component, pass);
            missingQuadrants(joint, component, pass);
            continue;
        }
        // A passLimit of 0 means that pass 1 is not wanted; its lines were already emptied at the
        // start.
        if (e.passLimit < pass) {
            missingQuadrants(joint, component, pass);
            continue;
        }
        if (p.cls == ConeClass::Miter && component == 0 && pass == 0) {
            result |= miterPrimary(joint, set, count);
        } else {
            const struct {
                int headerCode, branchCode, kind;
            } lines[] = {{e.outerRadiusA, e.outerRadiusB, 0}, {e.innerRadiusA, e.innerRadiusB, 1}};
            for (const auto& l : lines) {
                GenCutLineArgs args;
                if (!headerRadius(l.headerCode, R0, R0i, &args.radius1, &args.flags))
                    continue;
                // Only branch code 2 selects the inside radius; every other code sweeps the
                // outside one.
                args.radius2 = l.branchCode == 2 ? Rbi : Rb;
                args.steps = n2;
                args.component = component;
                args.end = pass;
                args.resolution = settings_text("Resolution");
                result |= joint->paths.cutLine(set, component, pass, l.kind)->genCutLine(args);
            }
            CutPath* L = joint->paths.cutLine(set, component, pass, 0);
            CutPath* I = joint->paths.cutLine(set, component, pass, 1);
            // Read again because the sweeps may have written the transitions since p was copied.
            const ConeBranchParams& now = conebranch_params(joint);
            // For a miter's pass 0 this is reached by the secondary only, so its lines are
            // simplified before the primary copies them. Transitions close to 0 or to the seam are
            // left out.
            if (p.cls == ConeClass::Miter && L->count() >= 3 && p.simplify != 0 && pass == 0 &&
                now.miterpredata.empty() && std::fabs(now.transneg) > 0.01 && std::fabs(now.transneg) < 3.14 &&
                std::fabs(now.transpos) > 0.01 && std::fabs(now.transpos) < 3.14)
                fallbackSimplify(joint, conebranch_params(joint), L, I);
        }
        joint->paths.computeQuadrants(R0, Rb, component, pass, 0.0f, 0);
        // Quadrants may lie up to half a header length beyond either end: ends at 0 and 100 with
        // length 100 allow z from -50 to 150. Those further out are marked missing.
        const double lo = H->eval(9, 0.0f) - H->length * 0.5, hi = H->eval(10, 0.0f) + H->length * 0.5;
        for (int i = 0; i < 5; ++i) {
            CutPoint q;
            joint->paths.quadrant3D(&q, component, pass, i, nullptr);
            if (q.z < lo || q.z > hi) {
                const CutPoint m = missingPoint();
                joint->paths.set3DQuadrant(&m, component, pass, i);
            }
        }
    }
    return result;
}

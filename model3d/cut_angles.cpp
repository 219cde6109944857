// Wall grid positions of pipes, plates and cones, read from the render views
// of both rows of a component as the joint's units show them.
#include "model3d/cut_angles.h"

#include <algorithm>
#include <cmath>

#include "geometry/bounds.h"
#include "geometry/cut_path.h"
#include "geometry/geom_helpers.h"
#include "geometry/joint_face.h"
#include "geometry/path_kinds.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "geometry/template_view.h"
#include "geometry/units.h"

namespace {

// Gathers, from the template lines of both rows of a component, the positions where its wall grid
// needs columns, and appends them to the caller's list. The pipe function passes over the views
// twice: first for their bounds, the last of which sizes a plate's step and jump limits, then
// point by point for turns, corners and jumps. It then fills in close neighbours and wraps the
// result to one turn. The cone function needs a single pass and works in angle times r. Values
// already in the list take part in the later steps too, and the result is not left sorted.
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;

// Null when there is no joint or no path store, and callers then skip the row; otherwise the
// address of the path set's own list, not a copy.
PathSet::ViewList* rowOf(JointFace* joint, int row, int component)
{
    PathSet* paths = joint ? joint->pathStore() : nullptr;
    return paths ? &paths->rowViews(row, component) : nullptr;
}

const char* unitsOf(JointFace* joint)
{
    const char* u = joint->getS("Units");
    return u ? u : "in";
}

// Appends unless the list already ends with the value.
void addValue(std::vector<float>* list, float v)
{
    // Compares with the last entry alone, so a run of equal values is stored once while an equal
    // value further back stays as a duplicate.
    if (list->empty() || list->back() != v)
        list->push_back(v);
}

// Brings v into (-half, half] (or [-half, half] when closed) by whole turns,
// computed at once so that a far value cannot keep a loop running.
float wrapInto(float v, float turn, bool closed)
{
    if (!(turn > 0.0f) || !std::isfinite(v))
        return v;
    const float half = turn / 2.0f;
    if (v > half || (closed ? v < -half : v <= -half)) {
        // With turn 10, 12 becomes 2 at once. 15 rounds to two turns and lands on -5, which the
        // loop below lifts to 5 unless closed is set.
        const float k = std::round(v / turn);
        v -= k * turn;
        while (v > half)
            v -= turn;
        while (closed ? v < -half : v <= -half)
            v += turn;
    }
    return v;
}

// Cosine of the angle at b between the ways to a and c, in x and y alone: -1 where the line runs
// straight on, 0 at a right angle, 1 where it doubles back.
float unitDot(const CutPoint& a, const CutPoint& b, const CutPoint& c)
{
    CutPoint u = vector3(a.x - b.x, a.y - b.y, 0.0f);
    CutPoint w = vector3(c.x - b.x, c.y - b.y, 0.0f);
    u.unit(u);
    w.unit(w);
    return u.x * w.x + u.y * w.y;
}

}  // namespace

void model3d_cutangles_pipe(JointFace* joint, std::vector<float>* list, int component, int n, float r)
{
    if (!joint || !list)
        return;
    const char* units = unitsOf(joint);
    ShapeParams* shape = joint->shape(component);
    const float e = 0.01f * units_factor("in", units);
    Bounds last;
    last.reset();
    bool any = false;
    for (int row = 0; row < 2; ++row) {
        PathSet::ViewList* views = rowOf(joint, row, component);
        if (!views)
            continue;
        for (TemplateView* v : *views) {
            if (!v)
                continue;
            v->prepare(units, shape);
            Bounds box;
            box.reset();
            v->extendBounds(&box, units, nullptr, PS_DISP, shape);
            last = box;
            any = true;
            CutPath* line = v->path(PS_DISP);
            if (!line || line->count() == 0)
                continue;
            list->push_back(box.minY);
            list->push_back(box.maxY);
            if (line->kind == PM_HOLECUT || line->kind == PM_PLUGCUT) {
                list->push_back(box.minY + e);
                list->push_back(box.maxY - e);
            }
        }
    }
    if (!any || last.minX > last.maxX || last.minY > last.maxY)
        return;

    float step = 0.0f;
    int t = 0;
    if (r > 0.0f) {
        // Half a turn in n parts: r = 10 and n = 30 give 1.047. The jump limits below use r cut to
        // a whole number, here ja = 5 and jc = 40.
        step = r * kPi / static_cast<float>(n > 0 ? n : 1);
        t = static_cast<int>(r);
    } else {
        // A plate: the spacing and jump limit come from the last view's box.
        step = std::fabs(last.maxY - last.minY) / (2.0f * static_cast<float>(n > 0 ? n : 1));
        // A box 40 wide and 12 high with n = 6 gives step 1, t = 10, ja = 5 and jc = 40.
        t = static_cast<int>(0.25f * std::fabs(last.maxX - last.minX));
    }
    const int ja = t / 2;
    const int jc = 4 * t;

    for (int row = 1; row >= 0; --row) {
        PathSet::ViewList* views = rowOf(joint, row, component);
        if (!views)
            continue;
        for (TemplateView* v : *views) {
            if (!v)
                continue;
            CutPath* line = v->path(PS_DISP);
            if (!line || line->count() <= 2)
                continue;
            v->prepare(units, shape);
            float lo = 1e8f, hi = -1e8f;
            CutPoint A, B;
            // A and B trail P by two points and one, so they need values before the loop reaches
            // point 0.
            v->pointAt(&A, -2, PS_DISP);
            v->pointAt(&B, -1, PS_DISP);
            float prevDir = 0.0f;
            for (int i = 0; i < line->count(); ++i) {
                CutPoint P;
                v->pointAt(&P, i, PS_DISP);
                const float dir = sign_f(P.y - B.y);
                // prevDir holds no real direction until point 0 has been handled, hence the test
                // on i. A change of sign means the line turned back at B.
                if (i > 0 && dir != prevDir)
                    addValue(list, B.y);
                // A bend of 20 degrees gives -0.94 and counts as a corner; one of 10 degrees gives
                // -0.98 and does not.
                if (std::fabs(unitDot(A, B, P)) < 0.96f) {
                    addValue(list, B.y);
                    if (row == 0) {
                        list->push_back(P.y);
                        list->push_back(A.y);
                    }
                }
                if (std::fabs(P.x - B.x) > static_cast<float>(ja)) {
                    addValue(list, B.y);
                    addValue(list, P.y);
                }
                if (std::fabs(P.y - B.y) > static_cast<float>(jc)) {
                    // A jump ends the run of points before it. At point 0 no run has begun and lo
                    // is still 1e8; the limit, the next float below that, keeps the marker out of
                    // the list.
                    if (lo < 9.9999992e7f)
                        addValue(list, lo);
                    if (hi > -9.9999992e7f)
                        addValue(list, hi);
                    lo = 1e8f;
                    hi = -1e8f;
                }
                // Widened after the jump test, so P counts towards the new run and not the one
                // just ended.
                lo = std::min(lo, P.y);
                hi = std::max(hi, P.y);
                A = B;
                B = P;
                prevDir = dir;
            }
            if (lo < 9.9999992e7f)
                addValue(list, lo);
            if (hi > -9.9999992e7f)
                addValue(list, hi);
        }
    }

    std::sort(list->begin(), list->end());
    const float gap = 1.5f * step;
    // Taken before the loop appends, so the new neighbours are not visited and get no neighbours
    // of their own.
    const size_t sorted = list->size();
    for (size_t i = 1; i + 1 < sorted; ++i) {
        const float v = (*list)[i];
        // With step 1, a value of 5 followed by 8 gains 6 and 5.1; followed by 6 it gains nothing,
        // as a column is already near enough.
        if (v + gap < (*list)[i + 1]) {
            list->push_back(v + step);
            if (v + gap / 10.0f < (*list)[i + 1])
                list->push_back(v + step / 10.0f);
        }
        if (v - gap > (*list)[i - 1]) {
            list->push_back(v - step);
            if (v - gap / 10.0f > (*list)[i - 1])
                list->push_back(v - step / 10.0f);
        }
    }
    if (r > 0.0f) {
        const float turn = 2.0f * kPi * r;
        // Wrapped after the neighbours are made, since a neighbour can itself fall past the half
        // turn.
        for (float& v : *list)
            v = wrapInto(v, turn, false);
        list->push_back(-r * kHalfPi);
        list->push_back(r * kHalfPi);
    }
    list->push_back(0.0f);
}

void model3d_cutangles_cone(JointFace* joint, std::vector<float>* list, int component, int n, float r)
{
    if (!joint || !list)
        return;
    if (r > 0.0f) {
        const char* units = unitsOf(joint);
        ShapeParams* shape = joint->shape(component);
        const float step = kPi / static_cast<float>(n > 0 ? n : 1) * r;
        for (int row = 1; row >= 0; --row) {
            PathSet::ViewList* views = rowOf(joint, row, component);
            if (!views || !shape)
                continue;
            for (TemplateView* v : *views) {
                if (!v)
                    continue;
                CutPath* line = v->path(PS_DISP);
                if (!line || line->count() <= 2 || line->kind == PM_ENDCUT)
                    continue;
                v->prepare(units, shape);
                CutPoint prevPoint, P0;
                v->pointAt(&prevPoint, -1, PS_DISP);
                v->pointAt(&P0, 0, PS_DISP);
                float prev = shape->flatAngle(&prevPoint, 0);
                if (row == 1)
                    list->push_back(r * shape->flatAngle(&P0, 0));
                // The direction into point 0 is the starting one, so the first round of the loop
                // reports no turn.
                float direction = sign_f(shape->flatAngle(&P0, 0) - prev);
                for (int i = 0; i < line->count(); ++i) {
                    CutPoint P;
                    v->pointAt(&P, i, PS_DISP);
                    const float a = shape->flatAngle(&P, 0);
                    if (sign_f(a - prev) != direction) {
                        direction = sign_f(a - prev);
                        list->push_back(r * prev);
                    }
                    if (dist2(prevPoint.x, prevPoint.y, P.x, P.y) > r / 2.0f) {
                        list->push_back(r * prev);
                        list->push_back(r * a);
                    }
                    prev = a;
                    prevPoint = P;
                }
            }
        }
        const float turn = 2.0f * kPi * r;
        const size_t before = list->size();
        // Goes by index up to the old size because push_back may move the storage. Each value gets
        // its four neighbours without a gap test, and these are not wrapped again, so they may lie
        // up to one step past the half turn.
        for (size_t i = 0; i < before; ++i) {
            const float v = wrapInto((*list)[i], turn, true);
            (*list)[i] = v;
            list->push_back(v + step);
            list->push_back(v - step);
            list->push_back(v + step / 10.0f);
            list->push_back(v - step / 10.0f);
        }
    }
    list->push_back(-r * kHalfPi);
    list->push_back(0.0f);
    list->push_back(r * kHalfPi);
}

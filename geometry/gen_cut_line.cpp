// Sweeps a module's point function once around a component end, refines
// where the line bends away from its chords, changes tag or meets a region
// without points, turns the seam to -pi and thins out straight runs.
#include "geometry/gen_cut_line.h"

#include <cmath>
#include <cstring>

#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"
#include "geometry/joint_face.h"

const char* path_kind_label(int kind)
{
    switch (kind) {
    case PM_HOLECUT:
        return " Hole Cut";
    case PM_ENDCUT:
        return " End Cut";
    case PM_PLUGCUT:
        return " Plug Cut";
    default:
        return "";
    }
}

namespace {

// The state of one generation. The gap marker is the sweep angle of the last
// sample without a point, or CUTPOINT_NONE after a sample with one. Kept per
// call, so that a point function may itself generate another line.
struct Sweep {
    CutPath* path;
    JointFace* joint;
    float radius1;
    float radius2;
    int component;
    int end;
    unsigned flags;
    float chordTol;
    float stepLen;
    float gap = CUTPOINT_NONE;

    bool stopped() const { return joint && joint->errorListed(component, end) != 0; }

    int sample(CutPoint* out, float angle) const
    {
        return joint ? joint->doPoint(out, radius1, radius2, angle, component, end, flags) : 0;
    }
};

float distance3(const CutPoint& a, const CutPoint& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool hasPoint(const CutPoint& p) { return p.param != CUTPOINT_NONE; }

int accept(Sweep& s, const CutPoint& P, float angle)
{
    if (!hasPoint(P)) {
        s.gap = angle;
        return 0;
    }
    s.gap = CUTPOINT_NONE;
    s.path->push(&P);
    return 0;
}

bool needsBisection(const Sweep& s, const CutPoint& P)
{
    const CutPath& path = *s.path;
    const CutPoint& L = *path.points.back();
    float chord = 10.0f * s.stepLen;
    float dev = 10.0f * s.chordTol;
    if (path.count() > 1) {
        const CutPoint& Q = *path.points[path.points.size() - 2];
        chord = distance3(P, L);
        float d[3];
        triangle_line_distances3(Q, P, L, d);
        dev = d[0];
        dev = std::fmax(dev, 0.5f * d[1]);
        dev = std::fmax(dev, 0.5f * d[2]);
    }
    return chord > 1.25f * s.stepLen || dev >= 1.2f * s.chordTol ||
           (path.count() == 1 && chord > s.stepLen) ||
           (L.tag != P.tag && chord > 0.1f * s.stepLen);
}

// P is the sample at angle; dAngle the distance back to the previous one.
int cutpath_refine(Sweep& s, const CutPoint& P, float angle, float dAngle, float minStep)
{
    const bool atMin = minStep >= dAngle;
    bool bisect = false;
    if (s.gap != CUTPOINT_NONE) {
        if (atMin)
            return accept(s, P, angle);
        if (!hasPoint(P)) {
            s.gap = angle;
            return 0;
        }
        bisect = true;
    } else if (s.path->count() == 0 || atMin) {
        return accept(s, P, angle);
    } else {
        bisect = !hasPoint(P) || needsBisection(s, P);
    }
    if (!bisect)
        return accept(s, P, angle);

    const float half = dAngle / 2.0f;
    const float mid = angle - half;
    CutPoint M;
    const int result = s.sample(&M, mid);
    if (s.stopped())
        return result;
    int more = cutpath_refine(s, M, mid, half, minStep);
    more |= cutpath_refine(s, P, angle, half, minStep);
    return result | more;
}

// Moves the points sampled after the full turn to the front, one turn back,
// so the line starts at -pi; a line of any other than a plate end cut gets a
// closing copy of its last point in front.
void turnSeam(CutPath& path, int mode, bool plate, const CutPoint& first, int startCount,
              int endCount)
{
    if (path.count() > startCount && startCount > 0) {
        for (int k = 0; k < startCount; ++k)
            delete path.points[static_cast<size_t>(k)];
        path.points.erase(path.points.begin(), path.points.begin() + startCount);
    }
    if (path.count() < 3)
        return;
    const int m = path.count() - (endCount - startCount);
    for (int j = 0; j <= m; ++j) {
        if (j == m && !plate)
            path.push(path.points.back());
        CutPoint* p = path.points.back();
        path.points.pop_back();
        p->param -= GEOM_TWO_PI;
        if (mode == PM_ENDCUT && p->angle > GEOM_PI)
            p->angle -= GEOM_TWO_PI;
        path.points.insert(path.points.begin(), p);
    }
    if (plate)
        path.points.insert(path.points.begin(), new CutPoint(first));
}

// Removes points of straight runs: closely spaced ones within the chord
// tolerance, widely spaced ones that lie almost exactly on the line.
void simplify(CutPath& path, float stepLen, float chordTol)
{
    for (int i = path.count() - 2; i >= 1; --i) {
        const CutPoint& A = *path.points[static_cast<size_t>(i - 1)];
        const CutPoint& B = *path.points[static_cast<size_t>(i)];
        const CutPoint& C = *path.points[static_cast<size_t>(i + 1)];
        const float len1 = distance3(A, B);
        const float len2 = distance3(C, B);
        const float dot = ((A.x - B.x) * (C.x - B.x) + (A.y - B.y) * (C.y - B.y) +
                           (A.z - B.z) * (C.z - B.z)) /
                          (len1 * len2);
        // Straight only within 0.0003 of a half turn, where the cosine is
        // below -0.99999: a point turning further stays (so does a NaN).
        if (!(dot <= -0.99f))
            continue;
        const float ang = std::acos(dot);
        const bool straight = std::fabs(ang - GEOM_PI) < 0.0003f;
        if (!straight)
            continue;
        const float dev = point_line_distance3(A, C, B);
        const bool shortRun = len1 < stepLen / 3.0f && len2 < stepLen / 3.0f && dev < 1.2f * chordTol;
        const bool longRun = len1 > stepLen && len2 > stepLen && dev < chordTol / 50.0f;
        if (shortRun || longRun) {
            delete path.points[static_cast<size_t>(i)];
            path.points.erase(path.points.begin() + i);
        }
    }
}

bool simplificationOff(const char* resolution)
{
    return resolution && std::strcmp(resolution, "Way Fast") == 0;
}

}  // namespace

int CutPath::genCutLine(GenCutLineArgs args)
{
    clear();
    if (args.radius1 < 0.0f) {
        cachedLength = -1.0f;
        return 0;
    }
    // A count below 1 would give no step at all; one step per quadrant is the least.
    const int steps = args.steps < 1 ? 1 : args.steps;
    const int n = 4 * (steps / 4) + 4;
    const float stepAngle = GEOM_TWO_PI / static_cast<float>(n);
    const float r = (args.flags & GC_STEP_R1) ? args.radius1 : args.radius2;
    const float minAngle = stepAngle / 40.0f;

    Sweep s{this, joint, args.radius1, args.radius2, args.component, args.end, args.flags,
            chord_sagitta(r, n), r * GEOM_TWO_PI / static_cast<float>(n)};
    int result = 0;
    int stopAt = -1;
    int startCount = -1;
    int endCount = 0;
    CutPoint sample;
    for (int i = 0; i <= n || (count() >= 3 && i <= stopAt); ++i) {
        if (s.stopped()) {
            clear();
            break;
        }
        const float angle = static_cast<float>(static_cast<double>(GEOM_TWO_PI) * i / n -
                                               static_cast<double>(GEOM_PI));
        if (args.flags & GC_DO3D_COMP1) {
            if (joint)
                result |= joint->do3DPoint(&sample, 1, args.radius2, args.radius1, angle);
            push(&sample);
        } else if (args.flags & GC_DO3D_COMP0) {
            if (joint)
                result |= joint->do3DPoint(&sample, 0, args.radius1, args.radius2, angle);
            push(&sample);
        } else {
            result |= s.sample(&sample, angle);
            if (count() <= 2) {
                if (hasPoint(sample))
                    push(&sample);
                else
                    s.gap = angle;
            } else {
                const bool edge = !hasPoint(sample) || s.gap != CUTPOINT_NONE;
                result |= cutpath_refine(s, sample, angle, stepAngle, edge ? minAngle / 5.0f : minAngle);
            }
        }
        if (stopAt < 0 && count() >= 3) {
            stopAt = n + i;
            startCount = count();
        }
        if (i == n)
            endCount = count();
    }

    const int mode = joint ? joint->pathMode(args.component, args.end) : PM_NONE;
    kind = PM_CUTLINE3D;
    const bool plate = mode == PM_ENDCUT && joint && joint->componentType(args.component) == 2 &&
                       count() >= 3;
    CutPoint first;
    if (plate) {
        first = *points.front();
        ++endCount;
    }
    turnSeam(*this, mode, plate, first, startCount, endCount);
    if (count() >= 3 && !simplificationOff(args.resolution))
        simplify(*this, s.stepLen, s.chordTol);
    cachedLength = -1.0f;
    return result;
}

/*
 * Keeps a line as an ordered list of points it owns, and copies, maps, moves, measures and
 * searches it. A closed line repeats its first point as its last, and wrapAt skips that repeat for
 * code that steps past an end. Joint and component select the surface, so the copying methods take
 * over these properties before they use surface() for seam handling. Neighbouring points are
 * brought to one side of the template seam, or their step is skipped, because the jump there is no
 * real distance. Methods that can change the length mark cachedLength stale.
 */
#include "geometry/cut_path.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "geometry/angle_hit.h"
#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"
#include "geometry/joint_face.h"
#include "geometry/shape_params.h"
#include "geometry/template_seam.h"
#include "geometry/trace.h"
#include "geometry/turn_wrap.h"

namespace {

float distance3(const CutPoint& a, const CutPoint& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}


}  // namespace

CutPath::~CutPath()
{
    clear();
}

CutPoint* CutPath::at(unsigned i)
{
    if (i >= points.size())
        throw PointRangeError("CutPath::at: point index out of range");
    return points[i];
}

const CutPoint* CutPath::at(unsigned i) const
{
    return const_cast<CutPath*>(this)->at(i);
}

size_t CutPath::wrapIndex(int i) const
{
    const long long n = count();
    long long k = i;
    // A closed line repeats its first point as its last: period count - 1.
    // Fewer than two points cannot be folded, so such an index is out of range.
    if (n >= 2) {
        const long long period = n - 1;
        // With five points the period is 4, so -1 becomes 3, the point before the repeat, and 5
        // becomes 1. Index 4 is in range and stays as it is.
        if (k < 0)
            k += ((-k + period - 1) / period) * period;
        if (k >= n)
            k -= ((k - n) / period + 1) * period;
    }
    if (k < 0 || k >= n)
        throw PointRangeError("CutPath::wrapAt: point index out of range");
    return static_cast<size_t>(k);
}

CutPoint* CutPath::wrapAt(int i)
{
    return points[wrapIndex(i)];
}

const CutPoint* CutPath::wrapAt(int i) const
{
    return const_cast<CutPath*>(this)->wrapAt(i);
}

void CutPath::clear()
{
    for (CutPoint* p : points)
        delete p;
    points.clear();
    cachedLength = -1.0f;
}

void CutPath::push(const CutPoint* p)
{
    points.push_back(new CutPoint(*p));
    cachedLength = -1.0f;
}

void CutPath::pushXYZ(float x, float y, float z, float param, float radius, float angle, int tag)
{
    // The braces fill CutPoint in the order its fields are declared, so a reordering there would
    // silently mix up these values.
    points.push_back(new CutPoint{x, y, z, param, radius, angle, tag});
    cachedLength = -1.0f;
}

void CutPath::insertAt(int i, const CutPoint* p)
{
    // Positions at or beyond either end are ignored without a report, so the first and last points
    // of a closed line stay in place.
    if (i <= 0 || i >= count())
        return;
    points.insert(points.begin() + i, new CutPoint(*p));
    cachedLength = -1.0f;
}

// Leaves points and cachedLength to the caller. reversed is reduced to 0 or 1 because direction
// compares it with a result that is 0 or 1.
void CutPath::copyPropsFrom(const CutPath& src)
{
    kind = src.kind;
    circumference = src.circumference;
    joint = src.joint;
    component = src.component;
    reversed = src.reversed ? 1 : 0;
}

// Takes over the properties and drops this line's own points, even when src is the line itself.
void CutPath::copyProps(const CutPath* src)
{
    if (src == this) {
        clear();
        reversed = reversed ? 1 : 0;
        return;
    }
    clear();
    copyPropsFrom(*src);
    cachedLength = -1.0f;
}

void CutPath::copyFrom(const CutPath* src)
{
    // Copying a line onto itself has to stop here, because clear would delete the points about to
    // be read.
    if (src == this) {
        reversed = reversed ? 1 : 0;
        return;
    }
    clear();
    points.reserve(src->points.size());
    for (const CutPoint* p : src->points)
        points.push_back(new CutPoint(*p));
    copyPropsFrom(*src);
    cachedLength = src->cachedLength;
}

int CutPath::copyNormalized(const CutPath* src)
{
    copyFrom(src);
    const ShapeParams& s = surface();
    for (CutPoint* p : points)
        seam_onto_template(s, p);
    return 0;
}

int CutPath::copyContinuous(const CutPath* src)
{
    // The source must outlive clear, so a line made continuous in place is read from a temporary
    // copy.
    if (src == this) {
        CutPath copy;
        copy.copyFrom(this);
        return copyContinuous(&copy);
    }
    clear();
    copyPropsFrom(*src);
    cachedLength = src->cachedLength;
    // A line with fewer than two points yields an empty copy with the properties set, and 1
    // reports it. In the other case each push marks the length stale again.
    if (src->count() < 2)
        return 1;
    const ShapeParams& s = surface();
    seam_unwrap(s, *src, src->points[1]->angle, [this](const CutPoint& q) { push(&q); });
    return 0;
}

int CutPath::mapTo(CutPath* dst, float radius, int comp, int end) const
{
    // Built aside first, so that a line may be mapped onto itself. Without a
    // joint there is no module to map through, and the template line stays empty.
    CutPath mapped;
    mapped.kind = joint ? joint->pathMode(comp, end) : PM_NONE;
    mapped.circumference = radius * GEOM_TWO_PI;
    mapped.reversed = reversed ? 1 : 0;
    mapped.component = comp;
    mapped.joint = joint;
    if (count() >= 2 && joint) {
        const bool plate = joint->componentType(comp) == SHAPE_PLATE;
        for (const CutPoint* p : points) {
            CutPoint q;
            joint->mapPoint(p, &q, comp);
            seam_to_named_edge(&q, plate);
            mapped.points.push_back(new CutPoint(q));
        }
    }
    dst->clear();
    // The swap hands over ownership. dst was emptied first, so mapped is destroyed with nothing to
    // delete, and when dst is this line its points have already been read.
    dst->points.swap(mapped.points);
    dst->copyPropsFrom(mapped);
    dst->cachedLength = -1.0f;
    return 0;
}

void CutPath::reverse()
{
    std::reverse(points.begin(), points.end());
    // The length does not depend on the direction, so the cache stays valid. For an end cut whose
    // angle runs one way, isIncreasing flips together with reversed, and direction gives the same
    // answer as before.
    reversed = reversed ? 0 : 1;
}

ShapeParams* CutPath::shape() const
{
    return joint ? joint->shape(component) : nullptr;
}

const ShapeParams& CutPath::surface() const
{
    // One shared surface without a joint serves every path that has none of its own, so callers
    // need no null check.
    static const ShapeParams plain(nullptr, 0);
    const ShapeParams* s = shape();
    return s ? *s : plain;
}

int CutPath::shiftAxial(float dx)
{
    const ShapeParams& s = surface();
    for (CutPoint* p : points)
        s.shiftAxial(p, dx);
    // On a cone, moving toward or away from the apex narrows or widens the line, so its length has
    // to be measured again.
    cachedLength = -1.0f;
    return 0;
}

int CutPath::rotate(float dAngle)
{
    const ShapeParams& s = surface();
    for (CutPoint* p : points) {
        s.rotate(p, dAngle);
        seam_onto_template(s, p);
    }
    return 0;
}

// The four tests are independent because the first point put into a reset box has to set both its
// minimum and its maximum. An empty line leaves the box unchanged.
void CutPath::extendBounds(Bounds* b) const
{
    for (const CutPoint* p : points) {
        if (p->x < b->minX)
            b->minX = p->x;
        if (p->x > b->maxX)
            b->maxX = p->x;
        if (p->y < b->minY)
            b->minY = p->y;
        if (p->y > b->maxY)
            b->maxY = p->y;
    }
}

float CutPath::length()
{
    // A stored length of 0 is valid too; only the stale mark of -1 leads to a new measurement.
    if (cachedLength > -0.9f)
        return cachedLength;
    cachedLength = seam_length(surface(), *this);
    return cachedLength;
}

int CutPath::walk(int* index, float* remainder, float distance, CutPoint* out, unsigned flags) const
{
    const int step = (flags & 1u) ? -1 : 1;
    // A 3D cut line holds space coordinates, which have no seam between neighbours. On template
    // lines the next point is brought near the current one first.
    const bool unwrap = kind != PM_CUTLINE3D;
    const ShapeParams& s = surface();
    const auto nextPoint = [&](int from) {
        CutPoint q = *wrapAt(from + step);
        if (unwrap)
            seam_near_angle(s, &q, wrapAt(from)->angle);
        return q;
    };

    // The remainder is the distance already covered past the point at index, so the target is
    // measured from that point. With segments of 10, index 0, remainder 4 and distance 23, the
    // target is 27, and the walk ends at index 2 with remainder 7 and t 0.7.
    float target = distance + *remainder;
    if (!(target > 0.0f) || !std::isfinite(target)) {
        // Nothing to walk: the cursor stays, out is its point.
        const CutPoint& P = *wrapAt(*index);
        out->x = P.x;
        out->y = P.y;
        out->z = P.z;
        out->angle = P.angle;
        out->param = P.param;
        out->radius = P.radius;
        out->tag = P.tag;
        return 0;
    }

    // A full turn is count - 1 segments. After each one, a target many turns
    // ahead is brought within one turn directly, and a turn that adds no
    // length ends the walk (the target could never be reached).
    const int period = count() - 1;
    int i = *index;
    float acc = 0.0f, seg = 0.0f, turnStart = 0.0f;
    int steps = 0;
    bool stuck = false;
    for (;;) {
        const CutPoint q = nextPoint(i);
        seg = distance3(q, *wrapAt(i));
        i += step;
        // The comparison is strict, so a target exactly on a point stays at the end of the segment
        // before it, with t equal to 1. A NaN length also ends the loop.
        if (!(target > acc + seg))
            break;
        acc += seg;
        if (period > 0 && ++steps % period == 0) {
            const float turn = acc - turnStart;
            if (!(turn > 0.0f)) {
                stuck = true;
                break;
            }
            // With a turn of 100, acc 100 and target 1050, the target drops to 150: the same place
            // on the line without nine more rounds.
            if (target - acc > 4.0f * turn)
                target = acc + static_cast<float>(std::fmod(static_cast<double>(target) - acc, turn));
            turnStart = acc;
        }
    }

    *index = i - step;
    *remainder = target - acc;
    // i has already moved one step ahead, so index was set back to the start of the segment. It is
    // not folded and may lie outside the list, which wrapAt accepts on the next call. A segment of
    // no length gives t 0 instead of a division by zero.
    const float t = (stuck || seg == 0.0f) ? 0.0f : (target - acc) / seg;
    const CutPoint& P = *wrapAt(*index);
    const CutPoint q = nextPoint(*index);
    out->x = P.x + t * (q.x - P.x);
    out->y = P.y + t * (q.y - P.y);
    out->z = P.z + t * (q.z - P.z);
    out->angle = P.angle + t * (q.angle - P.angle);
    out->param = P.param;
    out->radius = P.radius;
    out->tag = t < 0.5f ? P.tag : q.tag;
    return 0;
}

// The first step of at most half a turn decides, since a larger one is a seam jump. If there is
// none, i ends at the count, which wrapAt folds back to 1. Equal angles count as rising.
int cutpath_angle_direction(const CutPath& line)
{
    const int n = line.count();
    int i = 1;
    while (i < n && !(std::fabs(line.wrapAt(i)->angle - line.wrapAt(i + 1)->angle) <= GEOM_PI))
        ++i;
    return line.wrapAt(i)->angle > line.wrapAt(i + 1)->angle ? -1 : 1;
}

bool cutpath_angle_hit(const CutPath& line, int j, float x, float prev, float l, int dir, CutPoint* out,
                       float angle, int* result)
{
    const CutPoint* P = line.wrapAt(j);
    if (l == x) {
        if (out) {
            *out = *P;
            seam_near_angle(line.surface(), out, angle);
        }
        *result = j;
        return true;
    }
    // The interval leaves out prev and includes l, so an angle exactly on a shared point is not
    // found in both segments. Steps of 0.85 of half a turn or more from x are rejected as seam
    // jumps.
    const bool passes = (dir == 1 && prev < x && x <= l) || (dir == -1 && l <= x && x < prev);
    if (!(std::fabs(l - x) < 0.85f * GEOM_PI && passes))
        return false;
    const float t = (x - prev) / (l - prev);
    const int nearer = t < 0.5f ? j - 1 : j;
    if (out) {
        const ShapeParams& s = line.surface();
        CutPoint A = *P;
        CutPoint B = *line.wrapAt(j - 1);
        seam_near_angle(s, &A, angle);
        seam_near_angle(s, &B, angle);
        out->x = B.x + t * (A.x - B.x);
        out->y = B.y + t * (A.y - B.y);
        out->z = 0.0f;
        out->radius = B.radius + t * (A.radius - B.radius);
        // Params of 3.1 and -3.1 are close across the seam, yet their average is 0, on the
        // opposite side. In that case the nearer point's param is taken and brought within half a
        // turn of angle.
        if (std::fabs(A.param - B.param) <= GEOM_PI) {
            out->param = B.param + t * (A.param - B.param);
        } else {
            float p = t < 0.5f ? B.param : A.param;
            wrap_turns(
                p, angle - GEOM_PI, GEOM_TWO_PI, [angle](float v) { return v - angle > GEOM_PI; },
                [angle](float v) { return v - angle < -GEOM_PI; });
            out->param = p;
        }
        out->angle = angle;
        out->tag = line.wrapAt(nearer)->tag;
    }
    *result = nearer;
    return true;
}

int CutPath::pointAtAngle(CutPoint* out, float angle) const
{
    if (out)
        *out = CutPoint{};
    const int n = count();
    if (n < 3)
        return 0;

    const int dir = cutpath_angle_direction(*this);
    const float x = seam_angle_near(angle, 0.0f);
    float prev = 0.0f;
    // Round -1 only loads prev with the point before the closing repeat, so that the segment
    // leading into point 0 can be tested.
    for (int j = -1; j <= n - 1; ++j) {
        const float l = seam_angle_step_near(wrapAt(j)->angle, x);
        int result = 0;
        if (j >= 0 && cutpath_angle_hit(*this, j, x, prev, l, dir, out, angle, &result))
            return result;
        prev = l;
    }
    return -1;
}

// Returns the index of the point, not its param. The strict comparison keeps the earliest of equal
// matches, so a closed line yields its first point rather than the repeat. If no param can be
// compared, the result is -9999.
int CutPath::nearestParam(float angle) const
{
    if (count() < 2)
        return 0;
    const float a = seam_angle_near(angle, 0.0f);
    int best = -9999;
    float bestAbs = INFINITY;
    for (int i = 0; i < count(); ++i) {
        const float d = std::fabs(seam_angle_into_turn(points[static_cast<size_t>(i)]->param - a));
        if (d < bestAbs) {
            bestAbs = d;
            best = i;
        }
    }
    return best;
}

// tol is a full width, so the point must be closer than half of it to a segment. The result is the
// index of the segment's end point; the closing segment is tested first and gives 0.
int CutPath::findNear(float x, float y, float tol) const
{
    // An empty or one-point line has no segment to be near.
    if (count() < 2)
        return -1;
    const ShapeParams& s = surface();
    CutPoint F{x, y, 0.0f, 0.0f, 0.0f, 0.0f, 0};
    seam_place(s, &F, true);
    CutPoint prev = *wrapAt(-1);
    seam_near_point(s, &prev, &F);
    for (int i = 0; i < count(); ++i) {
        CutPoint cur = *points[static_cast<size_t>(i)];
        seam_near_point(s, &cur, &F);
        if (std::fabs(prev.angle - cur.angle) < GEOM_PI &&
            point_seg_distance(F.x, F.y, prev.x, prev.y, cur.x, cur.y) < tol / 2.0f)
            return i;
        prev = cur;
    }
    return -1;
}

int CutPath::isIncreasing() const
{
    const int n = count();
    if (kind != PM_ENDCUT || n < 3)
        return 0;
    // If no step qualifies, the last segment decides. Steps below 1e-6 are passed over because
    // they show no direction, and those above half a turn because they cross the seam.
    int i = n - 2;
    for (int k = 0; k <= n - 3; ++k) {
        const float d = std::fabs(points[static_cast<size_t>(k)]->angle - points[static_cast<size_t>(k) + 1]->angle);
        if (d <= GEOM_PI && d >= 1e-6f) {
            i = k;
            break;
        }
    }
    return points[static_cast<size_t>(i)]->angle < points[static_cast<size_t>(i) + 1]->angle ? 1 : 0;
}

int CutPath::direction() const
{
    if (kind != PM_ENDCUT)
        return 0;
    // An end cut gives 1 when its angle rises and reversed is 0, or when it does not rise and
    // reversed is 1; the two other combinations give 2.
    return isIncreasing() != reversed ? 1 : 2;
}

int CutPath::updateDirection()
{
    const int n = count();
    if (n < 2)
        return -1;
    const ShapeParams& s = surface();
    CutPoint P0 = *points[0];
    const CutPoint P1 = *points[1];
    seam_near_point(s, &P0, &P1);
    // Both angles are snapped with the side of the second point, so that two points at the seam
    // are not read as lying on opposite edges.
    const int sign = P1.x > 0.0f ? 1 : (P1.x < 0.0f ? -1 : 0);
    const float a0 = s.flatAngle(&P0, sign);
    const float a1 = s.flatAngle(&P1, sign);
    int r = a0 > a1 ? 1 : 0;
    // For hole and plug cuts the first step alone does not settle the direction: it is turned
    // round when the middle point has a larger x than the first. With five points the middle one
    // is index 2.
    if ((kind == PM_HOLECUT || kind == PM_PLUGCUT) && points[static_cast<size_t>(n / 2)]->x > points[0]->x)
        r = r ? 0 : 1;
    reversed = r;
    return r;
}

// Writes a heading with the name and the object's address, without the points. A null name is
// written as empty text.
void CutPath::dump(const char* name) const
{
    char identity[32];
    std::snprintf(identity, sizeof identity, "%p", static_cast<const void*>(this));
    trace_write(std::string("\nCutPath: ") + (name ? name : "") + " : " + identity + " : ");
}

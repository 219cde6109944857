#include "model3d/point_classification.h"

#include "geometry/crossing_sort.h"
#include "geometry/cut_path.h"
#include "geometry/path_kinds.h"
#include "geometry/shape_params.h"
#include "geometry/template_seam.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

using Crossing = OrdinateCrossing;

constexpr float kMissing = 1e9f;
// How many ordinates a classifier keeps the crossings of (a power of two):
// the points asked for again are mostly asked for soon after.
constexpr std::size_t kOrdinateSlots = 4096;
constexpr float kFound = 9.999999e8f;

float flatDistance(const CutPoint& p, const Crossing& c)
{
    return std::sqrt((p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y));
}

// Whether a crossing lies before the point along the ordinate.
class BeforeTest {
public:
    BeforeTest(const ShapeParams& S, const CutPoint& p) : S_(S), p_(p)
    {
        taper_ = S.radius1 != S.radius2;
        if (taper_) {
            apex_ = S.eval(11, 0.0f);
            const float ax = apex_ + p.x;
            pointRadius_ = std::sqrt(ax * ax + p.y * p.y + p.z * p.z);
        }
    }
    bool operator()(const Crossing& c) const
    {
        if (!taper_)
            return c.x < p_.x;
        const float ax = apex_ + c.x;
        const float r = std::sqrt(ax * ax + c.y * c.y);
        return S_.apexHeight < 0 ? pointRadius_ < r : pointRadius_ > r;
    }

private:
    const ShapeParams& S_;
    const CutPoint& p_;
    bool taper_ = false;
    float apex_ = 0, pointRadius_ = 0;
};

int levelStep(int side) { return side == 1 ? 1 : -1; }

bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

bool samePoint(const CutPoint& a, const CutPoint& b)
{
    return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z) && sameBits(a.param, b.param) &&
           sameBits(a.radius, b.radius) && sameBits(a.angle, b.angle) && a.tag == b.tag;
}

// Lines equal in everything a crossing reads.
bool sameLine(const CutPath& a, const CutPath& b)
{
    if (a.count() != b.count() || a.kind != b.kind || a.reversed != b.reversed || a.joint != b.joint ||
        a.component != b.component || !sameBits(a.circumference, b.circumference))
        return false;
    for (int i = 0; i < a.count(); ++i)
        if (!samePoint(*a.points[static_cast<size_t>(i)], *b.points[static_cast<size_t>(i)]))
            return false;
    return true;
}

std::uint64_t lineHash(const CutPath& line)
{
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](std::uint32_t v) { h = (h ^ v) * 1099511628211ull; };
    mix(static_cast<std::uint32_t>(line.count()));
    mix(static_cast<std::uint32_t>(line.kind));
    for (const CutPoint* p : line.points) {
        mix(std::bit_cast<std::uint32_t>(p->x));
        mix(std::bit_cast<std::uint32_t>(p->y));
    }
    return h;
}

// The crossings of a line that has identical twins (several branches of a
// node at one place cut the same hole), kept from the first twin crossed in
// one classification and given again for the others with their own index.
// A line's crossings depend on the records before them only through whether
// there are any and the last one's ordinate (a touch is paired only off an
// ordinate already recorded), so a replay needs both to be as they were.
class LineReplay {
public:
    // twins: per line the first line identical to it, -1 when it has none;
    // null: no line has a twin.
    LineReplay(const int* twins, int count) : twins_(twins)
    {
        if (twins_) {
            kept_.assign(static_cast<size_t>(count), Kept{});
            records_.clear();
        }
    }
    bool replayed(int k, CutPath* out) const
    {
        if (!twins_ || twins_[k] < 0)
            return false;
        const Kept& kept = kept_[static_cast<size_t>(twins_[k])];
        if (!kept.valid || !sameState(kept, *out))
            return false;
        for (int i = kept.begin; i < kept.end; ++i) {
            CutPoint c = records_[static_cast<size_t>(i)];
            c.param = static_cast<float>(k);
            out->push(&c);
        }
        return true;
    }
    // Keeps line k's records, out's from index before on, found with the
    // records before them as they were then.
    void keep(int k, const CutPath& out, int before)
    {
        if (!twins_ || twins_[k] < 0)
            return;
        Kept& kept = kept_[static_cast<size_t>(twins_[k])];
        kept.empty = before == 0;
        kept.lastY = before > 0 ? out.points[static_cast<size_t>(before - 1)]->y : 0.0f;
        kept.begin = static_cast<int>(records_.size());
        kept.valid = true;
        for (int i = before; i < out.count(); ++i) {
            const CutPoint& c = *out.points[static_cast<size_t>(i)];
            // Every record carries its line's index; one that does not is
            // not given again.
            if (!sameBits(c.param, static_cast<float>(k)))
                kept.valid = false;
            records_.push_back(c);
        }
        kept.end = static_cast<int>(records_.size());
    }

private:
    struct Kept {
        bool valid = false;
        bool empty = false;
        float lastY = 0.0f;
        int begin = 0, end = 0;
    };
    static bool sameState(const Kept& kept, const CutPath& out)
    {
        const bool empty = out.count() == 0;
        return kept.empty == empty && (empty || sameBits(kept.lastY, out.points.back()->y));
    }

    const int* twins_;
    // Reused from call to call: a mesh classifies thousands of points.
    static thread_local std::vector<Kept> kept_;
    static thread_local std::vector<CutPoint> records_;
};

thread_local std::vector<LineReplay::Kept> LineReplay::kept_;
thread_local std::vector<CutPoint> LineReplay::records_;

// Whether a line leaves the material's level one lower before any crossing
// counts: an end cut running one way, a plug.
bool lowersLevel(const CutPath& line)
{
    return (line.kind == PM_ENDCUT && line.direction() == 1) || line.kind == PM_PLUGCUT;
}

// The point brought onto the template and the ordinate through it.
float ordinateOf(const ShapeParams& shape, CutPoint* p)
{
    seam_onto_template(shape, p);
    return (shape.radius1 == 0 || shape.getType() == SHAPE_PIPE) ? p->y : shape.flatAngle(p, 0) * shape.radius1;
}

// The lines' crossings with the ordinate at s in their order along it, into
// crossings; none: the ordinate met no line at all. Returns the level the
// lines leave before any crossing counts. reachOf(k): line k's reach, or
// null to cross the line in full; passesBy(k, on, s): whether the ordinate
// passes line k by on the surface, as ordinate_passes_by tells; lowers(k):
// lowersLevel(line k); twins as LineReplay takes them.
template <class ReachOf, class PassesBy, class Lowers>
int crossingsAt(const ShapeParams* shape, const CutPath* paths, ReachOf reachOf, PassesBy passesBy, Lowers lowers,
                const int* twins, int count, float s, int skip, float circumference, std::vector<Crossing>* crossings,
                bool* none)
{
    // Reused from call to call: its list keeps its room.
    thread_local CutPath scratch;
    scratch.clear();
    scratch.kind = PM_NONE;
    scratch.joint = shape->joint;
    scratch.component = shape->component;
    scratch.circumference = circumference;
    scratch.reversed = 0;

    // The surface every line is crossed on, the records' own: looked up
    // when a line is first crossed.
    std::optional<OrdinateSurface> surface;
    int level = 1;
    LineReplay replay(twins, count);
    for (int k = 0; k < count; ++k) {
        const CutPath& line = paths[k];
        if (k == skip || line.count() < 3)
            continue;
        if (!replay.replayed(k, &scratch)) {
            const int before = scratch.count();
            if (const OrdinateReach* reach = reachOf(k)) {
                if (!surface)
                    surface.emplace(scratch.shape());
                // Most lines lie off the ordinate: told without a call.
                if (!passesBy(k, *surface, s))
                    ordinate_crossings_within(line, *reach, &scratch, s, k, 0, *surface);
            } else {
                line.ordinateCrossings(&scratch, s, k, 0);
            }
            replay.keep(k, scratch, before);
        }
        if (lowers(k))
            --level;
    }
    *none = scratch.count() == 0;
    if (*none)
        return level;

    cutpath_sortcrossings(&scratch, shape, 0);
    for (const CutPoint* c : scratch.points)
        crossings->push_back({c->x, c->y, c->z == 1.0f ? 1 : 0, static_cast<int>(c->param)});
    return level;
}

// The answer for the point p (on the template) from the crossings of the
// ordinate through it, as crossingsAt gives them.
int classifyAlong(const ShapeParams* shape, const CutPoint& p, int level, bool none, const Crossing* crossings,
                  int n, float* dist)
{
    if (none) {
        if (dist)
            *dist = CLASSIFY_NO_DISTANCE;
        return level < 1 ? CLASSIFY_INSIDE : 0;
    }

    const BeforeTest before(*shape, p);
    int e = 0;
    while (e < n && before(crossings[e])) {
        level += levelStep(crossings[e].side);
        ++e;
    }
    const int inside = level < 1 ? 1 : 0;
    if (!dist && !inside)
        return 0;

    // Forward and backward along the ordinate to the crossing that changes
    // the point's state (leaves material when outside, enters when inside).
    const int wantForward = inside ? 1 : 0;
    const int wantBackward = inside ? 0 : 1;
    auto done = [inside](int lvl) { return inside ? lvl >= 1 : lvl < 1; };

    int forward = -1;
    for (int i = e, lvl = level; i < n; ++i) {
        lvl += levelStep(crossings[i].side);
        if (crossings[i].side == wantForward && done(lvl)) {
            forward = i;
            break;
        }
    }
    int backward = -1;
    for (int i = e - 1, lvl = level; i >= 0; --i) {
        lvl -= levelStep(crossings[i].side);
        if (crossings[i].side == wantBackward && done(lvl)) {
            backward = i;
            break;
        }
    }
    const float forwardDistance = forward >= 0 ? flatDistance(p, crossings[forward]) : kMissing;
    const float backwardDistance = backward >= 0 ? flatDistance(p, crossings[backward]) : kMissing;

    int chosen = -1;
    float distance = 0;
    if (backwardDistance < kFound) {
        const bool back = backwardDistance < forwardDistance;
        chosen = back ? backward : forward;
        distance = back ? backwardDistance : forwardDistance;
    } else if (forwardDistance < kFound) {
        chosen = forward;
        distance = forwardDistance;
    } else if (n > 0) {
        chosen = n - 1;
        distance = flatDistance(p, crossings[chosen]);
    }
    if (dist)
        *dist = distance;
    if (chosen < 0)
        return inside;
    const Crossing& c = crossings[chosen];
    return (c.line << CLASSIFY_LINE_SHIFT) + CLASSIFY_NEAREST + 2 * c.side + inside;
}

int classify(const ShapeParams* shape, const CutPath* paths, const OrdinateReach* reaches, int count,
             const CutPoint* point, int skip, float circumference, float* dist)
{
    CutPoint p = *point;
    const float s = ordinateOf(*shape, &p);
    // Reused from call to call: a merge classifies thousands of points.
    thread_local std::vector<Crossing> crossings;
    crossings.clear();
    bool none = false;
    const auto reachOf = [reaches](int k) { return reaches ? reaches + k : nullptr; };
    const auto passesBy = [paths, reaches](int k, const OrdinateSurface& on, float pos) {
        return ordinate_passes_by(paths[k], reaches[k], on, pos);
    };
    const auto lowers = [paths](int k) { return lowersLevel(paths[k]); };
    const int level = crossingsAt(shape, paths, reachOf, passesBy, lowers, nullptr, count, s, skip, circumference,
                                  &crossings, &none);
    return classifyAlong(shape, p, level, none, crossings.data(), static_cast<int>(crossings.size()), dist);
}

}  // namespace

int model3d_classifypoint(const ShapeParams* shape, const CutPath* paths, int count, const CutPoint* point,
                          int skip, const char* /*units*/, float circumference, int /*unused*/, float* dist)
{
    return classify(shape, paths, nullptr, count, point, skip, circumference, dist);
}

int model3d_classifypoint_reached(const ShapeParams* shape, const CutPath* paths, const OrdinateReach* reaches,
                                  int count, const CutPoint* point, int skip, float circumference, float* dist)
{
    return classify(shape, paths, reaches, count, point, skip, circumference, dist);
}

PointClassifier::PointClassifier(const ShapeParams* shape, const CutPath* paths, int count,
                                 const OrdinateReach* known, int knownCount)
    : shape_(shape), paths_(paths), count_(count)
{
    std::vector<std::uint64_t> hashes;
    bool any = false;
    twins_.assign(static_cast<size_t>(count > 0 ? count : 0), -1);
    // On a pipe a line's angles round the axis are never read.
    reaches_ = ordinate_reaches(paths, count, known, knownCount, &own_, shape && shape->getType() != SHAPE_CONE);
    for (int k = 0; k < count; ++k) {
        lowers_.push_back(lowersLevel(paths[k]) ? 1 : 0);
        hashes.push_back(lineHash(paths[k]));
        for (int j = 0; j < k; ++j) {
            if (twins_[static_cast<size_t>(j)] >= 0 && twins_[static_cast<size_t>(j)] != j)
                continue;  // a later twin: its first is tried instead
            if (hashes[static_cast<size_t>(j)] == hashes[static_cast<size_t>(k)] && sameLine(paths[j], paths[k])) {
                twins_[static_cast<size_t>(j)] = j;
                twins_[static_cast<size_t>(k)] = j;
                any = true;
                break;
            }
        }
    }
    if (!any)
        twins_.clear();
}

int PointClassifier::classify(const CutPoint* point, int skip, float circumference, float* dist) const
{
    CutPoint p = *point;
    const float s = ordinateOf(*shape_, &p);
    const Ordinate key{std::bit_cast<std::uint32_t>(s), std::bit_cast<std::uint32_t>(circumference), skip};
    if (ordinates_.empty())
        ordinates_.resize(kOrdinateSlots);
    Along& along = ordinates_[OrdinateHash{}(key) & (kOrdinateSlots - 1)];
    if (!along.kept || !(along.key == key)) {
        along.crossings.clear();
        const auto reachOf = [this](int k) { return reaches_[static_cast<size_t>(k)]; };
        const auto passesBy = [this](int k, const OrdinateSurface& on, float pos) {
            if (passes_.empty()) {
                // What the test reads of each line, found once: the surface
                // and the lines stay as they are.
                passes_.resize(static_cast<size_t>(count_));
                for (int j = 0; j < count_; ++j) {
                    const int n = paths_[j].count();
                    const OrdinateReach& reach = *reaches_[static_cast<size_t>(j)];
                    if (on.pipe && n >= 2 && reach.segments() == n - 1)
                        passes_[static_cast<size_t>(j)] = reach.passFor(on.turn);
                }
            }
            return passes_[static_cast<size_t>(k)](pos);
        };
        const auto lowers = [this](int k) { return lowers_[static_cast<size_t>(k)] != 0; };
        along.level = crossingsAt(shape_, paths_, reachOf, passesBy, lowers, twins_.empty() ? nullptr : twins_.data(),
                                  count_, s, skip, circumference, &along.crossings, &along.none);
        along.key = key;
        along.kept = true;
    }
    return classifyAlong(shape_, p, along.level, along.none, along.crossings.data(),
                         static_cast<int>(along.crossings.size()), dist);
}

std::size_t PointClassifier::OrdinateHash::operator()(const Ordinate& o) const
{
    std::uint64_t h = (std::uint64_t(o.bits) << 32) ^ std::uint64_t(std::uint32_t(o.skip)) ^
                      (std::uint64_t(o.circumference) * 0x9E3779B97F4A7C15ull);
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return static_cast<std::size_t>(h);
}

bool model3d_lessbykey(const CutPoint* a, const CutPoint* b)
{
    if (!a)
        return b != nullptr;
    if (!b)
        return false;
    if (std::isnan(a->radius))
        return false;
    if (std::isnan(b->radius))
        return true;
    return a->radius < b->radius;
}

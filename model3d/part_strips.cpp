// The outer and inner wall of a part, strip by strip: at each circumferential
// position the template lines are crossed along the axis, the runs inside
// the material found, and the runs of two neighbouring positions matched
// into one quad per surface. Every corner lies on a cut line or an end, so
// the wall follows its cuts without any clipping.
#include "model3d/part_build.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/crossing_sort.h"
#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/joint_face.h"
#include "geometry/ordinate_reach.h"
#include "geometry/path_kinds.h"
#include "geometry/shape_params.h"
#include "model3d/path_runs.h"
#include "model3d/scene_model.h"
#include "model3d/space_points.h"
#include "model3d/wall_mesher.h"

namespace {

// Turns the cut positions, arc lengths on the outer circumference, into the ordered list that
// run() walks from -pr to pr. A list of two or more entries is wrapped, thinned, completed and
// filled; a shorter one is dropped for an even division. Both ways add 0 and plus and minus
// stripHalfWidth, so strip edges fall on the borders of the axis stripe that matchSurface colours.
// steps must be at least 2, which both entry points check.
void preparePositions(PartBuild& b)
{
    const float r = b.outerRadius;
    const float s180 = b.stripHalfWidth;
    const float pr = GEOM_PI * r;
    std::vector<float>& a = b.positions;
    if (a.size() > 1) {
        // One turn is added or taken off once: with r = 1, 4.0 becomes 4.0 - 6.283 = -2.283.
        // Whatever is still outside the range is removed further down.
        for (float& v : a) {
            if (v > pr)
                v -= 2.0f * pr;
            else if (v < -pr)
                v += 2.0f * pr;
        }
        std::sort(a.begin(), a.end());
        for (size_t i = 0; i + 1 < a.size();) {
            // i stays in place after an erase, so a cluster of close values shrinks to its first
            // one.
            if (std::fabs(a[i] - a[i + 1]) < 0.0001f * r)
                a.erase(a.begin() + static_cast<long>(i) + 1);
            else
                ++i;
        }
        // The limits themselves are dropped too, since exact ones are added next.
        a.erase(std::remove_if(a.begin(), a.end(), [pr](float v) { return v <= -pr || v >= pr || !std::isfinite(v); }),
                a.end());
        for (const float v : {-pr, pr, 0.0f, s180, -s180})
            a.push_back(v);
        std::sort(a.begin(), a.end());
        const float g = 2.0f * pr / static_cast<float>(b.steps);
        // N is fixed before the loop, so the points appended behind it are not visited and a[i -
        // 1] and a[i] remain sorted neighbours.
        const size_t N = a.size();
        for (size_t i = 1; i < N; ++i) {
            const float gap = a[i] - a[i - 1];
            if (gap > g) {
                // k new points cut the gap into k + 1 equal parts, each shorter than g. With 36
                // steps g is 10 degrees of arc; a gap of 25 degrees gives k = 2 and three parts of
                // 8.33 degrees.
                const int k = static_cast<int>(gap / g);
                for (int j = 1; j <= k; ++j)
                    a.push_back(a[i - 1] + gap * static_cast<float>(j) / static_cast<float>(k + 1));
            }
        }
        std::sort(a.begin(), a.end());
        a.erase(std::unique(a.begin(), a.end()), a.end());
        return;
    }
    // An even count puts the middle step on 0, where a literal 0 and the two stripe edges take its
    // place. steps = 5 becomes 4 and, for a narrow stripe, the list is -pr, -pr/2, -s180, 0, s180,
    // pr/2, pr. The change to steps stays in b.
    b.steps -= b.steps % 2;
    a.clear();
    const float g = 2.0f * pr / static_cast<float>(b.steps);
    for (int j = 0; j <= b.steps; ++j) {
        if (j == b.steps / 2) {
            a.push_back(0.0f);
            a.push_back(-s180);
            a.push_back(s180);
        } else {
            a.push_back(-pr + g * static_cast<float>(j));
        }
    }
    std::sort(a.begin(), a.end());
}

enum { OUTER = 0, INNER = 1 };
enum { STARTS = 0, ENDS = 1 };

// What is known of one circumferential position. Strips holds two of them, the current and the
// previous, and swaps their roles through k_ instead of copying. work and kept hold indices into
// crossings, so they are valid only until crossings is cleared or sorted again.
struct Slot {
    CutPath crossings[2];              // per surface
    std::vector<int> work[2][2];       // surface, starts/ends: filtered and consumed
    std::vector<int> kept[2][2];       // as found
    // Per surface, each crossing record in space, mapped when first asked
    // for: a position's records serve the strips on both its sides.
    SpacePoints space[2];
};

class Strips {
public:
    Strips(PartBuild& b, const MeshReaches* known) : b_(b), known_(known) {}
    void run();

private:
    void squareEnd(Slot& slot, float y, float angle, bool low);
    void findRuns(Slot& slot);
    void filter();
    // false when the matching ran past a list (the strip is left out).
    bool matchSurface(int m, float prevAngle, float angle);
    CutPoint mapped(const CutPoint& rec, float radius) const
    {
        CutPoint p = rec;
        b_.joint->mapTo3D(&p, &rec, b_.component, b_.outerRadius, radius, static_cast<unsigned>(b_.ownFrame));
        return p;
    }
    // Record i of surface m's crossings of the slot, in space at the radius
    // of that surface.
    const CutPoint& spaceOf(Slot& slot, int m, int i, float radius) const
    {
        // The point is kept as mapped by the first request, so a surface must be asked for with
        // the same radius throughout; matchSurface derives it from m.
        return slot.space[m].at(slot.crossings[m], i, [&](const CutPoint& rec) { return mapped(rec, radius); });
    }
    std::vector<CutPoint> betweenEnds(Slot& slot, int m, int start, int end, float radius) const;
    void addStrip(SceneModel& scene, const CutPoint& a, const CutPoint& b, const CutPoint& c, const CutPoint& d,
                  const std::vector<CutPoint>& bc, bool bcReversed, const std::vector<CutPoint>& da,
                  bool daReversed, int colour) const;
    // param of a crossing is read as the index of its cut line. The negative values of square ends
    // fail the range test, so they do not count as plugs.
    bool isPlug(int p) const { return p >= 0 && p < b_.count && b_.outerLines[static_cast<size_t>(p)].kind == PM_PLUGCUT; }

    PartBuild& b_;
    const MeshReaches* known_;
    Slot slots_[2];
    int k_ = 0;
};

// Adds an uncut end to both surfaces of the position, marked z = 1 at the low end to open the
// material and z = 0 at the high end to close it. The point also extends the end's outline in
// entry count (low) or count + 1 (high), so outerLines and innerLines need two entries beyond the
// cut lines.
void Strips::squareEnd(Slot& slot, float y, float angle, bool low)
{
    CutPoint rec;
    rec.x = low ? b_.lowX : b_.highX;
    rec.y = y;
    rec.z = low ? 1.0f : 0.0f;
    // No line index is negative, so an end cannot be mistaken for a cut line. The value is the
    // same at each position, which lets filter and matchSurface pair an end with its neighbour's.
    rec.param = low ? -100.0f : -101.0f;
    rec.radius = b_.outerRadius;
    rec.angle = angle;
    rec.tag = 0;
    // On a cone the flat place of the end is found by way of space: the point at this angle is
    // mapped back, and only x, y and angle are taken over, so param and z keep their marks.
    if (b_.joint->componentType(b_.component) == SHAPE_CONE) {
        CutPoint p3, flat;
        b_.joint->do3DPoint(&p3, b_.component, b_.outerRadius, rec.x, angle);
        flat = rec;
        b_.joint->mapPoint(&p3, &flat, b_.component);
        rec.x = flat.x;
        rec.y = flat.y;
        rec.angle = flat.angle;
    }
    slot.crossings[OUTER].push(&rec);
    slot.crossings[INNER].push(&rec);
    const size_t entry = static_cast<size_t>(b_.count + (low ? 0 : 1));
    CutPoint out = *slot.crossings[OUTER].points.back();
    // The outline carries the position's own angle here in place of the end's marker, not the
    // angle the cone mapping gave.
    out.param = angle;
    out.z = 0.0f;
    b_.outerLines[entry].push(&out);
    CutPoint in = *slot.crossings[INNER].points.back();
    in.param = angle;
    in.z = 0.0f;
    in.radius = b_.innerRadius;
    b_.innerLines[entry].push(&in);
}

// Reads the sorted marks from startLevel and stores the first and last index of each stretch
// inside the material. Marks 1, 0, 1, 0 from level 0 give starts 0 and 2 and ends 1 and 3. Marks
// 1, 1, 0, 0 give one run from 0 to 3, since the inner pair only takes the level to 2 and back.
void Strips::findRuns(Slot& slot)
{
    for (int m = 0; m < 2; ++m) {
        CutPath& list = slot.crossings[m];
        for (int kind = 0; kind < 2; ++kind) {
            slot.work[m][kind].clear();
            slot.kept[m][kind].clear();
        }
        int level = b_.startLevel;
        int e = -1;
        const int size = list.count();
        int guard = 0;
        // Another run needs two records after e, hence size - 2. The guard bounds the number of
        // walks.
        while (-2 < e && e < size - 2 && guard++ <= size + 1) {
            const int s = model3d_findrunstart(&list, &level, e + 1);
            e = model3d_findrunend(&list, &level, s + 1);
            if (s >= 0 && e >= 0) {
                for (auto* lists : {&slot.work, &slot.kept}) {
                    (*lists)[m][STARTS].push_back(s);
                    (*lists)[m][ENDS].push_back(e);
                }
            } else if (s < 0 || e < 0) {
                // With startLevel above 0 the first start comes back as -1: that stretch has no
                // opening record to draw from, so it is left out and the walk goes on behind its
                // end. Only -2, the end of the path, stops it.
                if (s < -1 || e < -1)
                    break;
            }
        }
    }
}

void Strips::filter()
{
    for (int m = 0; m < 2; ++m)
        for (int kind = 0; kind < 2; ++kind)
            for (int bs = 0; bs < 2; ++bs) {
                std::vector<int>& L = slots_[bs].work[m][kind];
                const std::vector<int>& M = slots_[1 - bs].work[m][kind];
                if (L.size() == M.size() || L.empty())
                    continue;
                const CutPath& own = slots_[bs].crossings[m];
                const CutPath& other = slots_[1 - bs].crossings[m];
                std::vector<int> keep;
                for (const int x : L) {
                    if (x < 0 || x >= own.count())
                        continue;
                    const CutPoint& c = *own.points[static_cast<size_t>(x)];
                    bool found = false;
                    for (const int y : M) {
                        if (y < 0 || y >= other.count())
                            continue;
                        const CutPoint& d = *other.points[static_cast<size_t>(y)];
                        if (d.param == c.param && d.z == c.z) {
                            found = true;
                            break;
                        }
                    }
                    if (found)
                        keep.push_back(x);
                }
                L.swap(keep);
            }
}

// The records that lie on a run between its two ends, in 3D: other lines
// meet the position there (a run that the matching joined over a line that
// the neighbouring position does not cross, say), so the strip's edge must
// pass through them to meet the faces there edge to edge.
std::vector<CutPoint> Strips::betweenEnds(Slot& slot, int m, int start, int end, float radius) const
{
    const CutPath& list = slot.crossings[m];
    std::vector<CutPoint> pts;
    if (start < 0 || end >= list.count() || end - start < 2)
        return pts;
    const float same = 1e-6f * b_.outerRadius;
    float last = list.points[static_cast<size_t>(start)]->x;
    const float endX = list.points[static_cast<size_t>(end)]->x;
    for (int k = start + 1; k < end; ++k) {
        const CutPoint& rec = *list.points[static_cast<size_t>(k)];
        // A record at the x of the last one taken, or of the run's end, would only add a triangle
        // without width.
        if (std::fabs(rec.x - last) <= same || std::fabs(rec.x - endX) <= same)
            continue;
        pts.push_back(spaceOf(slot, m, k, radius));
        last = rec.x;
    }
    return pts;
}

// The quad a b c d as the scene's addQuad makes it (b d a, b c d), with the
// points bc between b and c and da between d and a (each listed from the
// run's start to its end; reversed when that side runs the other way) as
// fans, so that no point of either side is left in the middle of an edge.
void Strips::addStrip(SceneModel& scene, const CutPoint& a, const CutPoint& b, const CutPoint& c, const CutPoint& d,
                      const std::vector<CutPoint>& bc, bool bcReversed, const std::vector<CutPoint>& da,
                      bool daReversed, int colour) const
{
    if (bc.empty() && da.empty()) {
        scene.addQuad(b_.component, &a, &b, &c, &d, colour, 0, b_.offsetXYZ());
        return;
    }
    // The first fan stands on b and runs along the side from d to a: one point p there gives b d p
    // and b p a in place of b d a.
    std::vector<const CutPoint*> side{&d};
    if (daReversed)
        for (auto it = da.rbegin(); it != da.rend(); ++it)
            side.push_back(&*it);
    else
        for (const CutPoint& p : da)
            side.push_back(&p);
    side.push_back(&a);
    for (size_t k = 0; k + 1 < side.size(); ++k)
        scene.addTriangle(b_.component, &b, side[k], side[k + 1], colour, 0, b_.offsetXYZ());
    // The second fan stands on d and runs from b to c: one point p there gives b p d and p c d in
    // place of b c d.
    side.assign(1, &b);
    if (bcReversed)
        for (auto it = bc.rbegin(); it != bc.rend(); ++it)
            side.push_back(&*it);
    else
        for (const CutPoint& p : bc)
            side.push_back(&p);
    side.push_back(&c);
    for (size_t k = 0; k + 1 < side.size(); ++k)
        scene.addTriangle(b_.component, side[k], side[k + 1], &d, colour, 0, b_.offsetXYZ());
}

// Pairs the runs of the previous and the current slot on surface m, one quad for each pair. cnt
// holds each slot's place in its start and end lists; the places move on until both corners lie on
// the same line or nothing can move. The result is true when a list is used up between pairs and
// false when that happens within one; quads added before that stay in the scene.
bool Strips::matchSurface(int m, float prevAngle, float angle)
{
    const int cur = k_;
    const int prev = 1 - k_;
    int cnt[2][2] = {{0, 0}, {0, 0}};  // kind, slot
    const auto listOf = [this, m](int kind, int slot) -> std::vector<int>& { return slots_[slot].work[m][kind]; };
    const auto X = [this, m](int slot) -> CutPath& { return slots_[slot].crossings[m]; };
    const auto inside = [&]() {
        for (int kind = 0; kind < 2; ++kind)
            for (int s = 0; s < 2; ++s)
                if (cnt[kind][s] >= static_cast<int>(listOf(kind, s).size()))
                    return false;
        return true;
    };
    const auto paramAt = [&](int kind, int slot) {
        const int x = listOf(kind, slot)[static_cast<size_t>(cnt[kind][slot])];
        return X(slot).wrapAt(x)->param;
    };
    const float radius = m == OUTER ? b_.outerRadius : b_.innerRadius;
    // The factor absorbs rounding, so a strip that ends exactly at stripHalfWidth still counts as
    // part of the axis stripe.
    const float limit = (b_.stripHalfWidth / b_.outerRadius) * 1.00001f;
    const bool axisStrip = b_.annotate != 0 && std::fabs(prevAngle) <= limit && std::fabs(angle) <= limit;
    const int colour = axisStrip ? b_.axisColour : (m == OUTER ? b_.partColour : PART_INNER_COLOUR);

    int guard = 0;
    while (inside()) {
        if (++guard > 100000)
            return false;
        for (int kind = 0; kind < 2; ++kind) {
            const int d = kind == STARTS ? -1 : 1;
            for (int again = 0; again < 100000; ++again) {
                if (!inside())
                    return false;
                if (std::fabs(paramAt(kind, prev) - paramAt(kind, cur)) <= 1e-05f)
                    break;
                bool advanced = false;
                for (int s = 0; s < 2; ++s) {
                    std::vector<int>& list = listOf(kind, s);
                    const int n = cnt[kind][s];
                    const int x = list[static_cast<size_t>(n)];
                    CutPath& own = X(s);
                    CutPath& other = X(1 - s);
                    if (x + d >= 0 && x + d < own.count()) {
                        const float p = own.wrapAt(x)->param;
                        bool elsewhere = false;
                        for (const CutPoint* q : other.points)
                            if (q->param == p) {
                                elsewhere = true;
                                break;
                            }
                        // An entry is passed over when the next record lies on the same line and
                        // that line does not reach the neighbour at all: it crosses this position
                        // twice and turns back before the other. The last entry of a list is not
                        // given up.
                        if (own.wrapAt(x + 1)->param == p && !elsewhere && n < static_cast<int>(list.size()) - 1) {
                            ++cnt[kind][s];
                            advanced = true;
                        }
                    }
                    // An end must not come from an earlier entry than its start, so its counter is
                    // pulled along.
                    if (cnt[STARTS][s] > cnt[ENDS][s])
                        cnt[ENDS][s] = cnt[STARTS][s];
                    if (!inside())
                        return false;
                }
                if (advanced)
                    continue;
                // If both slots open with a run from record 0 to record 1 and no start was passed
                // over, the ends return to that first run, and the pair is made though its end
                // lines differ.
                if (kind == ENDS && cnt[STARTS][0] == 0 && cnt[STARTS][1] == 0 && listOf(STARTS, 0)[0] == 0 &&
                    listOf(STARTS, 1)[0] == 0 && listOf(ENDS, 0)[0] == 1 && listOf(ENDS, 1)[0] == 1) {
                    cnt[ENDS][0] = 0;
                    cnt[ENDS][1] = 0;
                }
                // With nothing left to move, the corners are joined although they lie on different
                // lines.
                break;
            }
        }
        bool failed = false;
        for (const auto& [s, t] : {std::pair<int, int>{1, 0}, std::pair<int, int>{0, 1}}) {
            if (!inside()) {
                failed = true;
                break;
            }
            const int p = static_cast<int>(paramAt(STARTS, t));
            if (isPlug(p))
                continue;
            const int e0 = listOf(ENDS, s)[static_cast<size_t>(cnt[ENDS][s])];
            const auto countFrom = [p, e0](const CutPath& list) {
                int c = 0;
                for (int i = std::max(e0, 0); i < list.count(); ++i)
                    if (static_cast<int>(list.points[static_cast<size_t>(i)]->param) == p)
                        ++c;
                return c;
            };
            const int c1 = countFrom(X(s));
            const int c2 = countFrom(X(t));
            if (c1 != 0 && c1 != c2) {
                ++cnt[STARTS][s];
                ++cnt[ENDS][s];
                if (!inside()) {
                    failed = true;
                    break;
                }
            }
        }
        if (failed || !inside())
            return false;
        const CutPoint Q1 = spaceOf(slots_[cur], m, listOf(STARTS, cur)[static_cast<size_t>(cnt[STARTS][cur])], radius);
        const CutPoint Q2 =
            spaceOf(slots_[prev], m, listOf(STARTS, prev)[static_cast<size_t>(cnt[STARTS][prev])], radius);
        const CutPoint Q3 = spaceOf(slots_[cur], m, listOf(ENDS, cur)[static_cast<size_t>(cnt[ENDS][cur])], radius);
        const CutPoint Q4 = spaceOf(slots_[prev], m, listOf(ENDS, prev)[static_cast<size_t>(cnt[ENDS][prev])], radius);
        SceneModel* scene = b_.joint->sceneModel();
        if (scene) {
            const std::vector<CutPoint> between1 =
                betweenEnds(slots_[cur], m, listOf(STARTS, cur)[static_cast<size_t>(cnt[STARTS][cur])],
                            listOf(ENDS, cur)[static_cast<size_t>(cnt[ENDS][cur])], radius);
            const std::vector<CutPoint> between2 =
                betweenEnds(slots_[prev], m, listOf(STARTS, prev)[static_cast<size_t>(cnt[STARTS][prev])],
                            listOf(ENDS, prev)[static_cast<size_t>(cnt[ENDS][prev])], radius);
            // Exchanging the two positions turns the winding over, so the inner surface faces the
            // opposite way to the outer. The side from b to c runs from end to start, hence its
            // reversed list.
            if (m == OUTER)
                addStrip(*scene, Q3, Q4, Q2, Q1, between2, true, between1, false, colour);
            else
                addStrip(*scene, Q4, Q3, Q1, Q2, between1, true, between2, false, colour);
        }
        for (int s = 0; s < 2; ++s) {
            // Both counters go on behind the matched end rather than the matched start, because a
            // run joined across several entries uses up the starts it covers.
            cnt[STARTS][s] = cnt[ENDS][s] + 1;
            cnt[ENDS][s] = cnt[STARTS][s];
        }
    }
    return true;
}

void Strips::run()
{
    if (!b_.positionsReady)
        preparePositions(b_);
    const float r = b_.outerRadius;
    float prevAngle = -GEOM_PI;
    for (Slot& s : slots_)
        for (CutPath& c : s.crossings) {
            c.joint = b_.joint;
            c.component = b_.component;
        }
    // The cut lines stay as they are from here on.
    std::vector<OrdinateReach> own[2];
    // squareEnd goes on filling entries count and count + 1 during the walk, but these are not
    // among the lines measured here, so the reaches stay valid.
    std::vector<const OrdinateReach*> reaches[2];
    for (int s = 0; s < 2; ++s) {
        const CutPath* lines = s == OUTER ? b_.outerLines.get() : b_.innerLines.get();
        const std::vector<OrdinateReach>* given = known_ ? (s == OUTER ? &known_->outside : &known_->inside) : nullptr;
        reaches[s] = ordinate_reaches(lines, b_.count, given ? given->data() : nullptr,
                                      given ? static_cast<int>(given->size()) : 0, &own[s]);
    }
    const size_t n = b_.positions.size();
    for (size_t i = 0; i < n; ++i) {
        float y = b_.positions[i];
        float angle = y / r;
        bool lastPosition = false;
        // A position this close to the seam is moved onto it and ends the walk, so the last strip
        // closes the turn at exactly pi with no sliver behind it. With r = 1 this takes in values
        // from about 3.1406.
        if (angle >= GEOM_PI - 0.001f) {
            y = GEOM_PI * r;
            angle = GEOM_PI;
            lastPosition = true;
        }
        Slot& slot = slots_[k_];
        for (CutPath& c : slot.crossings) {
            c.clear();
            c.joint = b_.joint;
            c.component = b_.component;
        }
        for (SpacePoints& space : slot.space)
            space.clear();
        // The surface the records lie on, read once for every line.
        const OrdinateSurface outerSurface(slot.crossings[OUTER].shape()), innerSurface(slot.crossings[INNER].shape());
        for (int j = 0; j < b_.count; ++j) {
            const size_t J = static_cast<size_t>(j);
            ordinate_crossings_within(b_.outerLines[J], *reaches[OUTER][J], &slot.crossings[OUTER], y, j, 0,
                                      outerSurface);
            ordinate_crossings_within(b_.innerLines[J], *reaches[INNER][J], &slot.crossings[INNER], y, j, 0,
                                      innerSurface);
        }
        // The square ends must be in the lists before the sort, which gives them their axial
        // place; findRuns relies on that order.
        if (b_.lowCut == 0)
            squareEnd(slot, y, angle, true);
        if (b_.highCut == 0)
            squareEnd(slot, y, angle, false);
        for (CutPath& c : slot.crossings)
            cutpath_sortcrossings(&c, b_.shape, 0);
        findRuns(slot);
        Slot& other = slots_[1 - k_];
        // The previous slot gets its full lists back, because filter had thinned them against the
        // position before it. At the first position the other slot is empty, so filter clears the
        // current lists; this step restores them one position later.
        for (int m = 0; m < 2; ++m)
            for (int kind = 0; kind < 2; ++kind)
                other.work[m][kind] = other.kept[m][kind];
        filter();
        if (i > 0) {
            for (int m = 0; m < 2; ++m)
                if (!matchSurface(m, prevAngle, angle)) {
                    // A failed outer surface also leaves out the inner one of this strip; the walk
                    // then goes on with the next position.
                    b_.joint->addMessage(static_cast<int>(PART_RENDER_FAILED_CODE), PART_RENDER_FAILED);
                    break;
                }
        }
        prevAngle = angle;
        k_ = 1 - k_;
        if (lastPosition)
            break;
    }
}

}  // namespace

// Gives a caller the positions before the strips are built. model3d_partstrips prepares them again
// unless positionsReady is set, which is not done here.
void model3d_partpositions(PartBuild& b)
{
    if (b.outerRadius > 0.0f && b.steps >= 2)
        preparePositions(b);
}

void model3d_partstrips(PartBuild& b, const MeshReaches* known)
{
    // The negated comparison also turns away a NaN radius. A step count of 1 would be rounded down
    // to 0 and then divided by.
    if (!b.joint || !(b.outerRadius > 0.0f) || b.steps < 2 || !b.outerLines || !b.innerLines)
        return;
    Strips strips(b, known);
    strips.run();
}

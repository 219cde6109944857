// The hole merge: after the holes are trimmed and filled, each hole line is
// classified against the lines before it on the template, and a stretch of
// a later hole that runs outside the earlier holes between two parts inside
// them (a thin bridge of material) is pulled inside, so that overlapping
// holes leave one outline.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "geometry/cut_path.h"
#include "geometry/path_kinds.h"
#include "geometry/ordinate_reach.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "geometry/template_seam.h"
#include "model3d/point_classification.h"
#include "modules/node/node_geometry.h"
#include "modules/node/node_lines.h"
#include "modules/node/node_merge.h"

namespace {

constexpr int ROW_BEVELCUT = 7;
constexpr int INSIDE = 0x100000;
constexpr int INSERTED_LOW = 0xEF;

float distance3(const CutPoint& a, const CutPoint& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Extra points along the long axial runs of a hole line, so that the
// classification sees them.
void densify(CutPath* line, float R)
{
    const int n = line->count();
    float sum = 0.0f;
    for (int j = 0; j < n; ++j)
        sum += distance3(*line->wrapAt(j), *line->wrapAt(j + 1));
    const float L = 3.0f * sum / static_cast<float>(n);
    if (!(L > 0.0f))
        return;
    for (int j = 0; j + 1 < line->count();) {
        const CutPoint a = *line->points[static_cast<size_t>(j)], b = *line->points[static_cast<size_t>(j) + 1];
        const float dx = b.x - a.x, dy = b.y - a.y;
        if (!(std::fabs(dx) > std::fabs(10.0f * dy) && std::fabs(dx) > L)) {
            ++j;
            continue;
        }
        const float segments = 3.0f * std::fabs(dx) / L;
        int inserted = 0;
        if (segments - 1.0f > 1.0f) {
            for (int i = 1; static_cast<float>(i) < segments - 1.0f; ++i) {
                const float t = static_cast<float>(i) / segments;
                CutPoint m = a;
                m.x = a.x + t * (b.x - a.x);
                m.y = a.y + t * (b.y - a.y);
                m.z = a.z + t * (b.z - a.z);
                m.param = a.param + t * (b.param - a.param);
                m.radius = a.radius;
                m.angle = m.y / R;
                m.tag = b.tag | NODE_TAG_INSERTED;
                line->insertAt(j + 1 + inserted, &m);
                ++inserted;
            }
        }
        // Past the points just inserted: always forward.
        j += std::max(1, static_cast<int>(std::lround(segments))) + 1;
    }
}

struct MergeList {
    std::unique_ptr<CutPath[]> copies;
    std::vector<CutPath*> lines;
    std::vector<int> ends;
    // The template's circumference and the margin the bands are widened by.
    float circumference = 0.0f, margin = 0.0f;
    // Where each copy lies across the ordinates, side by side, as every
    // classification reads them all: any ordinate may cross a line other
    // than a hole, or a hole round the whole pipe; another hole only an
    // ordinate within its y bounds widened by the margin (a turn either
    // way included).
    struct Band {
        bool always = false;
        float low = 0.0f, high = 0.0f;  // widened
    };
    std::vector<Band> bands;
    // Of each copy, for its classification: worked out when a
    // classification first reads it (many copies are never crossed again
    // after their last change), from the copy as it then stands.
    mutable std::vector<OrdinateReach> reaches;
    mutable std::vector<char> reached;
    int size = 0;

    void bound(int k)
    {
        reached[static_cast<size_t>(k)] = 0;
        band(k);
    }
    void band(int k)
    {
        float lo = 1e30f, hi = -1e30f;
        for (const CutPoint* p : copies[static_cast<size_t>(k)].points) {
            lo = std::min(lo, p->y);
            hi = std::max(hi, p->y);
        }
        Band& b = bands[static_cast<size_t>(k)];
        b.always = copies[static_cast<size_t>(k)].kind != PM_HOLECUT || hi - lo >= circumference - margin;
        b.low = lo - margin;
        b.high = hi + margin;
    }
    void reach(int k) const
    {
        if (reached[static_cast<size_t>(k)])
            return;
        reaches[static_cast<size_t>(k)] = OrdinateReach::onPipe(copies[static_cast<size_t>(k)]);
        reached[static_cast<size_t>(k)] = 1;
    }
    // Copy k made again from its merged line; its reach is worked out
    // again only where the merge moved a point's y or angle, which are all
    // it is made from.
    void update(int k, const CutPath* line)
    {
        CutPath& copy = copies[static_cast<size_t>(k)];
        bool same = copy.count() == line->count();
        for (int j = 0; same && j < line->count(); ++j) {
            const CutPoint &a = *copy.points[static_cast<size_t>(j)], &b = *line->points[static_cast<size_t>(j)];
            same = std::memcmp(&a.y, &b.y, sizeof a.y) == 0 && std::memcmp(&a.angle, &b.angle, sizeof a.angle) == 0;
        }
        copy.copyFrom(line);
        if (same)
            band(k);
        else
            bound(k);
    }
    // Whether the ordinate at y (near 0) may cross copy k.
    bool mayCross(int k, float y) const
    {
        const Band& band = bands[static_cast<size_t>(k)];
        if (band.always)
            return true;
        for (const float shift : {-circumference, 0.0f, circumference})
            if (y + shift >= band.low && y + shift <= band.high)
                return true;
        return false;
    }
};

class Merger {
public:
    Merger(JointWindow* joint, const NodeGeometry& g, int c, MergeList& list)
        : joint_(joint), g_(g), c_(c), list_(list), shape_(*joint->shape(c)), R_(shape_.radius1),
          parking_(static_cast<size_t>(list.size))
    {
    }

    void merge(int i);

private:
    bool insideOf(const CutPoint& p, int from, int to) const
    {
        if (to <= from)
            return false;
        // Hole copies the point's ordinate cannot cross add nothing to the
        // classification: they sit out of it, points parked, so that only
        // the lines near the point are walked. With every copy out of it
        // the ordinate meets no line, and a point no line reaches is
        // outside.
        CutPoint w = p;
        seam_onto_template(shape_, &w);
        std::vector<int>& parked = parked_;
        parked.clear();
        for (int k = from; k < to; ++k)
            if (!list_.mayCross(k, w.y))
                parked.push_back(k);
        if (parked.size() == static_cast<size_t>(to - from))
            return false;
        size_t next = 0;
        for (int k = from; k < to; ++k) {
            if (next < parked.size() && parked[next] == k) {
                std::swap(list_.copies[static_cast<size_t>(k)].points, parking_[static_cast<size_t>(k)]);
                ++next;
            } else {
                list_.reach(k);
            }
        }
        const int r = model3d_classifypoint_reached(&shape_, &list_.copies[static_cast<size_t>(from)],
                                                    &list_.reaches[static_cast<size_t>(from)], to - from, &p, -1,
                                                    list_.circumference, nullptr);
        for (const int k : parked)
            std::swap(list_.copies[static_cast<size_t>(k)].points, parking_[static_cast<size_t>(k)]);
        return (r & CLASSIFY_INSIDE) != 0;
    }
    bool good(const CutPoint& p) const { return (p.tag & 0xFF) == own_ && !(p.tag & INSIDE); }
    void classify(CutPath* line, int i);
    void treat(CutPath* line, int i, int e, int d);
    const CutPath* nearestCopy(int lowByte) const;

    JointWindow* joint_;
    const NodeGeometry& g_;
    int c_;
    MergeList& list_;
    const ShapeParams& shape_;
    float R_;
    mutable std::vector<std::vector<CutPoint*>> parking_;
    mutable std::vector<int> parked_;  // the copies one classification parks
    int own_ = 0;
    bool haveCentroid_ = false;
    CutPoint G_;
};

void Merger::classify(CutPath* line, int i)
{
    const int from = (g_.mitered && c_ <= 1) ? 1 : 0;
    CutPoint before;
    for (size_t j = 0; j < line->points.size(); ++j) {
        CutPoint* p = line->points[j];
        const CutPoint previous = before;
        before = *p;
        if (insideOf(*p, from, i)) {
            p->tag |= INSIDE;
            if (p->tag & NODE_TAG_INSERTED)
                p->tag = (p->tag & ~0xFF) | INSERTED_LOW;
            continue;
        }
        if ((p->tag & NODE_TAG_INSERTED) && j > 0)
            p->tag = previous.tag | NODE_TAG_INSERTED;
        p->tag &= ~INSIDE;
        if (p->tag & NODE_TAG_BEYOND_MITER)
            p->tag = (p->tag & ~0xFF) | own_;
    }
}

const CutPath* Merger::nearestCopy(int lowByte) const
{
    const int end = lowByte - c_ - 2;
    for (int k = 0; k < list_.size; ++k)
        if (list_.ends[static_cast<size_t>(k)] == end)
            return &list_.copies[static_cast<size_t>(k)];
    return &list_.copies[0];
}

void Merger::treat(CutPath* line, int i, int e, int d)
{
    const int n = line->count() - 1;  // the last point repeats the first
    auto at = [&](int j) { return line->points[static_cast<size_t>(((j % n) + n) % n)]; };
    CutPoint P0 = *at(e - 1), P1 = *at(d + 1);
    if (!haveCentroid_) {
        CutPoint sum;
        int count = 0;
        for (int j = 0; j < n; ++j) {
            if (!good(*line->points[static_cast<size_t>(j)]))
                continue;
            CutPoint w = *line->points[static_cast<size_t>(j)];
            seam_near_angle(shape_, &w, P0.angle);
            sum.x += w.x;
            sum.y += w.y;
            sum.z += w.z;
            ++count;
        }
        if (count == 0)
            return;
        G_ = sum;
        G_.x /= static_cast<float>(count);
        G_.y /= static_cast<float>(count);
        G_.z /= static_cast<float>(count);
        haveCentroid_ = true;
    }
    const float Ga = G_.y / R_;
    seam_near_angle(shape_, &P0, Ga);
    seam_near_angle(shape_, &P1, Ga);
    for (int j = e; j <= d; ++j) {
        const float t = static_cast<float>(j - e + 1) / static_cast<float>(d - e + 2);
        CutPoint q = P0;
        q.x = P0.x + t * (P1.x - P0.x);
        q.y = P0.y + t * (P1.y - P0.y);
        q.z = P0.z + t * (P1.z - P0.z);
        q.angle = P0.angle + t * (P1.angle - P0.angle);
        seam_near_angle(shape_, &q, Ga);
        if (!insideOf(q, 0, i)) {
            CutPoint D = G_;
            D.x -= q.x;
            D.y -= q.y;
            D.z -= q.z;
            auto moved = [&](float m) {
                CutPoint r = q;
                r.x += m * D.x;
                r.y += m * D.y;
                r.z += m * D.z;
                r.angle = r.y / R_;
                return r;
            };
            float f = 1.0f;
            while (f > 0.15f && !insideOf(moved(f), 0, i))
                f -= 0.1f;
            if (!(f > 0.15f)) {
                f = 0.1f;
                // Toward the nearest point of the hole the stretch ran into.
                const CutPath* other = nearestCopy(at(d)->tag & 0xFF);
                float best = 1e30f;
                CutPoint nearest = q;
                for (int m = 0; m + 1 < other->count(); ++m) {
                    CutPoint w = *other->points[static_cast<size_t>(m)];
                    seam_near_angle(shape_, &w, Ga);
                    const float dist = distance3(w, q);
                    if (dist < best) {
                        best = dist;
                        nearest = w;
                    }
                }
                D.x = 1.1f * (nearest.x - q.x);
                D.y = 1.1f * (nearest.y - q.y);
                D.z = 1.1f * (nearest.z - q.z);
            }
            float lo = 0.0f, hi = f, step = f / 2.0f;
            while (step > 0.005f) {
                const float m = lo + (hi - lo) / 2.0f;
                if (insideOf(moved(m), 0, i))
                    hi = m;
                else
                    lo = m;
                step /= 2.0f;
            }
            q = moved(hi + (1.0f - hi) * 0.1f);
        }
        CutPoint* p = at(j);
        p->x = q.x;
        p->y = q.y;
        p->angle = q.y / R_;
        seam_near_angle(shape_, p, Ga);
        const int index = ((j % n) + n) % n;
        if (index == 0) {
            CutPoint* last = line->points.back();
            last->x = p->x;
            last->y = p->y;
            last->angle = p->angle;
        }
    }
}

void Merger::merge(int i)
{
    own_ = c_ + 1;
    haveCentroid_ = false;
    CutPath* line = list_.lines[static_cast<size_t>(i)];
    classify(line, i);
    const int n = line->count() - 1;
    if (n < 2)
        return;
    auto pt = [&](int j) -> const CutPoint& { return *line->points[static_cast<size_t>(((j % n) + n) % n)]; };
    int start = -1;
    bool allInside = false;
    for (int j = 0; j < n && start < 0; ++j)
        if (good(pt(j)))
            start = j;
    if (start < 0) {
        for (int j = 0; j < n && start < 0; ++j)
            if ((pt(j).tag & 0xFF) == own_)
                start = j;
        if (start < 0)
            return;
        allInside = true;
    }
    const int stop = start + n;
    int j = start;
    while (j < stop) {
        while (j < stop && good(pt(j)))
            ++j;
        const int a = j - 1;
        while (j < stop && !good(pt(j)))
            ++j;
        const int b = j;
        int changes = 0, e = -1, d = -1;
        for (int m = a; m < b; ++m) {
            const bool in0 = (pt(m).tag & INSIDE) != 0, in1 = (pt(m + 1).tag & INSIDE) != 0;
            if (in0 == in1)
                continue;
            ++changes;
            if (in0 && e < 0)
                e = m + 1;
            if (!in0)
                d = m;
        }
        if (changes > 2 || (changes == 2 && allInside)) {
            if (!(e >= 0 && d >= 0 && e < d - 1))
                break;
            treat(line, i, e, d);
        }
    }
    for (CutPoint* p : line->points)
        seam_onto_template(shape_, p);
    list_.update(i, line);
}

}  // namespace

void node_merge_overlaps(JointWindow* joint, const NodeGeometry& g, int c, int set)
{
    const int E = node_cutcount(joint, g.components, c);
    ShapeParams* shape = joint->shape(c);
    if (E < 1 || !shape)
        return;
    for (int pass = 0; pass < 2; ++pass) {
        const int kind = g.primary == ROW_BEVELCUT ? pass : 2;
        MergeList list;
        list.copies = std::make_unique<CutPath[]>(static_cast<size_t>(E));
        int first = -1;
        for (int k = 0; k < E; ++k) {
            if (joint->messages.find(c, k, 5))
                continue;
            CutPath* line = joint->paths.templatePath(set, c, k, kind);
            if (line->count() < 3)
                continue;
            const bool hole = node_path_mode(g.mitered, c, k) == PM_HOLECUT;
            if (hole)
                densify(line, shape->radius1);
            list.copies[static_cast<size_t>(list.size)].copyFrom(line);
            list.lines.push_back(line);
            list.ends.push_back(k);
            if (hole && first < 0)
                first = list.size;
            ++list.size;
        }
        if (first < 0)
            first = list.size;
        list.bands.resize(static_cast<size_t>(list.size));
        list.circumference = 2.0f * NODE_PI * shape->radius1;
        list.margin = 1e-4f * list.circumference;
        list.reaches.resize(static_cast<size_t>(list.size));
        list.reached.resize(static_cast<size_t>(list.size));
        for (int k = 0; k < list.size; ++k)
            list.bound(k);
        Merger merger(joint, g, c, list);
        for (int i = first + 1; i < list.size; ++i)
            merger.merge(i);
    }
}

int node_mergeholes(JointWindow* joint, int c, int set)
{
    node_branchtable(joint);
    const NodeGeometry g = node_geometry(joint);
    if (g.has(c)) {
        node_merge_refuse_and_trim(joint, g, c, set);
        node_merge_fill_gaps(joint, g, c, set);
        node_merge_overlaps(joint, g, c, set);
    }
    joint->markvalid(set, CV_TEMPLATEPATHS, c);
    return 0;
}

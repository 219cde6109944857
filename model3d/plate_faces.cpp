// The two faces of a plate, slice by slice: at each position across the
// plate the face's cut lines are crossed, the stretches of material found
// along the plate's length, and the stretches of two neighbouring slices
// paired into one quad each (or a row of grid quads).
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "geometry/cut_path.h"
#include "geometry/joint_face.h"
#include "geometry/path_kinds.h"
#include "geometry/template_view.h"
#include "model3d/axes_labels.h"
#include "model3d/path_runs.h"
#include "model3d/plate_builder.h"
#include "model3d/point_classification.h"

namespace {

// The values index the second subscript of Buffer's lists, and loops count kind from 0 to 1, so
// they must stay 0 and 1.
enum { STARTS = 0, ENDS = 1 };

// Leaves the caller's vector sorted, free of exact duplicates and holding both plate edges, so it
// is never empty afterwards.
void preparePositions(const PlateFaces& in)
{
    std::vector<float>& v = *in.positions;
    std::sort(v.begin(), v.end());
    const float tol = 0.0001f * in.od;
    // The index stays put after an erase, so a cluster is measured against its first member and
    // not link by link. With od 100 the tolerance is 0.01, and 1.000, 1.006, 1.012 leave 1.000 and
    // 1.012.
    for (size_t i = 0; i + 1 < v.size();) {
        if (std::fabs(v[i] - v[i + 1]) < tol)
            v.erase(v.begin() + static_cast<long>(i) + 1);
        else
            ++i;
    }
    // Only positions strictly between the edges stay, because both edges are added exactly below.
    v.erase(std::remove_if(v.begin(), v.end(),
                           [&](float y) { return !(y > in.yMin) || !(y < in.yMax); }),
            v.end());
    v.push_back(in.yMin);
    // No upper test is needed for the centre slices that follow: run() stops at the first position
    // at or beyond yMax, so any sorted after it are not reached.
    v.push_back(in.yMax);
    // The centre strip's slices, unless they lie below the plate (a plate
    // off the centre would grow a fin there).
    for (const float y : {0.0f, in.step, -in.step})
        if (y >= in.yMin)
            v.push_back(y);
    std::sort(v.begin(), v.end());
    const float maxGap = in.width / static_cast<float>(in.steps > 0 ? in.steps : 1);
    // The count is taken before new positions are appended, so the loop sees only the sorted
    // originals and not the unsorted tail.
    const size_t m = v.size();
    for (size_t i = 1; i < m && maxGap > 0.0f; ++i) {
        const float gap = v[i] - v[i - 1];
        if (gap > maxGap) {
            // A gap gets k inner positions and so k + 1 equal parts, each narrower than maxGap.
            // With width 10 and 5 steps maxGap is 2; a gap of 5 gives k = 2 and three parts of
            // about 1.67.
            const int k = static_cast<int>(gap / maxGap);
            for (int j = 1; j <= k; ++j)
                v.push_back(v[i - 1] + gap * static_cast<float>(j) / static_cast<float>(k + 1));
        }
    }
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

// Orders crossings along the plate's length, nulls first. Ties on x and y fall to the line index
// in param, then to z, so coincident crossings come out in the same order in every slice.
bool crossingLess(const CutPoint* a, const CutPoint* b)
{
    if (!a || !b)
        return a == nullptr && b != nullptr;
    if (a->x != b->x)
        return a->x < b->x;
    if (a->y != b->y)
        return a->y < b->y;
    if (a->param != b->param)
        return a->param < b->param;
    return a->z < b->z;
}

// Walks the positions with two slice buffers that swap roles: the current slice is filled and
// split into stretches, then trimmed against the previous one and joined to it. It holds a
// reference to its input, which must outlive it.
class Slicer {
public:
    explicit Slicer(const PlateFaces& in) : in_(in) { wall_ = in.joint->wallOf(in.component); }
    void run();

private:
    struct Buffer {
        CutPath cross[2];
        // Entries are indices into cross[face].points, so they hold only until that path is
        // refilled or sorted again.
        std::vector<int> list[2][2];   // face, starts/ends
        // The stretches as runs() found them. trim() cuts both buffers' lists to suit one pair of
        // slices, and a slice belongs to two pairs, so run() restores the lists from here.
        std::vector<int> saved[2][2];
    };
    void fill(Buffer& buf, float y);
    void runs(Buffer& buf);
    void trim(int face);
    // Takes the line index a crossing carries in param. Negative values, as the plate ends carry,
    // and indices past the count are not plugs. Row 0 decides for both faces.
    bool isPlug(int k) const
    {
        if (k < 0 || k >= in_.count)
            return false;
        TemplateView* v = (*in_.row0)[static_cast<size_t>(k)];
        const CutPath* line = v ? v->path(PS_DISP) : nullptr;
        return line && line->kind == PM_PLUGCUT;
    }
    void strip(int face, float yCur, float yPrev);
    void emit(int face, float yCur, float yPrev, const CutPoint& A, const CutPoint& B, const CutPoint& C,
              const CutPoint& D);
    void grid(int face, float yCur, float yPrev, const CutPoint& A, const CutPoint& B, const CutPoint& C,
              const CutPoint& D);
    // Face 0 lies at depth 0 and face 1 at the wall thickness; bit 0 of the flags is handed on to
    // the mapping.
    CutPoint mapped(float x, float y, int face) const
    {
        CutPoint flat;
        flat.x = x;
        flat.y = y;
        CutPoint p = flat;
        in_.joint->mapTo3D(&p, &flat, in_.component, 0.0f, face == 0 ? 0.0f : wall_, in_.flags & 1u);
        return p;
    }

    const PlateFaces& in_;
    float wall_ = 0.0f;
    Buffer buf_[2];
    int cur_ = 0;
};

// Collects one slice's crossings for both faces, row 0 serving face 0 and row 1 face 1. Both rows
// must hold at least count entries, as they are indexed unchecked; a pair with a null view is
// passed over.
void Slicer::fill(Buffer& buf, float y)
{
    for (CutPath& c : buf.cross) {
        c.clear();
        c.joint = in_.joint;
        c.component = in_.component;
    }
    for (int k = 0; k < in_.count; ++k) {
        TemplateView* v0 = (*in_.row0)[static_cast<size_t>(k)];
        TemplateView* v1 = (*in_.row1)[static_cast<size_t>(k)];
        if (!v0 || !v1)
            continue;
        v0->ordinates(&buf.cross[0], y, k, in_.units, PS_DISP, in_.shape);
        // A view shared by both rows is crossed once. Face 1 is cleared first because face 0's
        // whole list is copied, earlier views included, and those would otherwise be entered
        // twice.
        if (v1 == v0) {
            buf.cross[1].clear();
            for (const CutPoint* p : buf.cross[0].points)
                buf.cross[1].push(p);
            buf.cross[1].copyProps(&buf.cross[0]);
        } else {
            v1->ordinates(&buf.cross[1], y, k, in_.units, PS_DISP, in_.shape);
        }
    }
    // Unless switched off, the plate's own ends join as crossings, z 1 where material begins at
    // xMin and z 0 where it stops at xMax. Their negative params cannot clash with a view index.
    // They must go in before the sort, since runs() reads the points in order along the length.
    for (CutPath& c : buf.cross) {
        if (!in_.endAtMin)
            c.pushXYZ(in_.xMin, y, 1.0f, -100.0f, 0.0f, 0.0f, 0);
        if (!in_.endAtMax)
            c.pushXYZ(in_.xMax, y, 0.0f, -101.0f, 0.0f, 0.0f, 0);
        std::stable_sort(c.points.begin(), c.points.end(), crossingLess);
        c.cachedLength = -1.0f;
    }
}

// Turns the sorted crossings into stretches of material: entry n of STARTS and entry n of ENDS
// bound the same stretch, so both lists leave here equally long.
void Slicer::runs(Buffer& buf)
{
    for (int face = 0; face < 2; ++face) {
        const CutPath& list = buf.cross[face];
        for (int kind = 0; kind < 2; ++kind) {
            buf.list[face][kind].clear();
            buf.saved[face][kind].clear();
        }
        int level = std::min(in_.coverCount, 0);
        int e = -1;
        int guard = 0;
        // Another stretch needs two more points, a start and an end, hence the count less 2. The
        // guard ends the search after count + 2 passes if the finders stop advancing.
        while (!(e < -1) && e < list.count() - 2 && guard++ <= list.count() + 1) {
            const int s = model3d_findrunstart(&list, &level, e + 1);
            e = model3d_findrunend(&list, &level, s + 1);
            if (s < 0 || e < 0)
                continue;
            buf.list[face][STARTS].push_back(s);
            buf.saved[face][STARTS].push_back(s);
            buf.list[face][ENDS].push_back(e);
            buf.saved[face][ENDS].push_back(e);
        }
    }
}

// Makes the two slices' lists equally long, kind by kind, so that strip() can step through them
// together. Starts and ends are trimmed independently, so a start and an end with the same
// position in their lists need not belong to one stretch afterwards.
void Slicer::trim(int face)
{
    for (int kind = 0; kind < 2; ++kind)
        for (int b = 0; b < 2; ++b) {
            std::vector<int>& L = buf_[b].list[face][kind];
            const std::vector<int>& M = buf_[1 - b].list[face][kind];
            // Lists of equal length are left alone even if their lines differ. The second buffer
            // is compared with the first one's list as already trimmed.
            if (L.size() == M.size() || L.empty())
                continue;
            const CutPath& own = buf_[b].cross[face];
            const CutPath& other = buf_[1 - b].cross[face];
            std::vector<int> keep;
            for (const int x : L) {
                if (x < 0 || x >= own.count())
                    continue;
                const CutPoint& c = *own.points[static_cast<size_t>(x)];
                // A crossing has a counterpart when the other slice's list holds one of the same
                // line and the same side; how far apart they lie does not matter here.
                const bool found = std::any_of(M.begin(), M.end(), [&](int y) {
                    return y >= 0 && y < other.count() && other.points[static_cast<size_t>(y)]->param == c.param &&
                           other.points[static_cast<size_t>(y)]->z == c.z;
                });
                if (found)
                    keep.push_back(x);
            }
            L.swap(keep);
        }
    // Where matching by line did not even out the lengths, the longer list loses the entries
    // farthest from any counterpart. With x at 0, 4, 10 against 0.1, 9.8 the distances are 0.1,
    // 3.9, 0.2, so the entry at 4 goes.
    for (int kind = 0; kind < 2; ++kind) {
        std::vector<int>& a = buf_[0].list[face][kind];
        std::vector<int>& b = buf_[1].list[face][kind];
        if (a.size() == b.size())
            continue;
        const int longer = a.size() > b.size() ? 0 : 1;
        std::vector<int>& Lg = buf_[longer].list[face][kind];
        const std::vector<int>& Sh = buf_[1 - longer].list[face][kind];
        const CutPath& own = buf_[longer].cross[face];
        const CutPath& other = buf_[1 - longer].cross[face];
        std::vector<double> dist;
        for (const int x : Lg) {
            double d = 1e13;
            for (const int y : Sh)
                if (x >= 0 && x < own.count() && y >= 0 && y < other.count())
                    d = std::min(d, std::fabs(double(own.points[static_cast<size_t>(x)]->x) -
                                              other.points[static_cast<size_t>(y)]->x));
            dist.push_back(d);
        }
        while (Lg.size() > Sh.size()) {
            const size_t far = static_cast<size_t>(std::max_element(dist.begin(), dist.end()) - dist.begin());
            Lg.erase(Lg.begin() + static_cast<long>(far));
            dist.erase(dist.begin() + static_cast<long>(far));
        }
    }
}

void Slicer::emit(int face, float yCur, float yPrev, const CutPoint& A, const CutPoint& B, const CutPoint& C,
                  const CutPoint& D)
{
    model3d_addaxisline(in_.joint, in_.component, yCur, yPrev, face, A, B, C, D, in_.step, in_.colour, in_.offset);
}

// Splits one quad along the length into cells about g long. A and C are the start and end on the
// current slice, B and D those on the previous one. Where the two starts or the two ends differ in
// x, the cells there are cut off along the slanted edge joining them.
void Slicer::grid(int face, float yCur, float yPrev, const CutPoint& A, const CutPoint& B, const CutPoint& C,
                  const CutPoint& D)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A length of 70 with 10 steps gives cells of 10. A zero or non-finite size falls back to the
    // single undivided quad.
    const float g = in_.length / (0.7f * static_cast<float>(in_.steps > 0 ? in_.steps : 1));
    if (!(g > 0.0f) || !std::isfinite(g)) {
        emit(face, yCur, yPrev, mapped(A.x, yCur, face), mapped(B.x, yPrev, face), mapped(C.x, yCur, face),
             mapped(D.x, yPrev, face));
        return;
    }
    const float lo = std::min(B.x, A.x), hi = std::max(C.x, D.x);
    // One column of the grid, with a point on each slice. Role 0 is a grid line, 1 a start corner,
    // 2 an end corner and -1 two corners fused; NaN marks the slice a corner has no point on yet.
    struct Rec {
        CutPoint p;  // x, y previous slice; z, param current slice; radius key; tag role
    };
    std::vector<Rec> recs;
    const auto add = [&recs](float px, float py, float cx, float cy, float key, int role) {
        Rec r;
        r.p.x = px;
        r.p.y = py;
        r.p.z = cx;
        r.p.param = cy;
        r.p.radius = key;
        r.p.tag = role;
        recs.push_back(r);
    };
    // Grid lines are counted from xMin, not from the stretch, so they line up from strip to strip.
    // With xMin 0, g 10 and a stretch from 12 to 45, j runs from 2 to 4 and gives 20, 30 and 40.
    const int jEnd = static_cast<int>((hi - in_.xMin) / g) + 1;
    for (int j = static_cast<int>((lo - in_.xMin) / g) + 1; j < jEnd; ++j) {
        const float X = in_.xMin + g * static_cast<float>(j);
        add(X, yPrev, X, yCur, X, 0);
    }
    add(B.x, yPrev, nan, nan, B.x, 1);
    add(D.x, yPrev, nan, nan, D.x, 2);
    add(nan, nan, A.x, yCur, A.x, 1);
    add(nan, nan, C.x, yCur, C.x, 2);
    std::stable_sort(recs.begin(), recs.end(), [](const Rec& a, const Rec& b) { return model3d_lessbykey(&a.p, &b.p); });
    // A grid line within g/30 of a neighbour is dropped to avoid sliver cells. Corners are kept,
    // as they carry the outline.
    for (size_t i = 0; i + 1 < recs.size();) {
        if (std::fabs(recs[i].p.radius - recs[i + 1].p.radius) < g / 30.0f) {
            if (recs[i].p.tag == 0) {
                recs.erase(recs.begin() + static_cast<long>(i));
                continue;
            }
            if (recs[i + 1].p.tag == 0) {
                recs.erase(recs.begin() + static_cast<long>(i) + 1);
                continue;
            }
        }
        ++i;
    }
    if (recs.size() >= 2)
        for (size_t i = 0; i + 1 < recs.size();) {
            Rec& a = recs[i];
            const Rec& b = recs[i + 1];
            // Two starts or two ends at nearly the same x become one complete column. Each role
            // has one corner per slice, so the half missing in one record is present in the other.
            // The role -1 keeps the slope pass below from touching it.
            if (a.p.tag != 0 && a.p.tag == b.p.tag && std::fabs(a.p.radius - b.p.radius) < g / 500.0f) {
                if (std::isfinite(a.p.x)) {
                    a.p.z = b.p.z;
                    a.p.param = b.p.param;
                } else {
                    a.p.x = b.p.x;
                    a.p.y = b.p.y;
                }
                a.p.tag = -1;
                recs.erase(recs.begin() + static_cast<long>(i) + 1);
                continue;
            }
            ++i;
        }
    if (recs.size() >= 3) {
        const size_t l = recs.size() - 1;
        // A corner still strictly inside the row means that edge is slanted, running from the
        // outermost column to this one. The columns between get their missing or overshooting
        // point moved onto the slant.
        for (size_t m = 1; m + 1 < recs.size(); ++m) {
            const int role = recs[m].p.tag;
            if (role != 1 && role != 2)
                continue;
            // Copied, not referenced: for a start the loop rewrites record 0 first, and the finite
            // test and y values below must keep reading its original state.
            const Rec r0 = role == 1 ? recs[0] : recs[l];
            const float dk = recs[m].p.radius - r0.p.radius;
            if (dk == 0.0f)
                continue;  // no slope to follow
            const float sl = (yCur - yPrev) / dk;
            const size_t from = role == 1 ? 0 : m, to = role == 1 ? m : l;
            for (size_t j = from; j <= to; ++j) {
                const float key = recs[j].p.radius;
                // The outer corner lies on the previous slice here, so the current-side points
                // climb the slant. With corners at x 0, y 0 and x 20, y 4 the slope is 0.2, and a
                // column at 10 gets y 2. At the outer corner both points coincide, which makes the
                // first cell a triangle.
                if (std::isfinite(r0.p.x)) {
                    recs[j].p.x = key;
                    recs[j].p.y = r0.p.y;
                    recs[j].p.z = key;
                    recs[j].p.param = (key - r0.p.radius) * sl + r0.p.y;
                } else {
                    // The mirrored case: the outer corner lies on the current slice, so the
                    // previous-side points move back from yCur, reaching yPrev at the inner
                    // corner.
                    recs[j].p.x = key;
                    recs[j].p.y = r0.p.param - (key - r0.p.radius) * sl;
                    recs[j].p.z = key;
                    recs[j].p.param = r0.p.param;
                }
            }
        }
    }
    // A pair with a point still NaN is skipped. The corners are passed in another order than in
    // strip(), previous slice first, but they turn the same way round in x and y.
    for (size_t i = 0; i + 1 < recs.size(); ++i) {
        const CutPoint& a = recs[i].p;
        const CutPoint& b = recs[i + 1].p;
        if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y) ||
            !std::isfinite(a.z) || !std::isfinite(a.param) || !std::isfinite(b.z) || !std::isfinite(b.param))
            continue;
        emit(face, yCur, yPrev, mapped(a.x, a.y, face), mapped(b.x, b.y, face), mapped(a.z, a.param, face),
             mapped(b.z, b.param, face));
    }
}

// Pairs the stretches of two slices with one cursor per buffer into STARTS and one into ENDS. Each
// round lines the cursors up by cut line, steps over stretches without a partner, emits one quad
// or grid row, and moves on. It ends once any cursor leaves its list.
void Slicer::strip(int face, float yCur, float yPrev)
{
    const int cur = cur_, prev = 1 - cur_;
    int s[2] = {0, 0}, e[2] = {0, 0};
    const auto L = [&](int b, int kind) -> const std::vector<int>& { return buf_[b].list[face][kind]; };
    const auto X = [&](int b) -> const CutPath& { return buf_[b].cross[face]; };
    const auto inside = [&]() {
        for (int b = 0; b < 2; ++b)
            if (s[b] >= static_cast<int>(L(b, STARTS).size()) || e[b] >= static_cast<int>(L(b, ENDS).size()))
                return false;
        return true;
    };
    const auto paramAt = [&](int b, int kind) {
        const int c = kind == STARTS ? s[b] : e[b];
        return X(b).wrapAt(L(b, kind)[static_cast<size_t>(c)])->param;
    };
    int guard = 0;
    while (inside() && guard++ < 100000) {
        for (int kind = 0; kind < 2 && inside(); ++kind) {
            const int dir = kind == STARTS ? -1 : 1;
            for (int again = 0; again < 100000 && inside(); ++again) {
                if (paramAt(prev, kind) == paramAt(cur, kind))
                    break;
                bool changed = false;
                for (int b = 0; b < 2 && inside(); ++b) {
                    int& c = kind == STARTS ? s[b] : e[b];
                    const std::vector<int>& list = L(b, kind);
                    const int idx = list[static_cast<size_t>(c)];
                    const CutPath& own = X(b);
                    const CutPath& other = X(1 - b);
                    if (idx + dir >= 0 && idx + dir < own.count()) {
                        const float p = own.wrapAt(idx)->param;
                        const bool elsewhere = std::any_of(other.points.begin(), other.points.end(),
                                                           [p](const CutPoint* q) { return q->param == p; });
                        // An entry is skipped only if its line does not cross the other slice at
                        // all, the next crossing in its own slice is of the same line, and the
                        // list has a further entry.
                        if (own.wrapAt(idx + 1)->param == p && !elsewhere &&
                            c < static_cast<int>(list.size()) - 1) {
                            ++c;
                            changed = true;
                        }
                    }
                    // An end cursor must not fall behind its start cursor, or the quad would close
                    // on an earlier stretch.
                    if (e[b] < s[b])
                        e[b] = s[b];
                }
                if (changed)
                    continue;
                // When both slices open with a stretch from crossing 0 to crossing 1, those two
                // are paired even though their ends lie on different lines.
                if (kind == ENDS && s[0] == 0 && s[1] == 0 && !L(0, STARTS).empty() && !L(1, STARTS).empty() &&
                    L(0, STARTS)[0] == 0 && L(1, STARTS)[0] == 0 && !L(0, ENDS).empty() && !L(1, ENDS).empty() &&
                    L(0, ENDS)[0] == 1 && L(1, ENDS)[0] == 1) {
                    e[0] = 0;
                    e[1] = 0;
                }
                break;
            }
        }
        // If the line that starts this slice's stretch crosses the other slice at or after the end
        // of its current stretch, that stretch lies too early and is stepped over. The second pass
        // sees the cursors as the first left them.
        for (int b = 0; b < 2 && inside(); ++b) {
            const int o = 1 - b;
            const int k = static_cast<int>(paramAt(b, STARTS));
            // Plugs are exempt: the scan begins at the end crossing itself, so a stretch bounded
            // by one line at both ends would be taken for one to skip.
            if (k >= 0 && isPlug(k))
                continue;
            const int from = L(o, ENDS)[static_cast<size_t>(e[o])];
            bool any = false;
            for (int i = std::max(from, 0); i < X(o).count(); ++i)
                if (static_cast<int>(X(o).points[static_cast<size_t>(i)]->param) == k)
                    any = true;
            if (any) {
                ++s[o];
                ++e[o];
            }
        }
        if (!inside())
            return;
        const CutPoint& a = *X(cur).wrapAt(L(cur, STARTS)[static_cast<size_t>(s[cur])]);
        const CutPoint& bq = *X(prev).wrapAt(L(prev, STARTS)[static_cast<size_t>(s[prev])]);
        const CutPoint& c = *X(cur).wrapAt(L(cur, ENDS)[static_cast<size_t>(e[cur])]);
        const CutPoint& d = *X(prev).wrapAt(L(prev, ENDS)[static_cast<size_t>(e[prev])]);
        if (in_.flags & 2u) {
            grid(face, yCur, yPrev, a, bq, c, d);
        } else {
            emit(face, yCur, yPrev, mapped(a.x, yCur, face), mapped(bq.x, yPrev, face), mapped(c.x, yCur, face),
                 mapped(d.x, yPrev, face));
        }
        // The next start follows the end just used, so stretches that the end cursor ran past are
        // not used again.
        for (int b = 0; b < 2; ++b) {
            s[b] = e[b] + 1;
            e[b] = s[b];
        }
    }
}

// Needs the positions sorted and bounded first, then handles them in ascending order. The first
// slice only fills a buffer; each later one yields a strip per face.
void Slicer::run()
{
    preparePositions(in_);
    const std::vector<float>& v = *in_.positions;
    float yPrev = in_.yMin;
    bool first = true;
    for (size_t i = 0; i < v.size(); ++i) {
        const float yCur = std::min(v[i], in_.yMax);
        const bool last = v[i] >= in_.yMax;
        const int prev = 1 - cur_;
        fill(buf_[cur_], yCur);
        runs(buf_[cur_]);
        // The previous slice was trimmed to suit the slice before it, so its full lists come back
        // before it is trimmed against the new one. The current lists need no restoring, as runs()
        // has just written them.
        for (int face = 0; face < 2; ++face)
            for (int kind = 0; kind < 2; ++kind)
                buf_[prev].list[face][kind] = buf_[prev].saved[face][kind];
        for (int face = 0; face < 2; ++face)
            trim(face);
        if (!first)
            for (int face = 0; face < 2; ++face)
                strip(face, yCur, yPrev);
        cur_ = prev;
        yPrev = yCur;
        first = false;
        if (last)
            break;
    }
}

}  // namespace

// Does nothing if the joint, the positions or either row is null. The joint must be tested before
// the Slicer is built, because its constructor already asks it for the wall.
void model3d_meshplatefaces(const PlateFaces& in)
{
    if (!in.joint || !in.positions || !in.row0 || !in.row1)
        return;
    Slicer slicer(in);
    slicer.run();
}

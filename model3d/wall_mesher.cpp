// The zipper that closes a wall along its cuts: a small state machine walks
// the outside and inside lines of one cut side by side, classifies each
// next point against the component's other cuts, trims where the material
// ends and emits the triangles of one of sixteen cases.
#include "model3d/wall_mesher.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "geometry/angle_reach.h"
#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"
#include "geometry/joint_face.h"
#include "geometry/path_kinds.h"
#include "geometry/shape_params.h"
#include "geometry/template_seam.h"
#include "geometry/units.h"
#include "model3d/nearest_points.h"
#include "model3d/point_classification.h"
#include "model3d/scene_model.h"
#include "model3d/space_points.h"

namespace {

CutPoint sub(const CutPoint& a, const CutPoint& b)
{
    CutPoint r = a;
    r.x = a.x - b.x;
    r.y = a.y - b.y;
    r.z = a.z - b.z;
    return r;
}

float dot(const CutPoint& a, const CutPoint& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

float dist(const CutPoint& a, const CutPoint& b)
{
    const CutPoint d = sub(a, b);
    return std::sqrt(dot(d, d));
}

// a + g (b - a) in every float field; the tag of a.
CutPoint lerp(const CutPoint& a, const CutPoint& b, float g)
{
    CutPoint r = a;
    r.x = a.x + g * (b.x - a.x);
    r.y = a.y + g * (b.y - a.y);
    r.z = a.z + g * (b.z - a.z);
    r.param = a.param + g * (b.param - a.param);
    r.radius = a.radius + g * (b.radius - a.radius);
    r.angle = a.angle + g * (b.angle - a.angle);
    return r;
}

CutPoint unitOf(const CutPoint& v)
{
    CutPoint u;
    u.unit(v);
    return u;
}

// Result of one classification.
struct Class {
    int cut = 0;      // the point lies in wall another cut removed
    int line = -1;    // nearest other line, -1 none
    int side = -1;    // side of that crossing, -1 none
    float dist = CLASSIFY_NO_DISTANCE;
};

class CutMesher {
public:
    CutMesher(int count, int first, int last, CutPath* outsideLines, CutPath* insideLines, int component,
              JointFace* joint, float outerRadius, float innerRadius, unsigned mapFlags, const CutPoint& axis,
              const char* units, ShapeParams* shape, const CutPoint* offset, std::vector<float>* positions,
              const CutPoint ends[4], int colour, MeshTrace* trace, const MeshReaches* known)
        : count_(count), first_(first), last_(last), O_(outsideLines), I_(insideLines), component_(component),
          joint_(joint), r_(outerRadius), ri_(innerRadius), mapFlags_(mapFlags), axis_(axis), units_(units),
          shape_(shape), positions_(positions), colour_(colour), trace_(trace),
          outsideClasses_(shape, outsideLines, count, known ? known->outside.data() : nullptr,
                          known ? static_cast<int>(known->outside.size()) : 0),
          insideClasses_(shape, insideLines, count, known ? known->inside.data() : nullptr,
                         known ? static_cast<int>(known->inside.size()) : 0)
    {
        for (int i = 0; i < 4; ++i)
            ends_[i] = ends[i];
        if (offset) {
            offset_[0] = offset->x;
            offset_[1] = offset->y;
            offset_[2] = offset->z;
        }
        hasOffset_ = offset != nullptr;
        scene_ = joint ? joint->sceneModel() : nullptr;
        posR_ = r_ != 0.0f ? r_ : 1.0f;
        trimHalf_ = 0.01f * units_factor("in", units ? units : "in");
        interference_ = joint && std::strcmp(joint->moduleClass(), "interference") == 0;
    }

    void meshCut(int k);

private:
    CutPoint map(const CutPoint& flat, float radius) const
    {
        CutPoint p = flat;
        joint_->mapTo3D(&p, &flat, component_, r_, radius, mapFlags_);
        return p;
    }
    Class classify(const CutPoint& p, bool outside, int skip) const
    {
        Class c;
        const int bits = (outside ? outsideClasses_ : insideClasses_)
                             .classify(&p, skip, GEOM_TWO_PI * (outside ? r_ : ri_), &c.dist);
        c.cut = bits & CLASSIFY_INSIDE;
        if (bits & CLASSIFY_NEAREST) {
            c.line = bits >> CLASSIFY_LINE_SHIFT;
            c.side = (bits & CLASSIFY_SIDE) ? 1 : 0;
        }
        return c;
    }
    int match(int next, const CutPoint& Kn, const CutPoint& On, const CutPoint& Oc);
    // Only some matching modes search the inside points: their index is
    // made for the cuts that do.
    const NearestPointIndex& insideNearest()
    {
        if (!insideNearestBuilt_) {
            insideNearest_ = NearestPointIndex(inside3D_);
            insideNearestBuilt_ = true;
        }
        return insideNearest_;
    }
    float trim(bool outside, int cutFirst, const CutPoint& Pc, const CutPoint& Pn, const CutPoint& Qc,
               const CutPoint& Qn, CutPoint* trimmed, int k);
    void corner(const CutPoint& P, const CutPoint& A, const CutPoint& B)
    {
        if (!positions_)
            return;
        const float c = std::fabs(dot(unitOf(sub(P, A)), unitOf(sub(B, P))));
        if (c < 0.96f)
            positions_->push_back(posR_ * P.angle);
        if (c < 0.3f) {
            positions_->push_back(posR_ * (P.angle - 0.01f));
            positions_->push_back(posR_ * (P.angle + 0.01f));
        }
    }
    // Line L's index, made on first use, and its last answer; its points
    // in space.
    struct MappedLine {
        std::unique_ptr<MappedNearestIndex> index;
        int found = -1;
        SpacePoints space;
    };
    // Point i of line L (of the outside or the inside lines) in space: the
    // lines stay as they are while the component is meshed, so each point
    // is mapped once for the cut faces and the corners alike.
    const CutPoint& spacePoint(bool outside, int L, int i)
    {
        std::vector<MappedLine>& lines = outside ? outsideMapped_ : insideMapped_;
        if (lines.empty())
            lines.resize(static_cast<size_t>(count_));
        const float radius = outside ? r_ : ri_;
        return lines[static_cast<size_t>(L)].space.at((outside ? O_ : I_)[L], i,
                                                      [&](const CutPoint& p) { return map(p, radius); });
    }
    // The point of line L nearest to q; the last answer is measured first.
    int nearestMapped(std::vector<MappedLine>& lines, const CutPath& line, int L, const CutPoint& q)
    {
        if (lines.empty())
            lines.resize(static_cast<size_t>(count_));
        MappedLine& mapped = lines[static_cast<size_t>(L)];
        if (!mapped.index)
            mapped.index = std::make_unique<MappedNearestIndex>(line);
        const int found = mapped.index->nearest(q, mapped.found);
        if (found >= 0)
            mapped.found = found;
        return found;
    }
    bool cornerPoint(int k, const CutPoint& Kn, const CutPoint& Pn, const CutPoint& On, const CutPoint& In,
                     int L0, CutPoint* C);
    bool emits() const { return scene_ && (!trace_ || trace_->emit); }
    void tri(const CutPoint& a, const CutPoint& b, const CutPoint& c)
    {
        if (emits())
            scene_->addTriangle(component_, &a, &b, &c, colour_, rev_, hasOffset_ ? offset_ : nullptr);
    }
    void quad(const CutPoint& a, const CutPoint& b, const CutPoint& c, const CutPoint& d)
    {
        if (emits())
            scene_->addQuad(component_, &a, &b, &c, &d, colour_, rev_, hasOffset_ ? offset_ : nullptr);
    }

    int count_, first_, last_;
    CutPath* O_;
    CutPath* I_;
    int component_;
    JointFace* joint_;
    float r_, ri_;
    unsigned mapFlags_;
    CutPoint axis_;
    const char* units_;
    ShapeParams* shape_;
    float offset_[3] = {0, 0, 0};
    bool hasOffset_ = false;
    std::vector<float>* positions_;
    CutPoint ends_[4];  // outside 1, outside 2, inside 1, inside 2
    int colour_;
    MeshTrace* trace_;
    // The component's lines stay as they are while its cuts are meshed.
    PointClassifier outsideClasses_;
    PointClassifier insideClasses_;
    // The other cuts' template lines by x, for the corners.
    std::vector<MappedLine> outsideMapped_, insideMapped_;
    SceneModel* scene_ = nullptr;
    float posR_ = 1.0f;
    float trimHalf_ = 0.01f;
    bool interference_ = false;

    // Per cut.
    CutPath outside3D_, inside3D_;
    const CutPath* K_ = nullptr;  // the cut's outside template line
    const CutPath* P_ = nullptr;  // its inside template line
    AngleReach insideAngles_;     // P_'s segments by angle, made on first use
    bool insideAnglesBuilt_ = false;  // insideAngles_ holds this cut's
    NearestPointIndex insideNearest_;  // inside3D_'s points in order, made on first use
    bool insideNearestBuilt_ = false;  // insideNearest_ holds this cut's
    ParamNearestIndex insideParams_;   // P_'s parameters round the turn, made on first use
    bool insideParamsBuilt_ = false;   // insideParams_ holds this cut's
    AlongNearestIndex insideAlong_;    // inside3D_'s points seen along the part, made on first use
    bool insideAlongBuilt_ = false;    // insideAlong_ holds this cut's
    int nearestFound_ = -1;            // its last answer, where the next search starts
    int rev_ = 0;
    int mode_ = MESH_MATCH_DIRECT;
};

// Index of the inside point facing an outside point.
int CutMesher::match(int next, const CutPoint& Kn, const CutPoint& On, const CutPoint& Oc)
{
    const int nI = inside3D_.count();
    int f = 0;
    if (mode_ == MESH_MATCH_DIRECT) {
        if (K_->kind != PM_HOLECUT && K_->kind != PM_PLUGCUT) {
            CutPoint tmp;
            if (!insideAnglesBuilt_) {
                insideAngles_ = AngleReach(*P_);
                insideAnglesBuilt_ = true;
            }
            f = point_at_angle_within(*P_, insideAngles_, &tmp, Kn.angle);
            if (f < 0)
                f += nI - 1;  // folded like any index of a closed line
        } else {
            f = nearestFound_ = insideNearest().nearest(On, nearestFound_);
        }
    } else if (mode_ == MESH_MATCH_PARAMETER) {
        if (!insideParamsBuilt_) {
            insideParams_ = ParamNearestIndex(*P_);
            insideParamsBuilt_ = true;
        }
        f = insideParams_.nearest(Kn.param);
    } else {
        const float a = Oc.angle;
        CutPoint dir = sub(ends_[3], ends_[2]);
        CutPoint off = sub(ends_[2], ends_[0]);
        dir.rotateAbout(dir, axis_, -a);
        off.rotateAbout(off, axis_, -a);
        CutPoint from = Oc;
        from.x += off.x;
        from.y += off.y;
        from.z += off.z;
        // The lines run along the pipe, nearly all one way: the points seen
        // down it answer, the tree of boxes in space where they cannot.
        if (!insideAlongBuilt_) {
            insideAlong_ = AlongNearestIndex(inside3D_, sub(ends_[3], ends_[2]));
            insideAlongBuilt_ = true;
        }
        int along = 0;
        if (!insideAlong_.nearestToLine(from, dir, nearestFound_, &along))
            along = insideNearest().nearestToLine(from, dir, nearestFound_);
        f = nearestFound_ = along;
    }
    (void)next;
    if (f == NEAREST_NONE || f < -1000)
        f = 0;
    return f;
}

// The parameter along Pc-Pn (template) and Qc-Qn (space) where the material
// starts or ends: the end planes first, then a four-step bisection against
// the lines of the same surface. trimmed receives the point in space.
float CutMesher::trim(bool outside, int cutFirst, const CutPoint& Pc, const CutPoint& Pn, const CutPoint& Qc,
                      const CutPoint& Qn, CutPoint* trimmed, int k)
{
    const CutPoint& E1 = ends_[outside ? 0 : 2];
    const CutPoint& E2 = ends_[outside ? 1 : 3];
    const auto d = [this](const CutPoint& P, const CutPoint& E) { return dot(sub(P, E), axis_); };
    const float c1 = d(Qc, E1), n1 = d(Qn, E1), c2 = d(Qc, E2), n2 = d(Qn, E2);
    float t;
    if (cutFirst) {
        t = 0.0f;
        if (n1 > 0.0f && c1 <= 0.0f) {
            const float u = c1 / (c1 - n1);
            t = u > 0.0f ? u : 0.0f;
        }
        if (n2 < 0.0f && c2 >= 0.0f)
            t = std::fmax(t, c2 / (c2 - n2));
    } else {
        t = 1.0f;
        if (n1 < 0.0f && 0.0f <= c1) {
            const float u = c1 / (c1 - n1);
            t = u < 1.0f ? u : 1.0f;
        }
        if (n2 > 0.0f && 0.0f >= c2)
            t = std::fmin(t, c2 / (c2 - n2));
    }
    float a = cutFirst ? 1.04f : -0.04f;
    float b = cutFirst ? -0.04f : 1.04f;
    float g = 0.5f;
    do {
        g = 0.5f * (a + b);
        const CutPoint q = lerp(Pc, Pn, g);
        if (classify(q, outside, k).cut)
            b = g;
        else
            a = g;
    } while (std::fabs(a - b) > 0.08f);
    g = cutFirst ? std::fmax(g, t) : std::fmin(g, t);
    *trimmed = lerp(Qc, Qn, g);
    if (positions_) {
        const CutPoint flat = lerp(Pc, Pn, g);
        const float angle = shape_ ? shape_->flatAngle(&flat, 0) : flat.angle;
        positions_->push_back(posR_ * angle + trimHalf_);
        positions_->push_back(posR_ * angle - trimHalf_);
    }
    return g;
}

// Where this cut's face meets the face of the other cut L0 (or one after it):
// false when no line gives a point (C keeps its value).
bool CutMesher::cornerPoint(int k, const CutPoint& Kn, const CutPoint& Pn, const CutPoint& On, const CutPoint& In,
                            int L0, CutPoint* C)
{
    int L = L0;
    for (int guard = 0; guard <= last_ - first_ + 1; ++guard) {
        if (L < 0 || L >= count_)
            return false;
        CutPath& OL = O_[L];
        CutPath& IL = I_[L];
        if (OL.count() < 3 || IL.count() < 3)
            return false;
        CutPoint mid = Kn;
        mid.x = 0.5f * (Kn.x + Pn.x);
        mid.y = 0.5f * (Kn.y + Pn.y);
        const int iL = nearestMapped(insideMapped_, IL, L, mid);
        const int oL = nearestMapped(outsideMapped_, OL, L, mid);
        if (iL == NEAREST_NONE || oL == NEAREST_NONE)
            return false;
        const auto measure = [&](int off) {
            const CutPoint& a = spacePoint(false, L, iL + off);
            const CutPoint& b = spacePoint(true, L, oL + off);
            return std::fabs(line_line_closest(nullptr, nullptr, a, b, In, On));
        };
        int off = 0;
        int dir = 1;
        float prev = measure(0);
        int measured = 1;
        const float second = measure(1);
        ++measured;
        if (second > prev) {
            dir = -1;
        } else {
            off = 1;
            prev = second;
        }
        while (measured < 21) {
            const float dNext = measure(off + dir);
            ++measured;
            if (dNext > prev)
                break;
            off += dir;
            prev = dNext;
        }
        const CutPoint A1 = spacePoint(false, L, iL + off);
        const CutPoint A2 = spacePoint(true, L, oL + off);
        const CutPoint A3 = spacePoint(false, L, iL + off + 1);
        const CutPoint N = unitOf(cross3(sub(A1, A3), sub(A2, A3)));
        CutPoint hit = On;
        const float t = line_plane_intersect(&hit, On, In, A1, N);
        if (std::isfinite(t) && t > -0.005f && t < 1.005f) {
            *C = hit;
            return true;
        }
        if (last_ - first_ > 2) {
            do {
                L = L + 1 >= last_ ? first_ : L + 1;
            } while (L == k && L != L0);
            if (L == L0)
                return false;
            continue;
        }
        *C = (std::isfinite(t) && t <= 0.0f) ? On : In;
        return true;
    }
    return false;
}

void CutMesher::meshCut(int k)
{
    CutPath& O = O_[k];
    CutPath& I = I_[k];
    if (O.count() < 3 || I.count() < 3)
        return;
    K_ = &O;
    P_ = &I;
    insideAnglesBuilt_ = false;
    rev_ = (O.kind == PM_HOLECUT || O.kind == PM_ENDCUT) ? (O.reversed != 0) : O.kind == PM_PLUGCUT ? (O.reversed == 0) : 1;

    for (CutPath* path : {&outside3D_, &inside3D_}) {
        path->clear();
        path->kind = PM_CUTLINE3D;
        path->joint = O.joint;
        path->component = O.component;
        path->reversed = O.reversed;
        path->circumference = O.circumference;
    }
    for (const bool outside : {true, false}) {
        CutPath& space = outside ? outside3D_ : inside3D_;
        const int n = (outside ? O : I).count();
        for (int i = 0; i < n; ++i)
            space.push(&spacePoint(outside, k, i));
    }
    insideNearestBuilt_ = false;
    insideParamsBuilt_ = false;
    insideAlongBuilt_ = false;
    nearestFound_ = -1;
    const int nA = O.count();
    const int nI = inside3D_.count();

    float flatLength = 0.0f;
    for (int i = 1; i < nA; ++i)
        flatLength += dist2(O.points[static_cast<size_t>(i - 1)]->x, O.points[static_cast<size_t>(i - 1)]->y,
                            O.points[static_cast<size_t>(i)]->x, O.points[static_cast<size_t>(i)]->y);
    const float rho = flatLength / GEOM_TWO_PI;
    const float tol = 4.0f * std::fabs(rho - rho * std::cos(GEOM_PI / static_cast<float>(nA)));

    // Matching mode.
    if (interference_) {
        mode_ = MESH_MATCH_DIRECT;
    } else if (O.kind == PM_HOLECUT || O.kind == PM_PLUGCUT) {
        bool uneven = false;
        for (const CutPath* path : {&outside3D_, &inside3D_}) {
            float longest = 0.0f, sum = 0.0f;
            for (int i = 1; i < path->count(); ++i) {
                const float s = dist(*path->points[static_cast<size_t>(i - 1)], *path->points[static_cast<size_t>(i)]);
                longest = std::fmax(longest, s);
                sum += s;
            }
            if (longest / 4.0f > sum / static_cast<float>(path->count()))
                uneven = true;
        }
        mode_ = uneven ? MESH_MATCH_DIRECT : MESH_MATCH_PARAMETER;
    } else if (nI >= 2) {
        const float limit = 4.0f * (shape_ ? shape_->thickness : 0.0f);
        bool within = true;
        const AngleReach outsideAngles(O);
        for (int L = 0; L + 1 < nI && within; ++L) {
            CutPoint tmp;
            const int idx = point_at_angle_within(O, outsideAngles, &tmp, I.points[static_cast<size_t>(L)]->angle);
            if (idx < 0 || !(dist(*outside3D_.wrapAt(idx), *inside3D_.points[static_cast<size_t>(L)]) <= limit))
                within = false;
        }
        mode_ = within ? MESH_MATCH_DIRECT : MESH_MATCH_PROJECTION;
    } else {
        mode_ = MESH_MATCH_DIRECT;
    }
    if (trace_)
        trace_->modes.push_back(mode_);

    // Start.
    int V = 0;
    CutPoint Kc = *O.points[0];
    CutPoint Oc = *outside3D_.points[0];
    int f = match(0, Kc, Oc, Oc);
    if (f > nI - 1)
        f -= nI - 1;
    if (f < 0)
        f = 0;
    int R = f;
    CutPoint Pc = *I.wrapAt(f);
    CutPoint Ic = *inside3D_.wrapAt(f);
    int oc = 0, ic = 0;
    {
        const Class a = classify(Kc, true, k);
        const Class b = classify(Pc, false, k);
        oc = a.cut;
        ic = b.cut;
        if (a.line == b.line && tol > a.dist && tol > b.dist) {
            const Class again = classify(Kc, true, a.line >= 0 ? a.line : k);
            oc = ic = again.side != a.side ? 1 : 0;
        }
    }
    int S = 0;
    bool hold = false;
    CutPoint C, Cp;
    bool hasC = false, hasCp = false;
    CutPoint Kn = Kc, On = Oc;
    Class kn;
    int on = 0;
    // A step that moves only the outside on asks again of the inside point
    // it stays at, and a held step of the outside point it waits at: each
    // answer is kept with the index it is for.
    Class pn;
    int pnAt = -1;
    int matchedAt = -1;
    int matched = 0;

    const int cap = 4 * (nA + nI) + 16;
    for (int iter = 0; iter < cap && S - f < I.count() && V < nA; ++iter) {
        // Both lines have come round to their closing points: the ring is shut.
        if (V >= nA - 1 && S - f >= nI - 1)
            break;
        const int next = V + 1;
        if (!hold) {
            Kn = *O.wrapAt(next);
            On = *outside3D_.wrapAt(next);
            corner(On, *outside3D_.wrapAt(V), *outside3D_.wrapAt(V + 2));
            if (shape_)
                seam_near_point(*shape_, &Kn, &Kc);
            kn = classify(Kn, true, k);
            on = kn.cut;
        }
        if (next >= nA) {
            S = I.count();
        } else {
            // While V stays, so do Kn, On and Oc: the match is the one found.
            if (matchedAt != V) {
                matched = match(next, Kn, On, Oc);
                matchedAt = V;
            }
            S = matched;
        }
        const int m = nI;
        if (S > m - 1)
            S -= m - 1;
        if (S - R < -0.7f * m)
            S += m - 1;
        if (S - R > 0.7f * m)
            S -= m - 1;
        if (S - R > m / 4)
            S = R + 1;
        if (S - R < -(m / 4))
            S = R - 1;
        if (S > R + 1) {
            S = R + 1;
            hold = true;
        } else if (S > R) {
            hold = false;
        } else if (hold) {
            S = R + 1;
            hold = false;
        } else {
            S = R;
        }
        const CutPoint Pn = *I.wrapAt(R + 1);
        const CutPoint In = *inside3D_.wrapAt(R + 1);
        corner(In, *inside3D_.wrapAt(R), *inside3D_.wrapAt(R + 2));
        if (pnAt != R) {
            pn = classify(Pn, false, k);
            pnAt = R;
        }
        int in = pn.cut;
        if (pn.line >= 0 && pn.line == kn.line && tol > pn.dist && tol > kn.dist) {
            const Class again = classify(Kn, true, pn.line);
            in = on = again.side != kn.side ? 1 : 0;
        }
        Cp = C;
        hasCp = hasC;
        CutPoint Ot = Oc, It = Ic;
        if (oc != on)
            trim(true, oc, Kc, Kn, Oc, On, &Ot, k);
        if (ic != in)
            trim(false, ic, Pc, Pn, Ic, In, &It, k);
        // Corner: In unless the face runs into another cut's face here.
        C = In;
        hasC = true;
        if (in != on && (kn.line >= 0 || pn.line >= 0)) {
            int L0 = in == 1 ? pn.line : kn.line;
            if (L0 < 0)
                L0 = in == 1 ? kn.line : pn.line;
            // The corner serves only the triangles: a walk that adds none
            // passes it by.
            if (L0 >= 0 && emits())
                cornerPoint(k, Kn, Pn, On, In, L0, &C);
        }

        const int emitCase = oc + 2 * ic + 4 * on + 8 * in;
        if (trace_)
            trace_->steps.push_back({emitCase, V, R});
        const auto farFrom = [](const CutPoint& p, const CutPoint& a, const CutPoint& b) {
            return dist(p, a) > 0.001f && dist(p, b) > 0.001f;
        };
        switch (emitCase) {
        case 0: {
            const CutPoint n = cross3(unitOf(sub(On, Oc)), unitOf(sub(In, Oc)));
            if (hold)
                tri(Oc, Ic, In);  // the outside waits: its segment goes to the step that leaves it
            else if (dot(sub(Ic, Oc), n) < 0.0f)
                quad(On, Oc, Ic, In);
            else
                quad(Oc, Ic, In, On);
            break;
        }
        case 1:
            if (hasCp) {
                tri(On, Ot, In);
                tri(In, Ot, Cp);
                tri(In, Cp, Ic);
            } else {
                tri(On, Ot, In);
                tri(In, Ot, Ic);
            }
            hold = false;
            break;
        case 2:
            if (hasCp) {
                tri(On, Oc, Cp);
                tri(On, Cp, It);
                tri(On, It, In);
            } else {
                tri(On, Oc, In);
                tri(Oc, It, In);
            }
            break;
        case 3:
            quad(On, Ot, It, In);
            hold = false;
            break;
        case 4:
            tri(Ic, Ot, Oc);
            tri(Ic, C, Ot);
            tri(Ic, In, C);
            hold = false;
            break;
        case 5:
            if (hasCp)
                quad(Ic, In, C, Cp);
            else
                tri(Ic, In, C);
            break;
        case 6:
            if (hasCp) {
                tri(Oc, Cp, Ot);
                tri(In, C, It);
                quad(Ot, Cp, It, C);
            } else {
                quad(Ot, It, In, C);
            }
            hold = false;
            break;
        case 7:
            if (farFrom(In, C, It))
                tri(In, C, It);
            break;
        case 8:
            tri(Oc, C, On);
            tri(Oc, It, C);
            tri(Oc, Ic, It);
            break;
        case 9:
            if (hasCp) {
                tri(Ic, It, Cp);
                tri(On, Ot, C);
                quad(Ot, Cp, It, C);
            } else {
                quad(Ot, It, C, On);
            }
            hold = false;
            break;
        case 10:
            if (hasCp)
                quad(On, Oc, Cp, C);
            else
                tri(On, Oc, C);
            break;
        case 11:
            if (farFrom(On, Ot, C))
                tri(On, Ot, C);
            break;
        case 12:
            quad(Oc, Ic, It, Ot);
            hold = false;
            break;
        case 13:
            if (hasCp && farFrom(Ic, Cp, It))
                tri(Ic, It, Cp);
            break;
        case 14:
            if (hasCp && farFrom(Oc, Cp, Ot))
                tri(Oc, Cp, Ot);
            hold = false;
            break;
        default:
            break;
        }

        if (!hold) {
            Oc = On;
            Kc = Kn;
            V = next;
            oc = on;
        }
        Ic = In;
        Pc = Pn;
        R = S;
        ic = in;
    }
}

}  // namespace

void model3d_meshsurface(int count, int first, int last, CutPath* outsideLines, CutPath* insideLines,
                         int component, const void*, JointFace* joint, float outerRadius, float innerRadius,
                         unsigned mapFlags, CutPoint axis, const char* units, float, ShapeParams* shape,
                         const CutPoint* offset, std::vector<float>* positions, CutPoint outsideEnd1,
                         CutPoint outsideEnd2, CutPoint insideEnd1, CutPoint insideEnd2, int colour,
                         MeshTrace* trace, const MeshReaches* known)
{
    if (count < 1 || last <= first || !outsideLines || !insideLines || !joint)
        return;
    if (first < 0)
        first = 0;
    if (last > count)
        last = count;
    const CutPoint ends[4] = {outsideEnd1, outsideEnd2, insideEnd1, insideEnd2};
    CutMesher mesher(count, first, last, outsideLines, insideLines, component, joint, outerRadius, innerRadius,
                     mapFlags, axis, units, shape, offset, positions, ends, colour, trace, known);
    for (int k = first; k < last; ++k)
        mesher.meshCut(k);
}

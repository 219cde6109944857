// The seam rules of a wrap-around template: angles and points by whole
// turns, unwrapped lengths, and lines cut where they cross the seam.
#include "geometry/template_seam.h"

#include "geometry/geom_helpers.h"
#include "geometry/turn_wrap.h"

#include <algorithm>
#include <vector>

float snap_to_seam(float angle, int exact)
{
    if (!exact && std::fabs(std::fabs(angle) - GEOM_PI) < 1e-5f)
        return angle < 0.0f ? -GEOM_PI : GEOM_PI;
    return angle;
}

float seam_angle_near(float v, float centre)
{
    wrap_turns(
        v, centre - GEOM_PI, GEOM_TWO_PI, [centre](float x) { return x > centre + GEOM_PI; },
        [centre](float x) { return x <= centre - GEOM_PI; });
    return v;
}

bool seam_angle_into_turn(float* a, float* b)
{
    if (!std::isfinite(*a))
        return false;
    const double turns = wrap_turns(
        *a, -GEOM_PI, GEOM_TWO_PI, [](float v) { return v > GEOM_PI; }, [](float v) { return v < -GEOM_PI; });
    add_turns(*b, turns, GEOM_TWO_PI);
    return true;
}

float seam_angle_into_turn(float a)
{
    wrap_turns(
        a, -GEOM_PI, GEOM_TWO_PI, [](float v) { return v > GEOM_PI; }, [](float v) { return v < -GEOM_PI; });
    return a;
}

namespace seam_detail {

bool range_into_turn(float* from, float* to)
{
    if (!std::isfinite(*from) || !std::isfinite(*to))
        return false;
    float& lo = *from <= *to ? *from : *to;
    float& hi = *from <= *to ? *to : *from;
    // A turn or two goes by single steps, exactly as a plain loop would;
    // farther, the remainder jumps there at once and the other end keeps
    // its distance (turns times a turn would round away a far range).
    const auto moveAlong = [](float* end, float* other) {
        const float was = *end;
        const double turns = wrap_turns(
            *end, -GEOM_PI, GEOM_TWO_PI, [](float v) { return v > GEOM_PI; }, [](float v) { return v <= -GEOM_PI; });
        if (std::fabs(turns) <= turn_wrap_detail::kStepLimit)
            add_turns(*other, turns, GEOM_TWO_PI);
        else
            *other = static_cast<float>(static_cast<double>(*end) + (static_cast<double>(*other) - was));
    };
    if (lo > GEOM_PI)
        moveAlong(&lo, &hi);
    else if (hi <= -GEOM_PI)
        moveAlong(&hi, &lo);
    // Each turn the range spans is one more piece: a range of very many
    // starts on the turn and is cut to kRangeTurnLimit of them.
    const double limit = static_cast<double>(kRangeTurnLimit) * GEOM_TWO_PI;
    if (static_cast<double>(hi) - lo > limit) {
        lo = seam_angle_into_turn(lo);
        hi = static_cast<float>(lo + limit);
    }
    return true;
}

}  // namespace seam_detail

void seam_place(const ShapeParams& s, CutPoint* p, bool wrap)
{
    p->angle = s.flatAngle(p, 0);
    if (wrap)
        s.wrapNearAngle(p, 0.0f);
}

CutPoint seam_surface_flat(const ShapeParams& s, float radius, float axial, float angle, bool wrap, float nearAngle)
{
    CutPoint surface{};
    CutPoint flat{};
    s.makePoint(&surface, radius, axial, angle);
    s.toFlat(&surface, &flat);
    if (wrap)
        s.wrapNearAngle(&flat, nearAngle);
    return flat;
}

void seam_to_named_edge(CutPoint* q, bool plate)
{
    if (std::fabs(q->angle) == GEOM_PI && !plate)
        q->y = sign_f(q->angle) * std::fabs(q->y);
}

void seam_close_ends(const ShapeParams& s, CutPath* line)
{
    const int n = line->count();
    if (n < 3)
        return;
    s.wrapNearAngle(line->points[0], line->points[1]->angle);
    s.wrapNearAngle(line->points[static_cast<size_t>(n) - 1], line->points[static_cast<size_t>(n) - 2]->angle);
    line->cachedLength = -1.0f;
}

void seam_angle_range(const CutPath& line, bool plate, float* lo, float* hi)
{
    const int n = line.count();
    *lo = line.at(1)->angle;
    *hi = *lo;
    for (int j = 1; j < n; ++j) {
        *lo = std::min(*lo, line.at(static_cast<unsigned>(j))->angle);
        *hi = std::max(*hi, line.at(static_cast<unsigned>(j))->angle);
    }
    if (plate || !(std::fabs(*lo - *hi) > GEOM_TWO_PI - 0.0001f))
        return;
    *lo = 1e8f;
    *hi = -1e8f;
    for (int j = 1; j < n; ++j) {
        const float a = line.at(static_cast<unsigned>(j))->angle;
        if (a > 0)
            *lo = std::min(*lo, a);
        if (a < 0)
            *hi = std::max(*hi, a);
    }
    // One more turn on the far end, so the range runs forward across the seam.
    if (*lo < 1e8f && *hi > -1e8f)
        *hi += GEOM_TWO_PI;
}

float seam_length(const ShapeParams& s, const CutPath& line)
{
    if (line.count() < 2)
        return 0.0f;
    float sum = 0.0f;
    CutPoint prev{};
    bool first = true;
    seam_unwrap(s, line, [&](const CutPoint& q) {
        if (!first) {
            const float dx = q.x - prev.x, dy = q.y - prev.y, dz = q.z - prev.z;
            sum += std::sqrt(dx * dx + dy * dy + dz * dz);
        }
        first = false;
        prev = q;
    });
    return sum;
}

float seam_length(const ShapeParams* s, const CutPath& line)
{
    static const ShapeParams plain(nullptr, 0);
    return seam_length(s ? *s : plain, line);
}

namespace {

bool samePlace(const CutPoint& a, const CutPoint& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// The edge of the template a point at angle a is drawn against: +-pi, or 0
// near the middle (and always on a plate) where no seam can be crossed.
float sideOf(float a, bool plate)
{
    if (plate || std::fabs(a) < GEOM_PI / 10)
        return 0;
    return a > 0 ? GEOM_PI : -GEOM_PI;
}

// The seam edge on the side of angle a, for a point whose own side is 0.
float seamEdge(float side, float a) { return side != 0 ? side : (a >= 0 ? GEOM_PI : -GEOM_PI); }

// The pen strokes of one drawn line: repeated points once, and a move only
// once there is a point to draw to. Each piece is held until it ends, so a
// piece the seam cuts off that is only a crumb (see shorterThanCrumb) is
// dropped: a cutting program would take it as a contour of its own.
class Strokes {
public:
    Strokes(SeamPen& pen, float crumb) : pen_(pen), crumb_(crumb) {}

    void emit(const CutPoint& p)
    {
        if (!piece_.empty() && samePlace(p, piece_.back()))
            return;
        piece_.push_back(p);
    }

    // Goes on from p, a point on the seam, without drawing to it.
    void jump(const CutPoint& p)
    {
        if (piece_.empty() || samePlace(p, piece_.back()))
            return;
        flush(true);
        piece_.push_back(p);
        fromSeam_ = true;
    }

    const CutPoint& last() const { return piece_.back(); }

    // Draws the piece still held.
    void finish() { flush(false); }

private:
    void flush(bool toSeam)
    {
        if (piece_.size() >= 2 && !((fromSeam_ || toSeam) && shorterThanCrumb())) {
            pen_.moveTo(piece_.front());
            for (size_t i = 1; i < piece_.size(); ++i)
                pen_.lineTo(piece_[i]);
        }
        piece_.clear();
        fromSeam_ = false;
    }

    // Shorter than the seam's own 1e-5 of the surface's radius, or than a
    // millionth of the piece's coordinates (a few times a float's rounding
    // there), whichever is longer: rounding at the crossing, not a line.
    bool shorterThanCrumb() const
    {
        float scale = 0;
        for (const CutPoint& p : piece_)
            scale = std::max({scale, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
        const float crumb = std::max(crumb_, 1e-6f * scale);
        float length = 0;
        for (size_t i = 1; i < piece_.size() && length < crumb; ++i) {
            const CutPoint& a = piece_[i - 1];
            const CutPoint& b = piece_[i];
            length += std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
        }
        return length < crumb;
    }

    SeamPen& pen_;
    float crumb_;
    std::vector<CutPoint> piece_;
    bool fromSeam_ = false;
};

// The seam's own tolerance as a length: 1e-5 (the angle it snaps to the
// seam within) of the surface's radius.
float radiusCrumb(const ShapeParams& s)
{
    return 1e-5f * std::max(std::fabs(s.radius1), std::fabs(s.radius2));
}

}  // namespace

void seam_drawline(const CutPath& line, const ShapeParams* S, bool wrap, SeamPen& pen)
{
    const int n = line.count();
    if (n < 2)
        return;
    Strokes strokes(pen, S ? radiusCrumb(*S) : 0.0f);
    if (!wrap || !S) {
        for (int i = 0; i < n; ++i)
            strokes.emit(*line.wrapAt(i));
        strokes.finish();
        return;
    }

    const bool plate = S->getType() == SHAPE_PLATE;
    float prevAngle = 0;
    float prevSide = 0;
    for (int i = 0; i < n; ++i) {
        CutPoint p = *line.wrapAt(i);
        S->wrapNearAngle(&p, 0);
        const float a = p.angle;
        const float e = sideOf(a, plate);
        if (i == 0) {
            strokes.emit(p);
        } else {
            if (!plate && seam_jumps(prevAngle, a)) {
                // A point in the middle zone has side 0; the crossing is
                // still on the seam edge nearest to it, and t stays on the
                // segment.
                const float b = seamEdge(prevSide, prevAngle);
                const float f = seamEdge(e, a);
                const float den = (b - prevAngle) + (a - f);
                float t = den != 0 ? (b - prevAngle) / den : 0;
                t = std::clamp(t, 0.0f, 1.0f);
                S->wrapNearAngle(&p, b);
                // A crossing at the point itself is that point, exactly, so
                // the far edge's piece starts where the point is drawn.
                const CutPoint& last = strokes.last();
                CutPoint c = t >= 1 ? p : last;
                if (t < 1) {
                    c.x = last.x + t * (p.x - last.x);
                    c.y = last.y + t * (p.y - last.y);
                    c.z = last.z + t * (p.z - last.z);
                }
                c.angle = b;
                strokes.emit(c);
                S->wrapNearAngle(&c, f);
                strokes.jump(c);
            }
            S->wrapNearAngle(&p, e);
            strokes.emit(p);
        }
        prevAngle = a;
        prevSide = e;
    }
    strokes.finish();
}

// The seam of a wrap-around template: the line at angle +-pi where the
// template's two edges meet on the part. Every rule about it lives here:
// angles and points moved by whole turns onto the template's own turn or
// next to a neighbour, the unwrapping of a line for its length and for
// anything laid on the part, and the splitting of a line (or an angular
// range) for drawing where it crosses the seam. Plates have no seam: on a
// plate nothing is moved and nothing is split.
#pragma once

#include "geometry/cut_path.h"
#include "geometry/cut_point.h"
#include "geometry/geom_constants.h"
#include "geometry/shape_params.h"

#include <cmath>

// ---- Angles

// A flat angle within 1e-5 of +-pi becomes exactly +-pi (unless exact).
float snap_to_seam(float angle, int exact);

// v by whole turns into (centre - pi, centre + pi].
float seam_angle_near(float v, float centre);

// *a by whole turns into [-pi, pi], *b moved alongside it. False (nothing
// moved) when *a is not finite.
bool seam_angle_into_turn(float* a, float* b);
// a (an angle or a difference of angles) by whole turns into [-pi, pi].
float seam_angle_into_turn(float a);

// a moved by one turn at most toward ref: down a turn when it lies more
// than half a turn above, up a turn when more than half a turn below.
inline float seam_angle_step_near(float a, float ref)
{
    if (a - ref > GEOM_PI)
        a -= GEOM_TWO_PI;
    else if (a - ref < -GEOM_PI)
        a += GEOM_TWO_PI;
    return a;
}

// Whether a point at angle b following one at angle a jumps across the
// seam: the two lie more than half a turn apart.
inline bool seam_jumps(float a, float b) { return std::fabs(b - a) > GEOM_PI; }

// ---- Points on a template (flat points)

// p moved by whole turns onto the template's own turn, from -pi to +pi;
// returns the angle added.
inline float seam_onto_template(const ShapeParams& s, CutPoint* p) { return s.wrapNearAngle(p, 0.0f); }
// p moved by whole turns to within half a turn of the angle.
inline float seam_near_angle(const ShapeParams& s, CutPoint* p, float angle) { return s.wrapNearAngle(p, angle); }
// p moved by whole turns onto the turn of the neighbour ref.
inline float seam_near_point(const ShapeParams& s, CutPoint* p, const CutPoint* ref) { return s.wrapNear(p, ref); }

// A point placed on the template by its position: its angle read from the
// position, then (with wrap) moved onto the template's own turn.
void seam_place(const ShapeParams& s, CutPoint* p, bool wrap);

// The template point of the surface at the radius, the true axial position
// and the angle: the surface point unrolled, then (with wrap) moved by
// whole turns near nearAngle.
CutPoint seam_surface_flat(const ShapeParams& s, float radius, float axial, float angle, bool wrap, float nearAngle);

// Whether a template point lies on the seam (within 0.001 of +-pi): such a
// point is shown on both edges of the template.
inline bool seam_on_edge(const CutPoint& p) { return std::fabs(std::fabs(p.angle) - GEOM_PI) < 0.001f; }

// A point unrolled exactly onto the seam lands on the edge its angle names
// (the sign of its angle); on a plate it stays as it is.
void seam_to_named_edge(CutPoint* q, bool plate);

// A line swept from seam to seam starts and ends where the angle is
// ambiguous: its first point goes onto the turn of the second and its last
// onto the turn of the last but one, so that the line spans the template
// once. Lines of fewer than three points are left as they are.
void seam_close_ends(const ShapeParams& s, CutPath* line);

// The angular range [*lo, *hi] of a closed line's points (point 0, which
// the last repeats, left out). Off a plate, a range of all but a whole turn
// runs across the seam instead: from the least positive angle forward to
// the greatest negative one, a turn on. For lines of two points or more.
void seam_angle_range(const CutPath& line, bool plate, float* lo, float* hi);

// ---- Lines unwrapped (for lengths and for what is laid on the part)

namespace seam_detail {
template <class Each>
void unwrap(const ShapeParams& s, const CutPath& line, bool moveFirst, float firstAngle, Each& each)
{
    float ref = firstAngle;
    bool first = true;
    for (const CutPoint* p : line.points) {
        CutPoint q = *p;
        if (!first || moveFirst)
            s.wrapNearAngle(&q, ref);
        first = false;
        each(q);
        ref = q.angle;
    }
}
}  // namespace seam_detail

// Calls each(q) for a copy q of every point of the line in order, each
// moved by whole turns onto the turn of the copy before it, the first near
// firstAngle. The points so given run on without a seam jump.
template <class Each>
void seam_unwrap(const ShapeParams& s, const CutPath& line, float firstAngle, Each each)
{
    seam_detail::unwrap(s, line, true, firstAngle, each);
}
// The same with the first point given as it is.
template <class Each>
void seam_unwrap(const ShapeParams& s, const CutPath& line, Each each)
{
    seam_detail::unwrap(s, line, false, 0.0f, each);
}

// The line's length point to point with the seam unwrapped: the length of
// a line round a pipe is its circumference. 0 for fewer than two points.
float seam_length(const ShapeParams& s, const CutPath& line);
// The same on the surface s; without one the points are taken as they are.
float seam_length(const ShapeParams* s, const CutPath& line);

// ---- Lines split for drawing

// Where a drawn line goes, in template coordinates (x axial, y arc).
class SeamPen {
public:
    virtual void moveTo(const CutPoint& p) = 0;
    virtual void lineTo(const CutPoint& p) = 0;

protected:
    ~SeamPen() = default;
};

// Draws the line with the pen. With wrap and a surface every point is
// shown on the template's own turn, so a line that runs across the seam is
// cut there: it ends exactly on one edge and goes on from the other, and
// no stroke crosses the template. A plate is never split. A point that
// repeats the one before is drawn once, and a move waits for a point to
// draw to, so a line that starts or ends on the seam leaves no lone point
// on the other edge; nor a crumb: a piece the cut leaves shorter than the
// seam's tolerance (1e-5 of the surface's radius, or a millionth of the
// piece's coordinates where that is more) is not drawn.
void seam_drawline(const CutPath& line, const ShapeParams* s, bool wrap, SeamPen& pen);

namespace seam_detail {
// The range moved by whole turns while it lies wholly beyond +pi (or wholly
// at or below -pi), so that it ends up touching the turn (-pi, pi]. A range
// wider than kRangeTurnLimit turns is cut to that many, starting within one
// turn: a ring drawn round the part that often over shows nothing more.
// False (nothing moved) when an end is not finite.
inline constexpr int kRangeTurnLimit = 64;
bool range_into_turn(float* from, float* to);
}  // namespace seam_detail

// Calls piece(from, to) for the parts of the angular range [from, to]
// that lie within one turn from -pi to +pi, split where the range passes
// the seam (a range wholly beyond it is moved by whole turns first). On a
// plate the range is one piece as it is. An end that is not finite gives
// no piece off a plate.
template <class Piece>
void seam_split_range(const ShapeParams& s, float from, float to, Piece piece)
{
    if (s.getType() != SHAPE_PLATE) {
        if (!seam_detail::range_into_turn(&from, &to))
            return;
        if (to > GEOM_PI) {
            seam_split_range(s, from, GEOM_PI, piece);
            seam_split_range(s, -GEOM_PI, to - GEOM_TWO_PI, piece);
            return;
        }
        if (from < -GEOM_PI) {
            seam_split_range(s, from + GEOM_TWO_PI, GEOM_PI, piece);
            seam_split_range(s, -GEOM_PI, to, piece);
            return;
        }
    }
    piece(from, to);
}

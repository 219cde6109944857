/*
 * Models two pipes of radius 1 in space and turns them into flat lines sorted by role. The
 * constructor places the axes and the cutting plane; drawing then samples the end circles, the
 * wall edges and the cut, decides from surface directions what is in sight, and projects each line
 * as it is added. Scaling to pixels comes last, because it needs the extent of all lines. The cut
 * points and axes in the result stay in the joint's own frame.
 */
#include "resources/miter_sketch.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/geom_constants.h"

namespace {

using V = JointPoint;

V operator+(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V operator*(V a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Needs a vector with length, since it divides by it.
V unit(V a) { return a * (1 / std::sqrt(dot(a, a))); }

// How far the centre lines reach past the free ends.
constexpr double CENTRE_OVERRUN = 0.45;
// One step is 3 degrees, which is also how finely a change of visibility is located.
constexpr int STEPS = 120;

double radians(double degrees) { return degrees * GEOM_PI_D / 180; }

// A pipe's surface in terms of a distance along the axis and an angle around it. The three
// directions must be perpendicular and of length 1 for the radius to be 1.
struct Pipe {
    V axis;    // from the joint toward the free end
    V across;  // in the plane of the axes
    V up{0, 0, 1};
    V normal(double phi) const { return across * std::cos(phi) + up * std::sin(phi); }
    V at(double station, double phi) const { return axis * station + normal(phi); }
};

// A quarter turn within the z = 0 plane, valid only for a unit axis lying in that plane.
Pipe pipeAlong(V axis) { return Pipe{axis, V{-axis.y, axis.x, 0}}; }

// Turned by the yaw about the vertical, then tipped by the pitch; the
// viewer looks down -z of the result.
struct Projection {
    double cy, sy, cp, sp;
    explicit Projection(const MiterView& view)
        : cy(std::cos(radians(view.yaw))), sy(std::sin(radians(view.yaw))), cp(std::cos(radians(view.pitch))),
          sp(std::sin(radians(view.pitch)))
    {
    }
    V turn(V p) const
    {
        const double x = p.x * cy + p.z * sy, z = -p.x * sy + p.z * cy;
        return {x, p.y * cp - z * sp, p.y * sp + z * cp};
    }
    // After turning, +z points at the viewer. The tolerance counts surfaces seen edge on as
    // facing, so in an unturned view the pipe ends are drawn as outlines, not as hidden lines.
    bool facing(V direction) const { return turn(direction).z >= -1e-9; }
    ArtPoint flat(V p) const
    {
        const V t = turn(p);
        return {t.x, -t.y};
    }
};

// Meant for a single draw: lines are added in joint units and then rescaled in place, so a second
// call would mix both.
class Sketcher {
public:
    Sketcher(const MiterView& view, MiterSketch& out) : view_(view), projection_(view), out_(out)
    {
        const double bend = GEOM_PI_D - radians(view.jointAngle);
        pipes_[0] = pipeAlong({-1, 0, 0});
        pipes_[1] = pipeAlong({std::cos(bend), std::sin(bend), 0});
        // The difference of the axes is normal to the plane halving their angle. At 120 degrees
        // the axes are (-1, 0) and (0.5, 0.866), giving (-0.866, -0.5). At 0 degrees they coincide
        // and there is no such plane.
        plane_ = unit(pipes_[0].axis - pipes_[1].axis);
        out_.axis[0] = pipes_[0].axis;
        out_.axis[1] = pipes_[1].axis;
    }

    void draw()
    {
        for (int i = 0; i < STEPS; ++i)
            out_.cut.push_back(cutPoint(0, angle(i)));
        for (int k = 0; k < 2; ++k) {
            const Pipe& pipe = pipes_[k];
            // An end facing the viewer shows its whole circle, otherwise only the part where the
            // wall faces the viewer.
            curve(SketchRole::Outline, SketchRole::Hidden, [&](double phi) { return pipe.at(view_.pipeLength, phi); },
                  [&](double phi) { return projection_.facing(pipe.axis) || projection_.facing(pipe.normal(phi)); });
            silhouettes(k);
            add(SketchRole::Centre, {V{}, pipe.axis * (view_.pipeLength + CENTRE_OVERRUN)});
        }
        // Either pipe's wall facing the viewer shows the cut line.
        curve(SketchRole::Cut, SketchRole::HiddenCut, [&](double phi) { return cutPoint(0, phi); },
              [&](double phi) {
                  const V p = cutPoint(0, phi);
                  // The angle belongs to the first pipe. Removing the part of the point along the
                  // second axis leaves the second pipe's outward direction there.
                  const V second = unit(p - pipes_[1].axis * dot(p, pipes_[1].axis));
                  return projection_.facing(pipes_[0].normal(phi)) || projection_.facing(second);
              });
        fit();
    }

private:
    static double angle(int i) { return 2 * GEOM_PI_D * i / STEPS; }

    // Where the generator at phi of pipe k meets the cutting plane.
    V cutPoint(int k, double phi) const
    {
        const Pipe& pipe = pipes_[k];
        // Solves for the station at which the point lies in the plane through the origin. At 120
        // degrees, pipe 0 and angle 0 give -0.5 / 0.866 = -0.577, the point (0.577, -1, 0).
        return pipe.at(-dot(pipe.normal(phi), plane_) / dot(pipe.axis, plane_), phi);
    }

    void add(SketchRole role, const std::vector<V>& points)
    {
        SketchLine line{role, {}};
        for (const V& p : points)
            line.points.push_back(projection_.flat(p));
        out_.lines.push_back(std::move(line));
    }

    // A closed curve around a pipe, split where it passes out of sight.
    template <class Point, class Seen>
    void curve(SketchRole shown, SketchRole hidden, Point point, Seen seen)
    {
        std::vector<V> run{point(0)};
        bool runSeen = seen(0);
        for (int i = 1; i <= STEPS; ++i) {
            const double phi = angle(i);
            run.push_back(point(phi));
            const bool now = seen(phi);
            if (now != runSeen || i == STEPS) {
                add(runSeen ? shown : hidden, run);
                // The point where visibility changes ends one run and begins the next, so the
                // pieces meet without a gap.
                run = {point(phi)};
                runSeen = now;
            }
        }
    }

    // The two generators along which the pipe's wall turns away.
    void silhouettes(int k)
    {
        const Pipe& pipe = pipes_[k];
        const double a = projection_.turn(pipe.across).z, b = projection_.turn(pipe.up).z;
        if (std::abs(a) < 1e-12 && std::abs(b) < 1e-12)
            return;  // seen end on
        // The wall's turned z is a cos(phi) + b sin(phi), which is zero at this angle and again
        // half a turn on.
        const double phi = std::atan2(-a, b);
        for (double edge : {phi, phi + GEOM_PI_D})
            add(SketchRole::Outline, {cutPoint(k, edge), pipe.at(view_.pipeLength, edge)});
    }

    // Scales and moves the projected lines into the pixel box, centred.
    void fit()
    {
        double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
        for (const SketchLine& line : out_.lines)
            for (const ArtPoint& p : line.points) {
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            }
        const double roomX = view_.width - 2 * view_.margin, roomY = view_.height - 2 * view_.margin;
        // One scale for both directions keeps the proportions. With width 64, margin 4 and x from
        // -3 to 4, the scale is 56 / 7 = 8 and the shift 28, so x runs from 4 to 60. Pen width is
        // not counted, so the margin has to hold half of it.
        const double scale = std::min(roomX / (x1 - x0), roomY / (y1 - y0));
        const double dx = (view_.width - (x1 - x0) * scale) / 2 - x0 * scale;
        const double dy = (view_.height - (y1 - y0) * scale) / 2 - y0 * scale;
        for (SketchLine& line : out_.lines)
            for (ArtPoint& p : line.points)
                p = {p.x * scale + dx, p.y * scale + dy};
    }

    const MiterView& view_;
    Projection projection_;
    MiterSketch& out_;
    Pipe pipes_[2];
    V plane_;  // normal of the cutting plane
};

}  // namespace

MiterSketch miter_sketch(const MiterView& view)
{
    MiterSketch sketch;
    // The sketcher keeps references to both the view and the sketch, and ends with this statement,
    // before either does.
    Sketcher(view, sketch).draw();
    return sketch;
}

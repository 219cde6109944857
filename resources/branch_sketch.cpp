/*
 * Turns the two pipes of a joint into flat lines of pixels. Sketcher's constructor sets up the
 * view's axes and both pipes, measured in header radii; draw() then projects their edges, end
 * rings and meeting line and appends them to the caller's sketch. Up to that point the lines are
 * in projected header radii. The fitting step rewrites them in place as pixels, so it has to come
 * last and run once.
 */
#include "resources/branch_sketch.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/geom_constants.h"

namespace {

struct V {
    double x = 0, y = 0, z = 0;
};
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V operator*(V a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V cross(V a, V b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
V unit(V a) { return a * (1 / std::sqrt(dot(a, a))); }
double radians(double degrees) { return degrees * GEOM_PI_D / 180; }

constexpr int STEPS = 96;
constexpr double HEADER_HALF_LENGTH = 2.4;
constexpr double BRANCH_LENGTH = 2.6;

// A pipe: points at station t along the axis and angle phi around it.
struct Pipe {
    // axis, n1 and n2 must be perpendicular unit vectors; then t is a true length and phi 0 lies
    // on n1.
    V origin, axis, n1, n2;
    double radius;
    V at(double t, double phi) const
    {
        return origin + axis * t + (n1 * std::cos(phi) + n2 * std::sin(phi)) * radius;
    }
};

class Sketcher {
public:
    Sketcher(const BranchView& view, BranchSketch& out) : view_(view), out_(out)
    {
        const double cy = std::cos(radians(view.yaw)), sy = std::sin(radians(view.yaw));
        const double cp = std::cos(radians(view.pitch)), sp = std::sin(radians(view.pitch));
        // Rows of the turn: yaw about the vertical z, then pitch about the screen's x.
        right_ = {cy, sy, 0};
        // With yaw and pitch both 0, right_ is +x and up_ is +z.
        up_ = cross(V{-sy * cp, cy * cp, sp}, right_) * -1.0;
        toward_ = unit(cross(right_, up_));
        header_ = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 1.0};
        const double a = radians(view.branchAngle);
        const V axis{std::cos(a), 0, std::sin(a)};
        // The axis lies in the xz plane, so y stays constant along each generator, which
        // meetsHeader() relies on. It also divides by the axis's z, the sine of the angle, so 0
        // and 180 degrees are ruled out.
        second_ = {{0, view.offset, 0}, axis, unit(V{-std::sin(a), 0, std::cos(a)}), {0, 1, 0}, view.branchRadius};
    }

    void draw()
    {
        const double h = HEADER_HALF_LENGTH;
        pipeOutline(header_, -h, h, true);
        std::vector<double> cutStations;
        std::vector<ArtPoint> cut;
        for (int i = 0; i <= STEPS; ++i) {
            const double phi = 2 * GEOM_PI_D * i / STEPS;
            double t = 0;
            if (meetsHeader(phi, &t)) {
                // A generator that misses the header ends the current run. With offset 0.7 and
                // radius 0.6, y passes 1 between about 30 and 150 degrees, so the cut becomes two
                // separate lines instead of one bridging the gap.
                cut.push_back(flat(second_.at(t, phi)));
            } else if (cut.size() > 1) {
                out_.cuts.push_back(cut);
                cut.clear();
            } else {
                cut.clear();
            }
        }
        if (cut.size() > 1)
            out_.cuts.push_back(cut);
        const double start = view_.notched ? -BRANCH_LENGTH : 0.0;
        pipeOutline(second_, start, BRANCH_LENGTH, view_.notched);
        fit();
    }

private:
    // Station where the second pipe's generator at phi meets the header's
    // upper surface.
    bool meetsHeader(double phi, double* t) const
    {
        // On the header y² + z² = 1, so the upper surface is at z = sqrt(q). At 60 degrees, radius
        // 0.6, no offset and phi 0, p.z is 0.3 and t is (1 - 0.3) / 0.866, about 0.81.
        const V p = second_.at(0, phi);
        const double q = 1 - p.y * p.y;
        if (q < 0)
            return false;
        *t = (std::sqrt(q) - p.z) / second_.axis.z;
        return true;
    }

    ArtPoint flat(V p) const { return {dot(p, right_), -dot(p, up_)}; }

    void ring(const Pipe& pipe, double t)
    {
        std::vector<ArtPoint> line;
        for (int i = 0; i <= STEPS; ++i)
            line.push_back(flat(pipe.at(t, 2 * GEOM_PI_D * i / STEPS)));
        out_.outlines.push_back(line);
    }

    // The two edges the wall turns away along, and the end rings; a branch
    // set into the header starts from its cut.
    void pipeOutline(const Pipe& pipe, double t0, double t1, bool bothEnds)
    {
        // The outline runs where the wall's normal is square to both the axis and the line of
        // sight.
        const V side = unit(cross(pipe.axis, toward_));
        for (double sign : {1.0, -1.0}) {
            const V n = side * sign;
            const double phi = std::atan2(dot(n, pipe.n2), dot(n, pipe.n1));
            // meetsHeader() works on second_ alone, so bothEnds may be false only for that pipe.
            double start = t0;
            if (!bothEnds && !meetsHeader(phi, &start))
                start = t0;
            out_.outlines.push_back({flat(pipe.at(start, phi)), flat(pipe.at(t1, phi))});
        }
        ring(pipe, t1);
        if (bothEnds)
            ring(pipe, t0);
    }

    void fit()
    {
        double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
        auto grow = [&](const std::vector<std::vector<ArtPoint>>& lines) {
            for (const auto& line : lines)
                for (const ArtPoint& p : line) {
                    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
                    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
                }
        };
        grow(out_.outlines);
        grow(out_.cuts);
        // The smaller ratio fits both directions without distortion: a 7 by 3.5 drawing in a 64
        // pixel box with margin 4 gets min(8, 16) = 8, and the offsets then centre it.
        const double scale = std::min((view_.width - 2 * view_.margin) / (x1 - x0),
                                      (view_.height - 2 * view_.margin) / (y1 - y0));
        const double dx = (view_.width - (x1 - x0) * scale) / 2 - x0 * scale;
        const double dy = (view_.height - (y1 - y0) * scale) / 2 - y0 * scale;
        for (auto* lines : {&out_.outlines, &out_.cuts})
            for (auto& line : *lines)
                for (ArtPoint& p : line)
                    p = {p.x * scale + dx, p.y * scale + dy};
    }

    const BranchView& view_;
    BranchSketch& out_;
    V right_, up_, toward_;
    Pipe header_, second_;
};

}  // namespace

BranchSketch branch_sketch(const BranchView& view)
{
    BranchSketch sketch;
    Sketcher(view, sketch).draw();
    return sketch;
}

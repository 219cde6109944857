// The branch module's joint drawing: both pipes and their cut line built in
// space, each line kept only where neither pipe stands between it and the
// viewer (and the notched pipe only outside the header), then projected.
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
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V operator*(V a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V cross(V a, V b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
V unit(V a) { return a * (1 / std::sqrt(dot(a, a))); }
double radians(double degrees) { return degrees * GEOM_PI_D / 180; }

constexpr int STEPS = 96;
constexpr double HEADER_HALF_LENGTH = 2.4;
constexpr double BRANCH_LENGTH = 2.6;

// Points of a curve tested for sight, per turn, and the length of the pieces
// a straight edge is tested in (header radii). Curves are sampled on the
// surfaces themselves: a chord between samples dips inside the wall.
constexpr int SIGHT_STEPS = 720;
constexpr double SIGHT_STEP = 0.01;

// A pipe: points at station t along the axis and angle phi around it,
// solid between the stations from and to.
struct Pipe {
    V origin, axis, n1, n2;
    double radius;
    double from = 0, to = 0;
    V at(double t, double phi) const
    {
        return origin + axis * t + (n1 * std::cos(phi) + n2 * std::sin(phi)) * radius;
    }
    // Whether the ray from p along w passes through the pipe's wall between
    // its stations (p itself, on the wall, does not count).
    bool blocks(V p, V w) const
    {
        const V d = p - origin;
        const double du = dot(d, axis), wu = dot(w, axis);
        const V a = d - axis * du, b = w - axis * wu;
        const double A = dot(b, b), B = 2 * dot(a, b), C = dot(a, a) - radius * radius;
        const double disc = B * B - 4 * A * C;
        if (A < 1e-12 || disc < 0)
            return false;
        for (double sign : {-1.0, 1.0}) {
            const double s = (-B + sign * std::sqrt(disc)) / (2 * A);
            const double t = du + s * wu;
            if (s > 1e-5 && t >= from && t <= to)
                return true;
        }
        return false;
    }
};

enum class Owner { Header, Second, Both };

class Sketcher {
public:
    Sketcher(const BranchView& view, BranchSketch& out) : view_(view), out_(out)
    {
        const double cy = std::cos(radians(view.yaw)), sy = std::sin(radians(view.yaw));
        const double cp = std::cos(radians(view.pitch)), sp = std::sin(radians(view.pitch));
        // Rows of the turn: yaw about the vertical z, then pitch about the screen's x.
        right_ = {cy, sy, 0};
        up_ = cross(V{-sy * cp, cy * cp, sp}, right_) * -1.0;
        // The viewer looks down along -toward_ (from above, on the side the
        // offset moves the second pipe to); the picture is the mirror image
        // of that view, which shows the same joint.
        toward_ = unit(cross(up_, right_));
        header_ = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 1.0};
        const double a = radians(view.branchAngle);
        const V axis{std::cos(a), 0, std::sin(a)};
        second_ = {{0, view.offset, 0}, axis, unit(V{-std::sin(a), 0, std::cos(a)}), {0, 1, 0}, view.branchRadius};
    }

    void draw()
    {
        const double h = HEADER_HALF_LENGTH;
        header_.from = -h;
        header_.to = h;
        second_.from = view_.notched ? -BRANCH_LENGTH : 0.0;
        second_.to = BRANCH_LENGTH;
        pipeOutline(header_, Owner::Header, -h, h, true);
        std::vector<V> cut;
        for (int i = 0; i <= SIGHT_STEPS; ++i) {
            const double phi = 2 * GEOM_PI_D * i / SIGHT_STEPS;
            double t = 0;
            if (meetsHeader(phi, &t)) {
                cut.push_back(second_.at(t, phi));
            } else {
                seen(cut, Owner::Both, &out_.cuts);
                cut.clear();
            }
        }
        seen(cut, Owner::Both, &out_.cuts);
        pipeOutline(second_, Owner::Second, second_.from, BRANCH_LENGTH, view_.notched);
        fit();
    }

private:
    // Station where the second pipe's generator at phi meets the header's
    // upper surface.
    bool meetsHeader(double phi, double* t) const
    {
        const V p = second_.at(0, phi);
        const double q = 1 - p.y * p.y;
        if (q < 0)
            return false;
        *t = (std::sqrt(q) - p.z) / second_.axis.z;
        return true;
    }

    ArtPoint flat(V p) const { return {dot(p, right_), -dot(p, up_)}; }

    // Whether p can be seen: not inside the header (the notch takes the
    // second pipe away there) and no pipe but its owner in the way; a cut
    // point, on both, is hidden by either.
    bool visible(V p, Owner owner) const
    {
        if (p.y * p.y + p.z * p.z < 1 - 1e-6 && std::fabs(p.x) <= header_.to)
            return false;
        if (owner != Owner::Header && header_.blocks(p, toward_))
            return false;
        if (owner != Owner::Second && second_.blocks(p, toward_))
            return false;
        return true;
    }

    // The seen runs of a curve sampled in space, projected, appended to lines.
    void seen(const std::vector<V>& curve, Owner owner, std::vector<std::vector<ArtPoint>>* lines) const
    {
        std::vector<ArtPoint> run;
        auto close = [&] {
            if (run.size() > 1)
                lines->push_back(run);
            run.clear();
        };
        for (const V& p : curve) {
            if (visible(p, owner))
                run.push_back(flat(p));
            else
                close();
        }
        close();
    }

    // A straight edge of a wall from a to b, tested in short pieces.
    void edge(V a, V b, Owner owner)
    {
        const int pieces = std::max(1, static_cast<int>(std::ceil(std::sqrt(dot(b - a, b - a)) / SIGHT_STEP)));
        std::vector<V> line;
        for (int k = 0; k <= pieces; ++k)
            line.push_back(a + (b - a) * (static_cast<double>(k) / pieces));
        seen(line, owner, &out_.outlines);
    }

    void ring(const Pipe& pipe, Owner owner, double t)
    {
        std::vector<V> line;
        for (int i = 0; i <= SIGHT_STEPS; ++i)
            line.push_back(pipe.at(t, 2 * GEOM_PI_D * i / SIGHT_STEPS));
        seen(line, owner, &out_.outlines);
    }

    // The two edges the wall turns away along, and the end rings; a branch
    // set into the header starts from its cut.
    void pipeOutline(const Pipe& pipe, Owner owner, double t0, double t1, bool bothEnds)
    {
        const V side = unit(cross(pipe.axis, toward_));
        for (double sign : {1.0, -1.0}) {
            const V n = side * sign;
            const double phi = std::atan2(dot(n, pipe.n2), dot(n, pipe.n1));
            double start = t0;
            if (!bothEnds && !meetsHeader(phi, &start))
                start = t0;
            edge(pipe.at(start, phi), pipe.at(t1, phi), owner);
        }
        ring(pipe, owner, t1);
        if (bothEnds)
            ring(pipe, owner, t0);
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

// The cone branch module's pictures, drawn in code when first loaded: for the
// cone branch its prompt-tab picture (134), thumbnail (135) and joint-window
// icon (428): a narrowing branch cone standing on a narrowing header cone;
// for the cone miter (and the cone interference) 140, 141 and 431: two
// cones joined end to end at an angle. The cut lines in blue.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "geometry/geom_constants.h"
#include "resources/program_resources.h"
#include "resources/wire_sketch.h"

namespace {

using V = WirePoint;

V add(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V scale(V a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V cross(V a, V b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

constexpr int STEPS = 96;

// A cone about base + s axis of radius r0 + k s.
struct Cone {
    V base, axis, across;
    double r0, k;
    V side() const { return cross(axis, across); }
    V at(double s, double phi) const
    {
        const V radial = add(scale(across, std::cos(phi)), scale(side(), std::sin(phi)));
        return add(add(base, scale(axis, s)), scale(radial, r0 + k * s));
    }
    // Outward surface normal at phi (the same along the generator).
    V normal(double phi) const
    {
        const V radial = add(scale(across, std::cos(phi)), scale(side(), std::sin(phi)));
        return add(radial, scale(axis, -k));
    }
};

double angleAt(int i)
{
    return 2 * GEOM_PI_D * i / STEPS;
}

// The cone's two end curves, the generators on its silhouette and its centre line.
void wireCone(std::vector<WireLine>& out, const WireView& view, const Cone& c,
              const std::function<double(double)>& from, const std::function<double(double)>& to)
{
    for (const auto* end : {&from, &to}) {
        WireLine curve{WireRole::Outline, {}};
        for (int i = 0; i <= STEPS; ++i)
            curve.points.push_back(c.at((*end)(angleAt(i)), angleAt(i)));
        out.push_back(std::move(curve));
    }
    const V eye = wire_toward_viewer(view);
    for (int i = 0; i < STEPS; ++i) {
        const double a = angleAt(i), b = angleAt(i + 1);
        const double fa = dot(c.normal(a), eye), fb = dot(c.normal(b), eye);
        if ((fa < 0) == (fb < 0))
            continue;
        const double phi = a + (b - a) * fa / (fa - fb);
        out.push_back(WireLine{WireRole::Outline, {c.at(from(phi), phi), c.at(to(phi), phi)}});
    }
    double lo = 1e9, hi = -1e9;
    for (int i = 0; i <= STEPS; ++i) {
        lo = std::min(lo, from(angleAt(i)));
        hi = std::max(hi, to(angleAt(i)));
    }
    const double over = 0.35 * c.r0;
    out.push_back(WireLine{WireRole::Centre, {add(c.base, scale(c.axis, lo - over)), add(c.base, scale(c.axis, hi + over))}});
}

// The station along a generator where f changes sign, by halving.
double root(const std::function<double(double)>& f, double lo, double hi)
{
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        if ((f(lo) < 0) == (f(mid) < 0))
            lo = mid;
        else
            hi = mid;
    }
    return (lo + hi) / 2;
}

WireLine cutOf(const Cone& c, const std::function<double(double)>& station)
{
    WireLine cut{WireRole::Cut, {}};
    for (int i = 0; i <= STEPS; ++i)
        cut.points.push_back(c.at(station(angleAt(i)), angleAt(i)));
    return cut;
}

// The header along x, narrowing; the branch up along y, narrowing, cut
// where it meets the header.
std::vector<WireLine> branchJoint(const WireView& view)
{
    const Cone header{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1.0, -0.12};
    const Cone branch{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0.62, -0.07};
    auto station = [&](double phi) {
        return root(
            [&](double s) {
                const V p = branch.at(s, phi);
                return std::hypot(p.y, p.z) - (header.r0 + header.k * p.x);
            },
            0.0, 2.6);
    };
    std::vector<WireLine> lines;
    wireCone(lines, view, header, [](double) { return -2.1; }, [](double) { return 2.1; });
    wireCone(lines, view, branch, station, [](double) { return 2.6; });
    lines.push_back(cutOf(branch, station));
    return lines;
}

// Two cones end to end at 35 degrees, both cut in the plane that halves
// the turn between their axes.
std::vector<WireLine> miterJoint(const WireView& view)
{
    const double t = 35 * GEOM_PI_D / 180;
    const V a1{1, 0, 0}, a2{std::cos(t), std::sin(t), 0};
    const V n{(a1.x + a2.x) / 2, (a1.y + a2.y) / 2, 0};
    const Cone primary{{0, 0, 0}, a1, {0, 1, 0}, 0.85, 0.09};
    const Cone secondary{{0, 0, 0}, a2, {-std::sin(t), std::cos(t), 0}, 0.85, -0.09};
    auto onPlane = [&](const Cone& c) {
        return [&c, n](double phi) { return root([&](double s) { return dot(c.at(s, phi), n); }, -2.0, 2.0); };
    };
    const auto p = onPlane(primary), s = onPlane(secondary);
    std::vector<WireLine> lines;
    wireCone(lines, view, primary, [](double) { return -2.4; }, p);
    wireCone(lines, view, secondary, s, [](double) { return 2.4; });
    lines.push_back(cutOf(primary, p));
    return lines;
}

LineArt drawn(int which, std::vector<WireLine> (*joint)(const WireView&))
{
    const JointPictureStyle style = wire_picture_style(which, -35, 22);
    return wire_render(joint(style.view), style.view, style.pens, style.framed);
}

LineArt coneBranch(int which) { return drawn(which, branchJoint); }
LineArt coneMiter(int which) { return drawn(which, miterJoint); }

}  // namespace

void resources_register_cone_bitmaps()
{
    wire_register_art(coneBranch, CONEBRANCH_PICTURE_ID, CONEBRANCH_THUMBNAIL_ID, CONEBRANCH_ICON_ID);
    wire_register_art(coneMiter, CONEMITER_PICTURE_ID, CONEMITER_THUMBNAIL_ID, CONEMITER_ICON_ID);
}

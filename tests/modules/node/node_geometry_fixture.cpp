// Node joints for the geometry tests, and the pipes' axes worked out again.
#include "node_geometry_fixture.h"

#include <cmath>
#include <numbers>
#include <string>

#include "geometry/cut_path.h"
#include "geometry/gen_cut_line.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "modules/node/node.h"
#include "modules/node/node_geometry.h"

namespace {

using Vec = std::array<double, 3>;
constexpr double DEG = std::numbers::pi / 180.0;

// The three rotations are right-handed: a positive angle turns y towards z here, z towards x in
// rotY and x towards y in rotZ. The signs used in axis() and pieceFrame() depend on this.
Vec rotX(const Vec& v, double a)
{
    return {v[0], v[1] * std::cos(a) - v[2] * std::sin(a), v[1] * std::sin(a) + v[2] * std::cos(a)};
}

Vec rotY(const Vec& v, double a)
{
    return {v[0] * std::cos(a) + v[2] * std::sin(a), v[1], v[2] * std::cos(a) - v[0] * std::sin(a)};
}

Vec rotZ(const Vec& v, double a)
{
    return {v[0] * std::cos(a) - v[1] * std::sin(a), v[0] * std::sin(a) + v[1] * std::cos(a), v[2]};
}

// Nine significant digits are enough to bring any float back unchanged from its text.
std::string text(double v)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.9g", v);
    return buffer;
}

}  // namespace

JointWindow* NodeGeometryTest::makeNode(int variant, const std::vector<NodePipeSetup>& pipes, double miter)
{
    makeJoint(variant);
    // axis() and pieceFrame() work from these copies, not from the joint's parameters. An angle or
    // position changed later with set() is therefore not seen by them.
    layout = pipes;
    miterDegrees = miter;
    set("JointCount", std::to_string(pipes.size()).c_str());
    for (size_t i = 0; i < pipes.size(); ++i) {
        const std::string n = std::to_string(i);
        const NodePipeSetup& p = pipes[i];
        set(("OD_" + n).c_str(), text(p.od).c_str());
        set(("Wall_" + n).c_str(), text(p.wall).c_str());
        set(("BranchAngle_" + n).c_str(), text(p.angle).c_str());
        set(("Displacement_" + n).c_str(), text(p.displacement).c_str());
        set(("Offset_" + n).c_str(), text(p.offset).c_str());
        set(("Rotation_" + n).c_str(), text(p.rotation).c_str());
    }
    // The plain node declares no miter angle, so it is set for variant 1 only.
    if (variant == 1)
        set("MiterAngle", text(miter).c_str());
    refresh();
    return joint.get();
}

// Needed after parameters change, because shapes made earlier keep the old values. The joint owns
// the shapes through plain pointers, so they are deleted before the list is cleared and built
// anew.
void NodeGeometryTest::refresh()
{
    for (CutPath& path : joint->workPaths[PS_DISP])
        path.clear();
    for (ShapeParams* s : joint->shapes)
        delete s;
    joint->shapes.clear();
    // Made in component order, as the joint makes them when it starts.
    const int n = node_component_count(node_is_mitered(joint.get()), joint->getI("JointCount"));
    for (int c = 0; c < n; ++c)
        joint->shape(c);
}

CutPoint NodeGeometryTest::point(int c, int e, float r1, float r2, float a, unsigned flags)
{
    CutPoint out;
    node_dopoint(joint.get(), &out, r1, r2, a, c, e, flags);
    return out;
}

// Sweeps end 0 with radii and flags chosen by the caller instead of those node_genpath picks. The
// line must be generated before it is mapped, since the template is unrolled from its points at
// the component's radius1.
void NodeGeometryTest::sweepEnd0(int c, float r1, float r2, int kind, unsigned flags)
{
    CutPath* line = joint->paths.cutLine(PS_PRINT, c, 0, kind);
    GenCutLineArgs args;
    args.radius1 = r1;
    args.radius2 = r2;
    args.steps = 180;
    args.component = c;
    args.end = 0;
    args.flags = flags;
    line->genCutLine(args);
    line->mapTo(joint->paths.templatePath(PS_PRINT, c, 0, kind), joint->shape(c)->radius1, c, 0);
}

void NodeGeometryTest::axis(int c, Vec* origin, Vec* direction) const
{
    const bool mitered = node_is_mitered(joint.get());
    const double theta0 = layout[0].angle * DEG;
    if (c == 0 || (mitered && c == 1)) {
        Vec d = {0.0, 0.0, 1.0};
        // With a header angle of 0 and a miter of 130, the half turn gives (0, 0, -1) and the 50
        // degree turn about x gives (0, 0.766, -0.643), which is 130 degrees from the first
        // piece's axis.
        if (c == 1)
            d = rotX(rotY(d, std::numbers::pi), std::numbers::pi - miterDegrees * DEG - theta0);
        else
            d = rotX(d, -theta0);
        *origin = {0.0, 0.0, 0.0};
        *direction = d;
        return;
    }
    // A branch starts at its offset along x and its displacement along z, leans from z towards y
    // by its angle, and is then turned about z as a whole. At 45 degrees without rotation its
    // direction is (0, 0.707, 0.707).
    const NodePipeSetup& p = layout[static_cast<size_t>(node_pipe_of(mitered, c))];
    const double rho = -p.rotation * DEG;
    *origin = rotZ({p.offset, 0.0, p.displacement}, rho);
    *direction = rotZ(rotX({0.0, 0.0, 1.0}, -p.angle * DEG), rho);
}

// The length of the cross product is the distance to the axis only because the direction has
// length 1, which the rotations preserve. For an axis along z through the origin, the point (1.5,
// 2, 9) gives 2.5.
double NodeGeometryTest::axisDistance(int c, const CutPoint& p) const
{
    Vec o, d;
    axis(c, &o, &d);
    const Vec w = {p.x - o[0], p.y - o[1], p.z - o[2]};
    const Vec x = {w[1] * d[2] - w[2] * d[1], w[2] * d[0] - w[0] * d[2], w[0] * d[1] - w[1] * d[0]};
    return std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
}

// Turns a point back so that the piece's own axis lies along z again, by applying the turns of
// axis() with opposite sign.
std::array<double, 3> NodeGeometryTest::pieceFrame(int piece, const CutPoint& p) const
{
    const double theta0 = layout[0].angle * DEG;
    Vec v = {p.x, p.y, p.z};
    if (piece == 0)
        return rotX(v, theta0);
    // Undo the turn about x, then the half turn about y.
    v = rotX(v, -(std::numbers::pi - miterDegrees * DEG - theta0));
    // Rotations about different axes do not commute, so the turn applied last in axis() has to be
    // undone first.
    return rotY(v, -std::numbers::pi);
}

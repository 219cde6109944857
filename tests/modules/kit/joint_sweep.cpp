// The sweep's classes and its checks of a joint's stored lines and 3D model.
#include "joint_sweep.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/host/module_messages.h"
#include "app/joint/joint_window.h"
#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/path_kinds.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "app/settings/settings.h"
#include "support/unregistered_modules.h"

// The New Joint menu's classes in its order, then those no menu offers. The
// limits are values on and just past the bounds each class's validation
// names, at its other defaults. The automation module has no geometry of its
// own (it drives other joints) and is not among them.
const std::vector<SweepClass>& sweep_classes()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The number is the class's place in the menu. Classes with -1 have no place there and
    // bring a row function instead, which is null for the others. A name may recur among the
    // limits because each pair is a setting of its own, as with CurveRadius 3 and 2.999.
    static const std::vector<SweepClass> classes = {
        {"bevel", 0, nullptr, {{"Theta", "0.001"}, {"Theta", "179.999"}, {"Theta", "180.001"}}},
        {"branch", 1, nullptr,
             {{"Theta", "0.001"}, {"Theta", "179.999"}, {"Offset", "0.99999"}, {"Offset", "-1.00001"}}},
        {"conebevel", 2, nullptr, {{"Theta", "179.999"}, {"MainLen", "0.001"}}},
        {"conebranch", 3, nullptr, {{"Theta", "180"}, {"Theta", "180.001"}, {"BranchLen", "0.001"}}},
        {"conemiter", 4, nullptr,
             {{"Theta", "174.2"}, {"Theta", "179.9"}, {"Theta", "179.99"}, {"Theta", "180"}, {"Theta", "0.001"},
              {"MainLen", "0.001"}}},
        {"cross", 5, nullptr, {{"Theta", "0.001"}, {"Theta", "179.999"}}},
        {"endcap", 6, nullptr, {{"CapOD", "5.999"}, {"CapOD", "6.001"}}},
        {"elbowbranch", 7, nullptr,
             {{"AxialOffset", "6.999"}, {"AxialOffset", "-22.999"}, {"LateralOffset", "6.999"},
              {"ElbowRadius", "4"}, {"ElbowRadius", "3.999"}}},
        {"elbowsidebranch", 8, nullptr,
             {{"RadialOffset", "6.5"}, {"RadialOffset", "6.501"}, {"RadialOffset", "-22.5"}, {"ElbowRadius", "4"}}},
        {"elbowinsidebranch", 9, nullptr,
             {{"AxialOffset", "6.999"}, {"AxialOffset", "-32.999"}, {"LateralOffset", "-6.999"}}},
        {"interference", 10, nullptr, {{"Theta", "179.999"}, {"Offset", "3.5"}}},
        {"miter", 11, nullptr, {{"Theta", "0.001"}, {"Theta", "359.999"}, {"Theta", "360.001"}}},
        {"miterednode", 12, nullptr,
             {{"MiterAngle", "0.001"}, {"MiterAngle", "359.999"}, {"BranchAngle_1", "360"},
              {"BranchAngle_1", "360.001"}}},
        {"node", 13, nullptr, {{"BranchAngle_1", "-360"}, {"BranchAngle_1", "360.001"}, {"BranchAngle_0", "360"}}},
        {"repad", 14, nullptr, {{"Theta", "179.999"}, {"Offset", "1"}, {"Width", "7.42"}, {"Width", "7.43"}}},
        {"offset", 15, nullptr, {{"Run", "999999"}, {"Run", "1000001"}, {"Set", "999999"}}},
        {"helix", 16, nullptr,
             {{"CurveRadius", "3"}, {"CurveRadius", "2.999"}, {"CurveAngle", "999999"}, {"NumSegments", "1000"},
              {"NumSegments", "1"}}},
        {"segturn", 17, nullptr,
             {{"CurveRadius", "3"}, {"CurveRadius", "2.999"}, {"CurveAngle", "360"}, {"CurveAngle", "360.001"},
              {"NumSegments", "1000"}, {"NumSegments", "1001"}}},
        {"union", 18, nullptr, {{"Rotation_1", "4e9"}, {"Rotation_1", "-1e30"}, {"Displacement_1", "999999"}}},
        {"wye", 19, nullptr, {{"Theta", "0.001"}, {"Theta", "179.999"}}},
        {"coneinterference", -1, coneinterference_test_row, {{"Theta", "179.999"}, {"Theta", "0"}}},
        {"conereducer", -1, conereducer_test_row,
             {{"Run", "0.001"}, {"Run", "0.0009"}, {"Run", "0.1"}, {"Pipe1OD", "0.001"}, {"ConeThick", "0.85"},
              {"ConeThick", "0.9"}, {"ConeThick", "1"}, {"Set", "1"}}},
        {"eccrdcr", -1, eccrdcr_test_row, {{"MainThick", "1.499"}, {"MainThick", "1.5"}}},
        {"branchplate", -1, branchplate_test_row, {{"Theta", "179.999"}, {"PlateThick", "0"}}},
        {"wyeplate", -1, wyeplate_test_row, {{"PostDiam", "4.999"}, {"PlateThick", "1"}, {"PlateThick", "1.001"}}},
    };
    return classes;
}

namespace {

// Refuses NaN and both infinities, but looks at the three coordinates only. A point's angle is not
// covered here.
bool finite(const CutPoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

std::string where(const char* what, size_t component, size_t end, size_t kind)
{
    std::ostringstream out;
    out << what << " " << component << "/" << end << "/" << kind;
    return out.str();
}

void linesFinite(const PathSet::LineGrid& grid, const char* what, std::vector<std::string>& faults)
{
    // Each level is walked to its own size, because components may hold different numbers of ends
    // and ends different numbers of lines.
    for (size_t c = 0; c < grid.size(); ++c)
        for (size_t e = 0; e < grid[c].size(); ++e)
            for (size_t k = 0; k < grid[c][e].size(); ++k) {
                const CutPath* line = grid[c][e][k];
                // A slot can be empty, which is not a fault.
                if (!line)
                    continue;
                for (const CutPoint* p : line->points)
                    if (!finite(*p)) {
                        faults.push_back(where(what, c, e, k) + " has a point that is not finite");
                        // Leaves the loop over the points only: a line is reported once however
                        // many bad points it has, and the next line is still examined.
                        break;
                    }
            }
}

}  // namespace

// An empty result means that no check failed. Nothing is generated here, so the caller must have
// made the display lines and the 3D model first; a joint without them passes with nothing
// examined.
std::vector<std::string> sweep_faults(JointWindow* joint)
{
    std::vector<std::string> faults;
    PathSet& paths = joint->paths;
    linesFinite(paths.cutLines[PS_DISP], "cut line", faults);
    linesFinite(paths.templatePaths[PS_DISP], "template", faults);
    // A wrap-around end cut goes once round its part: its points' angles
    // around the axis cover a whole turn, and on a pipe its arc is the
    // pipe's circumference, both short by at most a sample step and a half.
    const PathSet::LineGrid& grid = paths.templatePaths[PS_DISP];
    // The smallest share of a turn that is accepted. A line whose last sample does not repeat the
    // first falls one step short of the full turn, and half a step more is allowed. A resolution
    // of 60 gives 1 - 1.5 / 60 = 0.975.
    const float least = 1.0f - 1.5f / static_cast<float>(settings_resolution());
    for (size_t c = 0; c < grid.size(); ++c)
        for (size_t e = 0; e < grid[c].size(); ++e)
            for (size_t k = 0; k < grid[c][e].size(); ++k) {
                const CutPath* line = grid[c][e][k];
                // Skips lines to which the rule does not apply: missing ones, those with fewer
                // than two points, other kinds, and those without a positive circumference.
                // Written with the negation, the last test also skips a circumference that is NaN.
                if (!line || line->count() < 2 || line->kind != PM_ENDCUT || !(line->circumference > 0.0f))
                    continue;
                // The limits start far outside real values, so the first point replaces them. A
                // NaN passed as the second argument of std::min or std::max is ignored, so it
                // cannot spread into the limits.
                float lo = 1e30f, hi = -1e30f, aLo = 1e30f, aHi = -1e30f;
                for (const CutPoint* p : line->points) {
                    lo = std::min(lo, p->y);
                    hi = std::max(hi, p->y);
                    aLo = std::min(aLo, p->angle);
                    aHi = std::max(aHi, p->angle);
                }
                const float turn = aHi - aLo;
                // The range is tested first and then negated so that a NaN counts as a fault. At a
                // resolution of 60 the turn must lie between about 6.126 and 6.289 radians.
                if (!(turn > least * GEOM_TWO_PI && turn < 1.001f * GEOM_TWO_PI))
                    faults.push_back(where("template", c, e, k) + " goes " + std::to_string(turn) +
                                     " radians round, not one turn");
                const int component = static_cast<int>(c);
                const ShapeParams* part = joint->shape(component);
                // The arc check needs a round part with one radius, so anything but a pipe stops
                // after the angle check. The missing shape is caught here, before radius1 is read.
                if (!part || joint->componentType(component) != COMPONENT_PIPE)
                    continue;
                // The unrolled y runs along the circumference, so its spread is the arc covered.
                // For a radius of 3 the full round is 18.85, and at a resolution of 60 an arc from
                // about 18.38 to 18.87 passes. This catches a line with correct angles that was
                // unrolled on the wrong radius.
                const float arc = hi - lo, round = GEOM_TWO_PI * part->radius1;
                if (!(arc > least * round && arc < 1.001f * round))
                    faults.push_back(where("template", c, e, k) + " spans " + std::to_string(arc) + " of " +
                                     std::to_string(round));
            }
    // Every mesh of the scene is examined, and the break below limits each one to a single
    // message.
    for (size_t m = 0; m < joint->scene.meshes.size(); ++m)
        for (const CutPoint& v : joint->scene.meshes[m])
            if (!finite(v)) {
                faults.push_back("3D mesh " + std::to_string(m) + " has a vertex that is not finite");
                break;
            }
    return faults;
}

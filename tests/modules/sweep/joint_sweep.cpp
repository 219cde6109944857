/*
 * Lists the joint classes a sweep goes through and checks the display geometry of one joint,
 * returning each fault as a line of text. The check first looks for coordinates that are not
 * finite in the cut lines and templates, then measures how far each end cut's template reaches
 * round its part, and last looks through the 3D meshes. It reads what the joint already holds and
 * computes no paths itself, so the display paths and the scene must be built beforehand; with
 * nothing built, nothing is faulted.
 */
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
#include "support/unregistered_modules.h"

// Built on the first call and shared by reference afterwards. An entry has either a module index
// from 0 to 19 and no row function, or the index -1 and a function that supplies its row.
const std::vector<SweepClass>& sweep_classes()
{
    static const std::vector<SweepClass> classes = {
        {"bevel", 0, nullptr, {}},
        {"branch", 1, nullptr, {}},
        {"conebevel", 2, nullptr, {}},
        {"conebranch", 3, nullptr, {}},
        {"conemiter", 4, nullptr, {}},
        {"cross", 5, nullptr, {}},
        {"endcap", 6, nullptr, {}},
        {"elbowbranch", 7, nullptr, {}},
        {"elbowsidebranch", 8, nullptr, {}},
        {"elbowinsidebranch", 9, nullptr, {}},
        {"interference", 10, nullptr, {}},
        {"miter", 11, nullptr, {}},
        {"miterednode", 12, nullptr, {}},
        {"node", 13, nullptr, {}},
        {"repad", 14, nullptr, {}},
        {"offset", 15, nullptr, {}},
        {"helix", 16, nullptr, {}},
        {"segturn", 17, nullptr, {}},
        {"union", 18, nullptr, {}},
        {"wye", 19, nullptr, {}},
        {"coneinterference", -1, coneinterference_test_row, {}},
        {"conereducer", -1, conereducer_test_row, {}},
        {"eccrdcr", -1, eccrdcr_test_row, {}},
        {"branchplate", -1, branchplate_test_row, {}},
        {"wyeplate", -1, wyeplate_test_row, {}},
    };
    return classes;
}

namespace {

// False for NaN as well as for either infinity. The point's angle is not looked at.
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

// Empty slots in the grid are passed over, and the break keeps it to one fault per line, however
// many of its points are bad.
void linesFinite(const PathSet::LineGrid& grid, const char* what, std::vector<std::string>& faults)
{
    for (size_t c = 0; c < grid.size(); ++c)
        for (size_t e = 0; e < grid[c].size(); ++e)
            for (size_t k = 0; k < grid[c][e].size(); ++k) {
                const CutPath* line = grid[c][e][k];
                if (!line)
                    continue;
                for (const CutPoint* p : line->points)
                    if (!finite(*p)) {
                        faults.push_back(where(what, c, e, k) + " has a point that is not finite");
                        break;
                    }
            }
}

}  // namespace

// Faults are gathered rather than stopping at the first, so one call reports them all; an empty
// list means none was found.
std::vector<std::string> sweep_faults(JointWindow* joint)
{
    std::vector<std::string> faults;
    PathSet& paths = joint->paths;
    linesFinite(paths.cutLines[PS_DISP], "cut line", faults);
    linesFinite(paths.templatePaths[PS_DISP], "template", faults);
    // A wrap-around end cut goes once round its part: its points' angles
    // around the axis cover a whole turn, and on a pipe its arc is the
    // pipe's circumference, both short by at most a few sample steps.
    const PathSet::LineGrid& grid = paths.templatePaths[PS_DISP];
    for (size_t c = 0; c < grid.size(); ++c)
        for (size_t e = 0; e < grid[c].size(); ++e)
            for (size_t k = 0; k < grid[c][e].size(); ++k) {
                const CutPath* line = grid[c][e][k];
                // A range needs two points, and only end cuts with a positive circumference wrap
                // round. Written as a negated test, the last condition also skips a NaN
                // circumference.
                if (!line || line->count() < 2 || line->kind != PM_ENDCUT || !(line->circumference > 0.0f))
                    continue;
                // The limits start inverted so that the first point sets both. A NaN never
                // replaces a limit, because std::min and std::max keep their first argument when
                // the comparison fails.
                float lo = 1e30f, hi = -1e30f, aLo = 1e30f, aHi = -1e30f;
                for (const CutPoint* p : line->points) {
                    lo = std::min(lo, p->y);
                    hi = std::max(hi, p->y);
                    aLo = std::min(aLo, p->angle);
                    aHi = std::max(aHi, p->angle);
                }
                const float turn = aHi - aLo;
                // About 6.158 to 6.290 radians passes. A line of 100 even steps that lacks its
                // last covers 0.99 of a turn and passes; one of 40 covers 0.975 and is reported.
                // Negating the whole range makes a NaN a fault too.
                if (!(turn > 0.98f * GEOM_TWO_PI && turn < 1.001f * GEOM_TWO_PI))
                    faults.push_back(where("template", c, e, k) + " goes " + std::to_string(turn) +
                                     " radians round, not one turn");
                const int component = static_cast<int>(c);
                const ShapeParams* part = joint->shape(component);
                // Only the arc length check is limited to pipes; the angle check above has already
                // run for other components.
                if (!part || joint->componentType(component) != COMPONENT_PIPE)
                    continue;
                // With radius1 = 3 the circumference is about 18.85, so an arc between about 18.47
                // and 18.87 passes.
                const float arc = hi - lo, round = GEOM_TWO_PI * part->radius1;
                if (!(arc > 0.98f * round && arc < 1.001f * round))
                    faults.push_back(where("template", c, e, k) + " spans " + std::to_string(arc) + " of " +
                                     std::to_string(round));
            }
    // The break leaves only the inner loop, so each bad mesh gives one fault and the later meshes
    // are still checked.
    for (size_t m = 0; m < joint->scene.meshes.size(); ++m)
        for (const CutPoint& v : joint->scene.meshes[m])
            if (!finite(v)) {
                faults.push_back("3D mesh " + std::to_string(m) + " has a vertex that is not finite");
                break;
            }
    return faults;
}

// The bevel's and the cone bevel's checks, in the order they are listed;
// each failing check adds its own code to the answer: errors for every
// component, warnings that say why a template is left out, and the errors
// of one component alone (1 the pipe, 2 the plate) that keep it from being
// drawn.
#include "modules/pipe/bevel.h"

#include <algorithm>
#include <string>

#include "app/host/module_messages.h"
#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "modules/kit/module_kit.h"

namespace {

constexpr int WARN_ALL = static_cast<int>(ML_WARNING_ALL);
constexpr int PIPE_ONLY = 1;
constexpr int PLATE_ONLY = 2;

}  // namespace

int bevel_validate(JointWindow* joint, int request)
{
    KitValidation v(joint, static_cast<WPARAM>(request));
    const int c = request & 0xFFF;
    ConstructionEntry entry;
    kit_check_construction(v, bevel_construction(joint, &entry, 0, 0));
    const BevelParams p = bevel_params(joint);  // a copy: it outlives a re-read while messages are posted
    const std::string N = p.word;
    // The cone's smaller end bounds the template thickness.
    const float templateDiameter = p.cone ? std::min(p.od, p.od2) : p.od;
    kit_check_template_thickness(v, joint, templateDiameter, p.word);
    if (v.rule(p.secondaryNone, WARN_ALL,
               "Plate joint construction is specified as 'No Cut' so no template is generated.") &&
        c == BEVEL_PLATE) {
        v.add(PLATE_ONLY);
        v.post(PLATE_ONLY, "");
    }
    const bool uncut = p.surfaceKeyword == "insidepipe" || p.surfaceKeyword == "through";
    if (uncut && c == BEVEL_PIPE) {
        v.add(PIPE_ONLY);
        v.post(PIPE_ONLY, "");
    }
    v.rule(uncut, WARN_ALL, (N + " is not cut in this configuration, so no template is generated.").c_str());
    kit_check_wall_against_diameter_text(v, p.od, p.wall, (N + " Wall must be less than half the " + N + " Diameter").c_str());
    kit_check_diameter_bound(v, joint, p.od, p.word);
    kit_check_wall_bound_text(v, joint, p.plate, "Plate Thickness must be a positive number of reasonable size.");
    kit_check_wall_bound_text(v, joint, p.wall,
                              (N + " Wall thickness must be a positive number of reasonable size.").c_str());
    v.check(p.thetaDegrees <= 0.0f || p.thetaDegrees >= 180.0f,
            "Bevel Angle must be greater than 0 and less than 180 deg.");
    if (p.cone) {
        kit_check_wall_against_diameter_text(v, p.od2, p.wall,
                                             (N + " Wall thickness must be less than half the " + N + " Diameter").c_str());
        v.check(p.length <= 0.0f, "Cone Length must be a positive number.");
    }
    return v.result();
}

int bevel_hastemplate(JointWindow* joint, int component)
{
    if (component != BEVEL_PIPE && component != BEVEL_PLATE)
        return 0;
    const int code = bevel_validate(joint, component | static_cast<int>(VALIDATE_QUIET));
    if (component == BEVEL_PLATE)
        return bevel_params(joint).secondaryNone || (code & PLATE_ONLY) ? 0 : 1;
    return code & PIPE_ONLY ? 0 : 1;
}

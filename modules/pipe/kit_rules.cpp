// Validation by rules with their own codes, and the standard pipe checks.
#include "modules/pipe/kit_rules.h"

#include <string>

#include "app/common/text_utils.h"
#include "app/host/module_messages.h"
#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "app/settings/settings.h"
#include "geometry/units.h"

// Collects the outcome of validation rules for one joint. A failing rule ORs its code into an
// answer that starts at 0, then passes its text to post, which drops it when the request is quiet.
// The pipe checks below feed their conditions into that path, with their limits first converted to
// the joint's units. Codes are not removed once joined, so the order of rules changes only the
// order of messages.
KitRules::KitRules(JointWindow* joint, WPARAM request)
    : joint_(joint), quiet_((request & VALIDATE_QUIET) != 0)
{
}

bool KitRules::rule(bool failed, int code, const char* text)
{
    if (!failed)
        return false;
    // Joined before posting and regardless of quiet, so a silent request gets the same answer; OR
    // keeps the codes of earlier failures.
    result_ |= code;
    post(code, text);
    return true;
}

void KitRules::post(int code, const char* text)
{
    if (!quiet_)
        joint_->addMessage(code, text);
}

float kit_template_thickness(JointWindow* joint)
{
    return parse_float(settings_text("TemplateThickness")) *
           units_factor(settings_text("TemplateThicknessUnits"), joint->getS("Units"));
}

float kit_length_limit(JointWindow* joint)
{
    return units_factor("in", joint->getS("Units")) * 999999.0f;
}

void kit_rule_template_thickness(KitRules& rules, float od, const char* word)
{
    const float t = kit_template_thickness(rules.joint());
    // Equality fails too: with od 6, a thickness of -3 reaches the axis, while -2.9 passes.
    rules.rule(t <= -(od * 0.5f), ML_ERROR_ALL,
               (std::string("Template Thickness is negative and more than the radius of the ") + word + ".").c_str());
}

void kit_rule_wall_half(KitRules& rules, float od, float wall, const char* word)
{
    const std::string w = word;
    // With od 6, a wall of 3 fails because no bore is left.
    rules.rule(2.0f * wall >= od, ML_ERROR_ALL, (w + " Thickness must be less than half the " + w + " Diameter").c_str());
}

void kit_rule_diameter(KitRules& rules, float od, const char* word)
{
    const float limit = kit_length_limit(rules.joint());
    rules.rule(od <= 0.0f || od > limit, ML_ERROR_ALL,
               (std::string(word) + " Diameter must be a positive number of reasonable size.").c_str());
}

void kit_rule_wall(KitRules& rules, float wall, const char* word)
{
    const float limit = kit_length_limit(rules.joint());
    rules.rule(wall < 0.0f || wall > limit, ML_ERROR_ALL,
               (std::string(word) + " wall thickness must be a positive number of reasonable size.").c_str());
}

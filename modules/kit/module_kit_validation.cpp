// The validation frame and the checks every pipe module makes.
#include "modules/kit/module_kit.h"

#include <cmath>
#include <string>

#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "app/host/module_messages.h"
#include "app/settings/settings.h"
#include "app/common/text_utils.h"
#include "geometry/units.h"

// Collects the outcome of a module's checks into one result and posts a message for each failure.
// The kit_check functions each reduce a rule to a failed flag and pass it through check, which
// uses ML_ERROR_ALL, while rule lets a module give its own code. A quiet request suppresses the
// messages but still records the codes. Most range tests are written as the negation of the
// accepted range, so that a NaN, for which every ordered comparison is false, counts as a failure.
KitValidation::KitValidation(JointWindow* joint, WPARAM wParam)
    : joint_(joint), quiet_((wParam & VALIDATE_QUIET) != 0)
{
}

void KitValidation::check(bool failed, const char* text)
{
    rule(failed, ML_ERROR_ALL, text);
}

bool KitValidation::rule(bool failed, int code, const char* text)
{
    if (!failed)
        return false;
    // Codes are ORed in before posting, so a later failure adds to the result instead of replacing
    // it, quiet or not.
    result_ |= code;
    post(code, text);
    return true;
}

void KitValidation::post(int code, const char* text)
{
    if (!quiet_)
        joint_->addMessage(code, text);
}

void kit_check_construction(KitValidation& v, int lookupResult)
{
    // Zero is the only lookup result that passes.
    v.check(lookupResult != 0, "Joint Construction parameters not valid");
}

namespace {

// 999999 inches in the joint's units.
float reasonableBound(JointWindow* joint)
{
    // The factor turns inches into the joint's units, so the limit is the same physical length in
    // each: for millimetres it is about 25.4 million.
    return units_factor("in", joint->getS("Units")) * 999999.0f;
}

// A thousandth of an inch in the joint's units: a smaller pipe's template
// is too small to draw.
float leastLength(JointWindow* joint)
{
    return units_factor("in", joint->getS("Units")) * 0.001f;
}

}  // namespace

float kit_length_bound(JointWindow* joint)
{
    return reasonableBound(joint);
}

void kit_check_reasonable_length(KitValidation& v, JointWindow* joint, float value, const char* text)
{
    // Only the magnitude is limited, so zero and negative values pass.
    v.check(!(std::fabs(value) <= reasonableBound(joint)), text);
}

void kit_check_positive_length(KitValidation& v, JointWindow* joint, float value, const char* text)
{
    // Zero fails here, as does anything under a thousandth of an inch: in millimetres the least
    // accepted value is about 0.0254.
    v.check(!(value >= leastLength(joint) && value <= reasonableBound(joint)), text);
}

void kit_check_finite(KitValidation& v, float value, const char* text)
{
    v.check(!std::isfinite(value), text);
}

void kit_check_template_thickness(KitValidation& v, JointWindow* joint, float od, const char* word)
{
    kit_check_template_thickness_text(
        v, joint, od, ("Template Thickness is negative and more than the radius of the " + std::string(word) + ".").c_str());
}

void kit_check_template_thickness_text(KitValidation& v, JointWindow* joint, float od, const char* text)
{
    // The thickness has a units setting of its own and must be brought to the joint's units before
    // it is compared with od.
    const float t = parse_float(settings_text("TemplateThickness")) *
                    units_factor(settings_text("TemplateThicknessUnits"), joint->getS("Units"));
    // A negative thickness is allowed as long as it stays short of the radius: with od 4, -1.5
    // passes and -2 fails.
    v.check(!(t > -(od * 0.5f)), text);
}

void kit_check_wall_against_diameter(KitValidation& v, float od, float wall, const char* word)
{
    const std::string w = word;
    kit_check_wall_against_diameter_text(v, od, wall, (w + " Thickness must be less than half the " + w + " Diameter").c_str());
}

void kit_check_wall_against_diameter_text(KitValidation& v, float od, float wall, const char* text)
{
    // The wall must stay strictly under the radius: with od 4, a wall of 1.9 passes and 2 fails.
    v.check(!(2.0f * wall < od), text);
}

void kit_check_diameter_bound(KitValidation& v, JointWindow* joint, float od, const char* word)
{
    kit_check_positive_length(v, joint, od,
                              (std::string(word) + " Diameter must be a positive number of reasonable size.").c_str());
}

void kit_check_wall_bound(KitValidation& v, JointWindow* joint, float wall, const char* word)
{
    kit_check_wall_bound_text(
        v, joint, wall, (std::string(word) + " wall thickness must be a positive number of reasonable size.").c_str());
}

void kit_check_wall_bound_text(KitValidation& v, JointWindow* joint, float wall, const char* text)
{
    // Unlike the diameter, a wall of exactly zero is accepted.
    v.check(!(wall >= 0.0f && wall <= reasonableBound(joint)), text);
}

void kit_check_pipe(KitValidation& v, JointWindow* joint, float od, float wall, const char* word,
                    const char* templateWord)
{
    // No check stops the next, so one bad value can bring several messages, in this order. With
    // od, wall and template thickness all 0, the first three fail and the wall bound passes. A
    // templateWord replaces word in the template message only.
    kit_check_template_thickness(v, joint, od, templateWord ? templateWord : word);
    kit_check_wall_against_diameter(v, od, wall, word);
    kit_check_diameter_bound(v, joint, od, word);
    kit_check_wall_bound(v, joint, wall, word);
}

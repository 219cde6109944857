// The validation frame and the checks every pipe module makes.
#include "modules/pipe/module_kit.h"

#include <string>

#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "app/host/module_messages.h"
#include "app/settings/settings.h"
#include "app/common/text_utils.h"

// Turns failed checks into a single validation answer and, unless the request is quiet, into
// messages on the joint. The kit functions below supply the conditions and texts, and each passes
// through check, so a failure does not stop the later ones.
KitValidation::KitValidation(JointWindow* joint, WPARAM wParam)
    : joint_(joint), quiet_((wParam & VALIDATE_QUIET) != 0)
{
}

void KitValidation::check(bool failed, const char* text)
{
    if (!failed)
        return;
    // Set before the quiet test, so a silent request still learns of the failure.
    result_ = ML_ERROR_ALL;
    if (!quiet_)
        joint_->addMessage(ML_ERROR_ALL, text);
}

void kit_check_construction(KitValidation& v, int lookupResult)
{
    v.check(lookupResult != 0, "Joint Construction parameters not valid");
}

void kit_check_pipe(KitValidation& v, JointWindow* joint, float od, float wall, const char* word,
                    const char* templateWord)
{
    const std::string w = word;
    // Lets the template message name the pipe differently; null falls back to word.
    const std::string tw = templateWord ? templateWord : word;
    const char* units = joint->getS("Units");
    // The setting carries its own unit, so it is converted before being compared with od.
    const float t = parse_float(settings_text("TemplateThickness")) *
                    units_factor(settings_text("TemplateThicknessUnits"), units);
    // 999999 inches in the joint's units.
    const float h = units_factor("in", units) * 999999.0f;
    // A thousandth of an inch: a smaller pipe's template is too small to draw.
    const float least = units_factor("in", units) * 0.001f;
    v.check(t <= -(od * 0.5f), ("Template Thickness is negative and more than the radius of the " + tw + ".").c_str());
    v.check(2.0f * wall >= od, (w + " Thickness must be less than half the " + w + " Diameter").c_str());
    // The lower bound rejects 0 and negatives too; in inches 0.0005 fails, whereas a wall of 0
    // passes the next check.
    v.check(od < least || od > h, (w + " Diameter must be a positive number of reasonable size.").c_str());
    v.check(wall < 0.0f || wall > h, (w + " wall thickness must be a positive number of reasonable size.").c_str());
}

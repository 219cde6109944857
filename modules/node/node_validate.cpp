// The node's checks: the number of pipes, the header construction, the
// miter angle, the header, then each further pipe's size, template
// thickness and angle. Every check runs; each finding is one message.
#include "modules/node/node.h"

#include <cmath>
#include <string>

#include "app/host/module_messages.h"
#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "app/settings/settings.h"
#include "app/common/text_utils.h"
#include "geometry/units.h"

namespace {

constexpr int ERROR_HALF = ML_ERROR_ALL;
constexpr int WARNING_HALF = static_cast<int>(ML_WARNING_ALL);
constexpr int HEADER_WARNING = static_cast<int>(0x80010000u);

class Findings {
public:
    Findings(JointWindow* joint, int request) : joint_(joint), quiet_((request & VALIDATE_QUIET) != 0) {}
    void post(int code, const std::string& text) const
    {
        if (!quiet_)
            joint_->addMessage(code, text.c_str());
    }
    // Posted in the quiet form too.
    void postAlways(int code, const std::string& text) const { joint_->addMessage(code, text.c_str()); }

private:
    JointWindow* joint_;
    bool quiet_;
};

}  // namespace

int node_validate(JointWindow* joint, int request)
{
    const NodeParams p = node_params(joint);  // a copy: it outlives a re-read while messages are posted
    const Findings f(joint, request);

    if (p.jointCount <= 1) {
        f.post(ML_ERROR_ALL, "No branches specified, so nothing to show. ");
        return ML_ERROR_ALL;
    }
    // More pipes than a dialog can hold blocks for: refused before any pipe
    // is looked at, as the dialog's coordinates would no longer fit.
    if (p.jointCount - 1 > NODE_MAX_BLOCKS) {
        f.post(ML_ERROR_ALL, "Too many branches: a node joint holds at most " + std::to_string(NODE_MAX_BLOCKS) +
                                 " branches.");
        return ML_ERROR_ALL;
    }

    int answer = 0;
    if (!p.mitered && p.primaryBevel == "none") {
        f.post(HEADER_WARNING,
               "Header joint construction is specified as 'No Cut' so no header template is generated.");
        const int component = request & 0xFFF;
        if (component == 0)
            f.post(1, "");
        answer = component == 0 ? HEADER_WARNING | 1 : HEADER_WARNING;
    }

    if (p.mitered && !(p.miterAngle > 0.0f && p.miterAngle < 360.0f)) {
        f.post(ML_ERROR_ALL, "Miter Angle must be greater than 0deg. and less than 360deg.");
        answer |= ERROR_HALF;
    }

    const float limit = 999999.0f * units_factor("in", p.units.c_str());
    const NodePipe& header = p.pipes[0];
    if (!(header.od > 0.0f && header.od <= limit)) {
        f.post(ML_ERROR_ALL, "Header OD or Thickness is not valid.");
        answer |= ERROR_HALF;
    }
    if (!(header.wall >= 0.0f && header.wall < 0.5f * header.od) || header.od > limit) {
        f.post(ML_ERROR_ALL, "Header OD or Thickness is not valid.");
        answer |= ERROR_HALF;
    }

    const float thickness = parse_float(settings_text("TemplateThickness")) *
                            units_factor(settings_text("TemplateThicknessUnits"), p.units.c_str());
    for (int i = p.mitered ? 0 : 1; i < p.jointCount; ++i) {
        const NodePipe& pipe = p.pipes[static_cast<size_t>(i)];
        const int k = p.mitered ? i + 2 : i + 1;
        const std::string name = i == 0 ? "Header" : "Branch" + std::to_string(i);
        const auto notDrawn = [&](const std::string& text) {
            f.post(k, text);
            f.post(static_cast<int>(ML_WARNING_ALL), name + " not drawn.");
            answer |= WARNING_HALF;
        };
        if (pipe.od <= 0.0f)
            notDrawn(name + " pipe OD or wall thickness is not valid.");
        if (pipe.wall < 0.0f || pipe.wall >= 0.5f * pipe.od)
            notDrawn(name + " pipe OD or wall thickness is not valid.");
        if (pipe.od > 0.0f && thickness <= -0.5f * pipe.od) {
            answer |= ERROR_HALF;
            f.post(ML_ERROR_ALL, "Template Thickness is negative and more than the radius of " + name + ".");
        }
        if (!(pipe.od > 0.0f && pipe.od <= limit)) {
            f.post(ML_ERROR_ALL, name + " Diameter must be a positive number of reasonable size.");
            answer |= ERROR_HALF;
        }
        if (!(pipe.wall > 0.0f && pipe.wall <= limit)) {
            f.post(ML_ERROR_ALL, name + " Thickness must be a positive number of reasonable size.");
            answer |= ERROR_HALF;
        }
        // A branch placed beyond a reasonable size, or turned by no number,
        // leaves nothing to draw with.
        if (i >= 1) {
            const struct {
                bool failed;
                const char* what;
            } placement[] = {
                {!(std::fabs(pipe.offset) <= limit), " Offset must be a number of reasonable size."},
                {!(std::fabs(pipe.displacement) <= limit), " Displacement must be a number of reasonable size."},
                {!std::isfinite(pipe.rotation), " Rotation must be a number of reasonable size."},
            };
            for (const auto& check : placement)
                if (check.failed) {
                    f.post(ML_ERROR_ALL, name + check.what);
                    answer |= ERROR_HALF;
                }
        }
        if (!(pipe.angle >= -360.0f && pipe.angle <= 360.0f)) {
            if (i >= 1) {
                notDrawn("Branch Angle must be between -360deg. and  360deg.");
            } else {
                // The header's angle blocks every component: the answer says
                // so as the message does, so that the first answer and those
                // read back from the message list agree.
                f.post(ML_ERROR_ALL, "Header Angle must be between -360deg. and  360deg.");
                answer |= WARNING_HALF | ERROR_HALF;
            }
        }
    }

    if (p.secondaryBevel == "handbevel" && p.primaryBevel == "perpcut")
        f.postAlways(static_cast<int>(ML_WARNING_ALL),
                     "This Joint Construction combination is often not useful, use with caution.");
    return answer;
}

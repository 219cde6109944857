// The cone branch module's own answers to the host: the cone shapes from
// their five parameters, whether a component has a template, the derived
// inside diameters.
#include "modules/cone/conebranch.h"

#include <algorithm>
#include <cstring>

#include "app/common/text_utils.h"
#include "app/host/module_messages.h"
#include "app/joint/joint_window.h"
#include "geometry/shape_params.h"
#include "modules/kit/module_kit.h"

// Each nonzero component takes the branch's values. End diameters 10 and 6 give radius1 5 and
// radius2 3: these two keep the end order, so a cone may narrow either way, while radiusMin and
// radiusMax are sorted.
void conebranch_shape(JointWindow* joint, int component, ShapeParams* shape)
{
    if (!shape)
        return;
    const ConeBranchParams& p = conebranch_params(joint);
    const bool header = component == 0;
    shape->radius1 = (header ? p.mainOD : p.branchOD) * 0.5f;
    shape->radius2 = (header ? p.mainOD2 : p.branchOD2) * 0.5f;
    shape->radiusMin = std::min(shape->radius1, shape->radius2);
    shape->radiusMax = std::max(shape->radius1, shape->radius2);
    shape->length = header ? p.mainLen : p.branchLen;
    shape->thickness = header ? p.mainThick : p.branchThick;
    shape->axialOffset = header ? p.mainOrg : p.branchOrg;
    shape->joint = joint;
    shape->component = component;
}

int conebranch_hastemplate(JointWindow* joint, WPARAM wParam)
{
    const int c = static_cast<int>(wParam & 0xF);
    // Quiet, because the host is only asking. Bit 0 of the code then refuses the header's template
    // and bit 1 the branch's.
    const int code = conebranch_validate(joint, c | static_cast<int>(VALIDATE_QUIET));
    if (c == 0)
        return conebranch_params(joint).primaryNone || (code & 1) ? 0 : 1;
    if (c == 1)
        return code & 2 ? 0 : 1;
    // The mask keeps c within 0 to 15, so only 2 and 3 are refused here.
    return c >= 4 && c <= 15 ? 1 : 0;
}

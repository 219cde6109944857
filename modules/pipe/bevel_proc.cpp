// The bevel module's dialog procedure and host message handler: the
// answers that differ from the shared module frame's are made here, the
// rest are the frame's.
#include "modules/pipe/bevel.h"

#include <algorithm>
#include <cstring>

#include "app/common/text_utils.h"
#include "app/host/module_messages.h"
#include "app/joint/joint_window.h"
#include "geometry/shape_params.h"
#include "modules/kit/kit_dialog_steps.h"
#include "modules/kit/kit_keyword_tables.h"
#include "modules/kit/module_kit.h"
#include "platform/win.h"

namespace {

// Answers the host's messages for both the pipe and the cone bevel. bevel_proc picks the frame by
// class on every message, handles those whose answer depends on the bevel's own parameters, and
// passes the rest to kit_proc with that frame. Answers to queries leave through lParam, not
// through the return value. bevel_initgui fills the dialog from the parameter record, and runs
// again whenever a change of surface or units makes the filled lists or labels stale.
inline constexpr int NAME_LIMIT = 60;

void show(JointWindow* joint, const char* name)
{
    // A name the joint has no parameter for is skipped.
    if (Param* p = joint->param(name))
        p->show();
}

// Clears the radius and thickness before filling them, so a component that is neither pipe nor
// plate still gets zeros there along with its joint and number. For a plain pipe the second
// radius, length, offset and radius bounds are left as the caller had them.
void fillShape(JointWindow* joint, ShapeParams* shape, int component)
{
    if (!shape)
        return;
    const BevelParams& p = bevel_params(joint);
    shape->radius1 = 0.0f;
    shape->thickness = 0.0f;
    if (p.cone) {
        shape->radius2 = shape->length = shape->axialOffset = 0.0f;
    }
    if (component == BEVEL_PIPE) {
        shape->radius1 = p.R;
        shape->thickness = p.wall;
        if (p.cone) {
            // od2 is a diameter, so it is halved: with od 6 and od2 4 the radii are 3 and 2.
            // Either end may be the larger, hence the separate minimum and maximum below.
            shape->radius2 = p.od2 / 2.0f;
            shape->length = p.length;
            shape->axialOffset = p.origin;
            shape->radiusMin = std::min(shape->radius1, shape->radius2);
            shape->radiusMax = std::max(shape->radius1, shape->radius2);
        }
    } else if (component == BEVEL_PLATE) {
        shape->thickness = p.plate;
    }
    shape->joint = joint;
    shape->component = component;
}

}  // namespace

void bevel_initgui(JointWindow* joint, HWND dialog)
{
    const BevelParams p = bevel_params(joint);  // a copy: the dialog's changes re-read the record
    const ModuleFrame& frame = bevel_frame(p.cone);
    EnableWindow(GetDlgItem(dialog, BEVEL_IDC_WALL), TRUE);
    kit_fill_size_lists(joint, dialog, frame);
    kit_fill_combo(dialog, BEVEL_IDC_PRIMARY_BEVEL, BEVEL_CHOICE_DISPLAYS, BEVEL_KIND_COUNT);
    // The plate may be left uncut only where the pipe stops on its surface.
    kit_fill_bevel_combo(joint, dialog, BEVEL_IDC_SECONDARY_BEVEL, "SecondaryBevel",
                         p.surfaceKeyword == "surface");
    // The surface table must stay first in the frame's keywords, since this combo is filled from
    // index 0.
    const KeywordTable& surfaces = frame.keywords[0];
    kit_fill_combo(dialog, BEVEL_IDC_SURFACE, surfaces.displays, surfaces.count);
    SendMessage(GetDlgItem(dialog, BEVEL_IDC_NAME), EM_LIMITTEXT, NAME_LIMIT, 0);
    show(joint, "JointName");
    show(joint, "MainOD");
    if (p.cone)
        for (const char* name : {"MainOD2", "MainOrg", "MainLen"})
            show(joint, name);
    for (const char* name : {"MainThick", "PlateThick", "Theta", "PrimaryBevel", "SecondaryBevel", "ThroughSurface"})
        show(joint, name);
    const char* units = joint->getS("Units");
    for (int i = 0; i < frame.unitLabelCount; ++i)
        SetDlgItemText(dialog, frame.unitLabels[i], units);
    kit_select_size(joint, dialog, frame.sizeCombos[0], units);
    // Runs after the size steps above, so that entries they put in the plate's list do not remain.
    if (Param* plate = joint->param("PlateThick"))
        plate->clearList();
}

INT_PTR bevel_proc(JointWindow* joint, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const ModuleFrame& frame = bevel_frame(bevel_params(joint).cone);
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == BEVEL_IDC_SURFACE) {
            // The parameter gets the notification before the dialog is refilled, because the
            // refill reads the surface keyword to decide whether the plate's list offers "No Cut".
            if (Param* p = joint->param("ThroughSurface"))
                p->onNotify(HIWORD(wParam));
            // The plate's bevel list offers "No Cut" only on the surface.
            if (HIWORD(wParam) == CBN_SELCHANGE)
                bevel_initgui(joint, dialog);
            return 1;
        }
        return kit_command(joint, dialog, frame, wParam);
    case WM_USER_REFRESHDLG:
        bevel_initgui(joint, dialog);
        return 0;
    case WM_USER_VALIDATE:
        // wParam carries the component in its low 12 bits and flags above them; bevel_validate
        // separates the two.
        kit_answer_int(lParam, bevel_validate(joint, static_cast<int>(wParam)));
        return 0;
    case WM_USER_HASTEMPLATE:
        // Runs the same checks as validation, but with the quiet flag added.
        kit_answer_int(lParam, bevel_hastemplate(joint, static_cast<int>(wParam)));
        return 0;
    case WM_USER_SETUNITS:
        if (kit_convert_units(joint, frame, wParam))
            bevel_initgui(joint, dialog);
        return 0;
    case WM_USER_GET_PRINTLABELS:
        if (lParam)
            bevel_report(joint, reinterpret_cast<PrintLayout*>(lParam), static_cast<int>(wParam & 0xFFFF));
        return 0;
    case WM_USER_BUILD3D:
        bevel_build3d(joint, wParam);
        return 0;
    case WM_USER_GET_PATHMODE:
        // The pipe's end is cut; every other number answers as the plate.
        kit_answer_int(lParam, (wParam & 0xFFFF) == BEVEL_PIPE ? PM_ENDCUT : PM_HOLECUT);
        return 0;
    case WM_USER_GET_WALLPARAM:
        // The answer is the name of a parameter, not its value.
        kit_answer_text(lParam, wParam == BEVEL_PIPE ? "MainID" : "PlateThick", PARAM_NAME_ANSWER_SIZE);
        return 0;
    case WM_USER_GET_SHAPEPARAMS:
        fillShape(joint, reinterpret_cast<ShapeParams*>(lParam), static_cast<int>(wParam));
        return 0;
    default:
        return kit_proc(joint, dialog, message, wParam, lParam, frame);
    }
}

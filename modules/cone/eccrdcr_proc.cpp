// The eccentric reducer's dialog procedure and host message handler: the
// dialog shows typed diameters (no size lists), the module answers for its
// one plate component, asks for print extras to draw its brake lines, and
// builds its own 3D model.
#include "modules/cone/eccrdcr.h"

#include <cstring>

#include "app/host/module_messages.h"
#include "app/joint/joint_window.h"
#include "geometry/shape_params.h"
#include "modules/kit/kit_dialog_steps.h"
#include "modules/kit/module_kit.h"
#include "platform/win.h"

namespace {

// EM_LIMITTEXT takes this as a count of characters and holds back only what the user types or
// pastes, not text the program sets.
inline constexpr int NAME_LIMIT = 60;
const char* const SHOWN[] = {"JointName", "MainOD", "MainOD2", "MainThick", "Run", "Set", "Roll", "NumberOfBreaks"};

// Keeps the low 16 bits, so the result is never negative: 0x10002 gives 2 and -1 gives 65535.
// Handlers that test wParam itself against 0 see the whole value instead.
int componentOf(WPARAM wParam)
{
    return static_cast<int>(wParam & 0xFFFF);
}

// A request outside the three cases gets 0, which the handler passes on as its answer like any
// other number.
int bitmapId(WPARAM request)
{
    switch (request) {
    case BITMAPID_ICON:
        return 441;
    case BITMAPID_THUMBNAIL:
        return 167;
    case BITMAPID_PROMPT:
        return 166;
    default:
        return 0;
    }
}

// Answers the two names that WM_USER_GET_ODPARAM and WM_USER_GET_WALLPARAM hand out, so these
// strings must match the ones there. MainID is minus twice the wall: a wall of 0.25 gives -0.5,
// and half of zero minus MainID is 0.25 again. Any other name leaves out untouched.
void computedParam(JointWindow* joint, const char* name, char* out)
{
    if (!name)
        return;
    if (std::strcmp(name, "MainID") == 0)
        kit_answer_text(reinterpret_cast<LPARAM>(out), kit_number6(-2.0f * eccrdcr_params(joint).wall).c_str(),
                        ANSWER_TEXT_SIZE);
    else if (std::strcmp(name, "zero") == 0)
        kit_answer_text(reinterpret_cast<LPARAM>(out), "0", ANSWER_TEXT_SIZE);
}

// The plate is described by its thickness alone: every radius and length is set to 0, so nothing
// left over in the caller's record survives in those fields.
void shapeParams(JointWindow* joint, WPARAM wParam, ShapeParams* shape)
{
    if (!shape)
        return;
    const int component = static_cast<int>(wParam);
    shape->radius1 = shape->radiusMin = shape->radius2 = shape->length = 0.0f;
    // Component 0 is the only plate; another number still gets a filled record, with thickness 0.
    shape->thickness = component == 0 ? eccrdcr_params(joint).wall : 0.0f;
    shape->axialOffset = 0.0f;
    shape->radiusMax = shape->radius1;
    shape->joint = joint;
    shape->component = component;
}

}  // namespace

void eccrdcr_initgui(JointWindow* joint, HWND dialog)
{
    SendMessage(GetDlgItem(dialog, ECCRDCR_IDC_NAME), EM_LIMITTEXT, NAME_LIMIT, 0);
    // A name the joint has no parameter for is skipped, so the rest of the dialog still fills.
    for (const char* name : SHOWN)
        if (Param* p = joint->param(name))
            p->show();
    // The labels repeat the current units, which is why the procedure runs this function again
    // after a conversion.
    const char* units = joint->getS("Units");
    for (int id : ECCRDCR_UNIT_LABELS)
        SetDlgItemText(dialog, id, units);
}

// Answers travel through the pointer in a message parameter, while the return value stays 0 except
// for WM_COMMAND, which returns what kit_command gives. What wParam and lParam hold changes with
// the message, so each case makes its own casts.
INT_PTR eccrdcr_proc(JointWindow* joint, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const int component = componentOf(wParam);
    switch (message) {
    case WM_COMMAND:
        return kit_command(joint, dialog, eccrdcr_frame(), wParam);
    case WM_USER_REFRESHDLG:
        eccrdcr_initgui(joint, dialog);
        break;
    case WM_USER_VALIDATE:
        kit_answer_int(lParam, eccrdcr_validate(joint, wParam));
        break;
    case WM_USER_HASTEMPLATE: {
        // Runs the same checks as WM_USER_VALIDATE, with VALIDATE_QUIET added to the component
        // number. The answer is 0 only when component 0 gets a code with its lowest bit set;
        // another component gets 1 whatever the code.
        const int code = eccrdcr_validate(joint, wParam + VALIDATE_QUIET);
        kit_answer_int(lParam, wParam == 0 && (code & 1) ? 0 : 1);
        break;
    }
    case WM_USER_SETUNITS:
        // The dialog is filled again only when kit_convert_units returns nonzero.
        if (kit_convert_units(joint, eccrdcr_frame(), wParam))
            eccrdcr_initgui(joint, dialog);
        break;
    case WM_USER_DECLAREPRINTPATHS:
        eccrdcr_declare_print(joint, static_cast<int>(lParam));
        break;
    case WM_USER_DECLARERENDERPATHS:
        eccrdcr_declare_render(joint);
        break;
    case WM_USER_GET_PRINTLABELS:
        if (lParam)
            eccrdcr_report(joint, reinterpret_cast<PrintLayout*>(lParam), component);
        break;
    case WM_USER_GET_COMPONENTNAME:
        // A negative component gets no answer at all, while a positive one gets an empty name.
        if (static_cast<int>(wParam) >= 0)
            kit_answer_text(lParam, wParam == 0 ? "reducer" : "", COMPONENT_NAME_SIZE);
        break;
    case WM_USER_GET_PATHMODE:
        kit_answer_int(lParam, component == 0 ? PM_PLUGCUT : PM_NONE);
        break;
    case WM_USER_GET_ODPARAM:
        kit_answer_text(lParam, wParam == 0 ? "zero" : "", PARAM_NAME_ANSWER_SIZE);
        break;
    case WM_USER_GET_WALLPARAM:
        kit_answer_text(lParam, wParam == 0 ? "MainID" : "", PARAM_NAME_ANSWER_SIZE);
        break;
    case WM_USER_GET_BITMAPID:
        kit_answer_int(lParam, bitmapId(wParam));
        break;
    case WM_USER_GET_SCROLLMODE:
        kit_answer_text(lParam, "n", ANSWER_TEXT_SIZE);
        break;
    case WM_USER_GET_VIEWTABS:
        kit_answer_int(lParam, VT_PROMPT + VT_TEMPLATES + VT_3D);
        break;
    case WM_USER_GET_PARAM:
        // Here wParam is the pointer to the name asked for and lParam the buffer for the text.
        if (lParam)
            computedParam(joint, reinterpret_cast<const char*>(wParam), reinterpret_cast<char*>(lParam));
        break;
    case WM_USER_BUILD3D:
        eccrdcr_build3d(joint);
        break;
    case WM_USER_USESJOINT:
        // The address for this answer comes in wParam, unlike the other integer answers, which go
        // through lParam.
        kit_answer_int(static_cast<LPARAM>(wParam), 0);
        break;
    case WM_USER_GET_KEYWORD:
    case WM_USER_GET_DISPLAYTEXT:
        kit_answer_text(lParam, "", ANSWER_TEXT_SIZE);
        break;
    case WM_USER_CANEXPLODE:
        kit_answer_int(lParam, 0);
        break;
    case WM_USER_GET_COMPONENTTYPE:
        kit_answer_int(lParam, wParam == 0 ? COMPONENT_PLATE : 0);
        break;
    case WM_USER_GET_SHAPEPARAMS:
        shapeParams(joint, wParam, reinterpret_cast<ShapeParams*>(lParam));
        break;
    case WM_USER_GET_PRINTFLAGS:
        // This flag goes with WM_USER_DRAWPRINTEXTRAS below, where the brake lines or rulings are
        // drawn.
        kit_answer_int(lParam, PL_MODULEEXTRAS);
        break;
    case WM_USER_DRAWPRINTEXTRAS:
        // Only the layout has to be present: a null HDC is passed on, and the drawing function
        // then sets the DXF layer instead of a pen.
        if (lParam)
            eccrdcr_draw_extras(reinterpret_cast<PrintLayout*>(lParam), reinterpret_cast<HDC>(wParam));
        break;
    default:
        break;
    }
    return 0;
}

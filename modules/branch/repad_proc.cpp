// The pad's dialog procedure and host message handler: the dialog filling,
// the rows by shape, and the answers that follow "Material"; the rest are
// the shared module frame's.
#include "modules/branch/repad.h"

#include <cstring>

#include "app/common/text_utils.h"
#include "app/host/module_messages.h"
#include "app/joint/joint_window.h"
#include "geometry/path_kinds.h"
#include "geometry/shape_params.h"
#include "modules/kit/kit_dialog_steps.h"
#include "modules/kit/kit_keyword_tables.h"
#include "modules/kit/module_kit.h"
#include "platform/win.h"

namespace {

// Answers the host's and the dialog's messages for the pad. repad_proc is the entry: it hands each
// message to a helper here, to another repad function or to the shared kit_proc, and answers
// mostly travel back through lParam. What the helpers report depends on the "Material" keyword,
// which materialOf turns into an enum, and on the component number. The helpers keep no state;
// they read the joint's record through repad_params at each call. Size questions are answered with
// a parameter name, and computedParam supplies the value behind the derived names.
inline constexpr int NAME_LIMIT = 60;

enum class Material { Flat, Header, Pad, Other };

// The match is exact, so an empty or differently cased keyword becomes Other, which callers treat
// as "leave the answer alone".
Material materialOf(const std::string& keyword)
{
    if (keyword == "flat")
        return Material::Flat;
    if (keyword == "header")
        return Material::Header;
    if (keyword == "pad")
        return Material::Pad;
    return Material::Other;
}

void showRow(HWND dialog, std::initializer_list<int> ids, bool shown)
{
    for (int id : ids)
        ShowWindow(GetDlgItem(dialog, id), shown ? SW_SHOW : SW_HIDE);
}

// WM_USER_GET_ODPARAM and WM_USER_GET_WALLPARAM; nothing for component 0
// of an unknown material.
void sizeParam(JointWindow* joint, WPARAM component, bool wall, LPARAM lParam)
{
    // Components above 1 match neither branch below and keep this name, which computedParam
    // answers with 0.
    const char* name = "zero";
    if (component == 0) {
        switch (materialOf(repad_params(joint).material)) {
        case Material::Flat:
            name = "zero";
            break;
        case Material::Header:
            // The template wraps round pipe of the header's own size, so its outside is the
            // header's diameter and its bore is that less two thicknesses.
            name = wall ? "HeaderID" : "HeaderOD";
            break;
        case Material::Pad:
            // Pre-bent material already sits on the header: its bore is the header's diameter, its
            // outside two thicknesses more.
            name = wall ? "MainID" : "MainOD";
            break;
        case Material::Other:
            // Returns before kit_answer_text, so the caller's buffer is not written at all.
            return;
        }
    } else if (component == 1) {
        name = wall ? "MainID" : "MainOD";
    }
    kit_answer_text(lParam, name, PARAM_NAME_ANSWER_SIZE);
}

int componentType(JointWindow* joint, WPARAM component)
{
    // Only the exact keyword "flat" gives a plate; an unknown material counts as pipe here,
    // although sizeParam gives no answer for it.
    if (component == 0)
        return repad_params(joint).material == "flat" ? COMPONENT_PLATE : COMPONENT_PIPE;
    return component == 1 ? COMPONENT_PIPE : 0;
}

int pathMode(WPARAM wParam)
{
    // The component is in the low 12 bits and the end in the 12 bits from bit 16: 0x10001 is
    // component 1, end 1, and gives PM_PLUGCUT.
    const WPARAM component = wParam & 0xFFF, end = (wParam >> 16) & 0xFFF;
    if (component > 1 || end > 1)
        return PM_NONE;
    return end == 0 ? PM_HOLECUT : PM_PLUGCUT;
}

// WM_USER_GET_SHAPEPARAMS: radius1 and thickness, then the joint and component.
void fillShape(JointWindow* joint, WPARAM component, ShapeParams* shape)
{
    if (!shape)
        return;
    const RepadParams& p = repad_params(joint);
    if (component == 0) {
        switch (materialOf(p.material)) {
        case Material::Flat:
            // Flat material has no curvature; radius 0 stands for that.
            shape->radius1 = 0.0f;
            shape->thickness = p.thick;
            break;
        case Material::Header:
            shape->radius1 = p.headerOD / 2.0f;
            shape->thickness = p.thick;
            break;
        case Material::Pad:
            shape->radius1 = p.ro;
            shape->thickness = p.thick;
            break;
        // Radius and thickness keep whatever the caller put there, but joint and component are
        // still filled in below.
        case Material::Other:
            break;
        }
    } else if (component == 1) {
        shape->radius1 = p.ro;
        shape->thickness = p.thick;
    } else {
        shape->radius1 = 0.0f;
        shape->thickness = 0.0f;
    }
    shape->joint = joint;
    shape->component = static_cast<int>(component);
}

void computedParam(JointWindow* joint, const char* name, char* out)
{
    // Cleared first, so a null or unknown name leaves an empty string rather than old text.
    out[0] = '\0';
    if (!name)
        return;
    const RepadParams& p = repad_params(joint);
    // "zero" passes the last comparison and keeps this value. With a header of 6 and a thickness
    // of 0.5, MainOD is 7, MainID 6 and HeaderID 5.
    float value = 0.0f;
    if (std::strcmp(name, "MainOD") == 0)
        value = p.headerOD + 2.0f * p.thick;
    else if (std::strcmp(name, "MainID") == 0)
        value = p.headerOD;
    else if (std::strcmp(name, "HeaderID") == 0)
        value = p.headerOD - 2.0f * p.thick;
    else if (std::strcmp(name, "zero") != 0)
        return;
    // The caller's buffer must hold ANSWER_TEXT_SIZE characters, as no size comes with the
    // message.
    copy_field(out, ANSWER_TEXT_SIZE, kit_number6(value).c_str());
}

}  // namespace

void repad_showshape(JointWindow* joint, HWND dialog)
{
    const RepadParams& p = repad_params(joint);
    const bool rectangle = p.shape == "rectangle", constant = p.shape == "constant", flow = p.shape == "flow";
    // A rectangle shows all three rows, flow the two lengths, constant none. An unknown shape
    // leaves the rows as they were.
    if (rectangle || constant || flow) {
        showRow(dialog, {REPAD_IDC_RADIUS, REPAD_IDC_RADIUS_UNITS, REPAD_IDC_RADIUS_LABEL}, rectangle);
        showRow(dialog, {REPAD_IDC_LENGTH_A, REPAD_IDC_LENGTH_A_UNITS, REPAD_IDC_LENGTH_A_LABEL}, !constant);
        showRow(dialog, {REPAD_IDC_LENGTH_B, REPAD_IDC_LENGTH_B_UNITS, REPAD_IDC_LENGTH_B_LABEL}, !constant);
    }
    const char* text = nullptr;
    switch (materialOf(p.material)) {
    case Material::Flat:
        text = "Template lays on flat material before it is bent to shape.";
        break;
    case Material::Header:
        text = "Template wraps around header sized pipe. The pad is later flattened to fit around the header.";
        break;
    case Material::Pad:
        text = "Template wraps around pre-bent material.";
        break;
    case Material::Other:
        break;
    }
    // For an unknown material the previous explanation stays on the dialog.
    if (text)
        SetDlgItemText(dialog, REPAD_IDC_MATERIAL_TEXT, text);
}

void repad_initgui(JointWindow* joint, HWND dialog)
{
    const ModuleFrame& frame = repad_frame();
    // Only the header diameter offers the size list; nothing is selected in it.
    ModuleFrame headerList = frame;
    // Lowered on a copy because the frame is shared and constant; its full count still serves the
    // other users of repad_frame.
    headerList.sizeComboCount = 1;
    kit_fill_size_lists(joint, dialog, headerList);
    for (int i = 0; i < frame.keywordCount; ++i)
        kit_fill_combo(dialog, frame.keywords[i].controlId, frame.keywords[i].displays, frame.keywords[i].count);
    // EM_LIMITTEXT limits what the user can type; text set by the program may still be longer.
    SendMessage(GetDlgItem(dialog, REPAD_IDC_NAME), EM_LIMITTEXT, NAME_LIMIT, 0);
    for (const char* name : {"JointName", "HeaderOD", "BranchOD", "MainThick", "Theta", "Offset", "PrimaryBevel",
                             "Width", "LengthA", "LengthB", "Shape", "Radius", "Material"})
        if (Param* p = joint->param(name))
            p->show();
    repad_showshape(joint, dialog);
    const char* units = joint->getS("Units");
    for (int i = 0; i < frame.unitLabelCount; ++i)
        SetDlgItemText(dialog, frame.unitLabels[i], units);
}

INT_PTR repad_proc(JointWindow* joint, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const ModuleFrame& frame = repad_frame();
    switch (message) {
    case WM_COMMAND: {
        const int handled = kit_command(joint, dialog, frame, wParam);
        const int id = LOWORD(wParam);
        // Done after kit_command, so the rows and the text follow the record as that call leaves
        // it. Any notification from these two controls triggers it, not just a changed selection.
        if (id == REPAD_IDC_SHAPE || id == REPAD_IDC_MATERIAL)
            repad_showshape(joint, dialog);
        return handled;
    }
    case WM_USER_REFRESHDLG:
        // The hidden joint is made before the dialog is filled.
        repad_make_hidden_joint(joint);
        repad_initgui(joint, dialog);
        return 0;
    case WM_USER_PARAMSCHANGED:
        repad_feed_hidden_joint(joint);
        return 0;
    case WM_USER_VALIDATE:
        kit_answer_int(lParam, repad_validate(joint, wParam));
        return 0;
    case WM_USER_SETUNITS:
        // The dialog is filled again only when the conversion reports success, which also renews
        // the unit labels.
        if (kit_convert_units(joint, frame, wParam))
            repad_initgui(joint, dialog);
        return 0;
    case WM_USER_DECLAREPRINTPATHS:
        repad_declare_print(joint, static_cast<int>(lParam));
        return 0;
    case WM_USER_DECLARERENDERPATHS:
        repad_declare_render(joint);
        return 0;
    case WM_USER_GET_PRINTLABELS:
        if (lParam)
            repad_report(joint, reinterpret_cast<PrintLayout*>(lParam), static_cast<int>(wParam & 0xFFFF));
        return 0;
    case WM_USER_BUILD3D:
        repad_build3d(joint, wParam);
        return 0;
    case WM_USER_GET_PATHMODE:
        kit_answer_int(lParam, pathMode(wParam));
        return 0;
    case WM_USER_GET_ODPARAM:
    case WM_USER_GET_WALLPARAM:
        sizeParam(joint, wParam, message == WM_USER_GET_WALLPARAM, lParam);
        return 0;
    case WM_USER_GET_COMPONENTTYPE:
        kit_answer_int(lParam, componentType(joint, wParam));
        return 0;
    case WM_USER_GET_SHAPEPARAMS:
        fillShape(joint, wParam, reinterpret_cast<ShapeParams*>(lParam));
        return 0;
    case WM_USER_GET_PARAM:
        // wParam carries a pointer to the name and lParam the output buffer. computedParam writes
        // to the buffer at once, so a null one is stopped here.
        if (lParam)
            computedParam(joint, reinterpret_cast<const char*>(wParam), reinterpret_cast<char*>(lParam));
        return 0;
    // Answered here with 0, so these four do not reach kit_proc.
    case WM_USER_INITDLL:
    case WM_USER_USESJOINT:
    case WM_USER_JOINTDESTROY:
    case WM_USER_JOINTCLOSING:
        return 0;
    default:
        return kit_proc(joint, dialog, message, wParam, lParam, frame);
    }
}

// The cone reducer's dialog procedure and host message handler: the kit's
// dialog (two size combos, the bevel combo, the unit labels), the answers
// for pipe 1, the cone and pipe 2, and the two hidden children, made the
// first time the dialog is filled and asked whether the pipes have templates.
#include "modules/cone/conereducer.h"

#include <cstring>
#include <iterator>

#include "app/host/module_messages.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "geometry/shape_params.h"
#include "modules/kit/module_kit.h"
#include "platform/win.h"

namespace {

// The bevel keywords the host may ask about; the dialog lists the first three.
const char* const BEVEL_KEYS[] = {"bevelcut", "perpcut", "handbevel", "none"};
// Matched to BEVEL_KEYS by index, and the table below takes its count from the keys alone, so a
// new keyword needs an entry in both arrays.
const char* const BEVEL_TEXTS[] = {"Bevel Cut", "Perpendicular Cut", "Hand Beveled", "No Cut"};
const KeywordTable bevelAnswers[] = {
    {CONEREDUCER_IDC_BEVEL, BEVEL_KEYS, BEVEL_TEXTS, static_cast<int>(std::size(BEVEL_KEYS))}};

const char* const NAMES[] = {"Pipe 1", "Cone", "Pipe 2"};
// These are names, not values: the host receives the name and can then ask for its value. "ConeOD"
// and the three bore names below are worked out by computedParam.
const char* const OD_PARAMS[] = {"Pipe1OD", "ConeOD", "Pipe2OD"};
const char* const BORE_PARAMS[] = {"Pipe1ID", "ConeID", "Pipe2ID"};
const int TYPES[] = {COMPONENT_PIPE, COMPONENT_CONE, COMPONENT_PIPE};

// Taking the table as a reference to an array of exactly three makes a table of another length
// fail to compile. An index outside 0 to 2 gives null, which the callers treat as no answer.
const char* byComponent(const char* const (&table)[3], WPARAM wParam)
{
    const int c = static_cast<int>(wParam);
    return c >= 0 && c < 3 ? table[c] : nullptr;
}

// The three ids repeat those in the module's frame and must be kept in step with it.
int bitmapId(WPARAM request)
{
    switch (request) {
    case BITMAPID_ICON:
        return 442;
    case BITMAPID_THUMBNAIL:
        return 169;
    case BITMAPID_PROMPT:
        return 168;
    default:
        return 0;
    }
}

// Answers the values that follow from declared parameters. With the default inputs "Pipe2ID" is 4
// - 2 * 0.1 = 3.8 and "ConeID" is 2 - 2 * 0.2 = 1.6. An unknown name returns before anything is
// written, so the caller's buffer keeps its content.
void computedParam(JointWindow* joint, const char* name, LPARAM out)
{
    if (!name)
        return;
    // The record is read from declared parameters only, so computing one of these names does not
    // ask for another.
    const ConereducerParams& p = conereducer_params(joint);
    float value = 0.0f;
    if (std::strcmp(name, "zero") == 0)
        value = 0.0f;
    else if (std::strcmp(name, "Pipe1ID") == 0)
        value = p.pipe1OD - 2.0f * p.pipe1Thick;
    else if (std::strcmp(name, "Pipe2ID") == 0)
        value = p.pipe2OD - 2.0f * p.pipe2Thick;
    else if (std::strcmp(name, "ConeOD") == 0)  // the cone at its first end
        value = p.pipe1OD;
    else if (std::strcmp(name, "ConeID") == 0)
        value = p.pipe1OD - 2.0f * p.coneThick;
    else
        return;
    kit_answer_text(out, kit_number6(value).c_str(), ANSWER_TEXT_SIZE);
}

// Fills the caller's shape in place. The cone's dimensions are written only once the first child
// exists; before that they keep what the shape already held, while the fields at the end are set
// regardless. The layout later replaces the cone's length, here just Run, with its slanted length.
void shapeParams(JointWindow* joint, int component, ShapeParams* shape)
{
    if (!shape)
        return;
    const ConereducerParams& p = conereducer_params(joint);
    JointWindow* first = nullptr;
    JointWindow* second = nullptr;
    conereducer_getchildren(joint, &first, &second);
    // An axial offset of zero makes DoPoint draw its generator line from axial position 0 to 1.
    const auto fill = [shape](float r1, float r2, float length, float thick) {
        shape->radius1 = r1;
        shape->radius2 = r2;
        shape->length = length;
        shape->axialOffset = 0.0f;
        shape->thickness = thick;
    };
    if (component == 0)
        fill(p.r1(), p.r1(), 0.0f, p.pipe1Thick);
    else if (component == 1 && first)
        fill(p.r1(), p.r2(), p.run, p.coneThick);
    else if (component == 2)
        fill(p.r2(), p.r2(), 0.0f, p.pipe2Thick);
    else if (component != 1)
        fill(0.0f, 0.0f, 0.0f, 0.0f);
    // Derived after the branches, so the two limits match the radii whichever branch ran,
    // including a cone that was left as it came.
    shape->radiusMin = shape->radius1 <= shape->radius2 ? shape->radius1 : shape->radius2;
    shape->radiusMax = shape->radius1 >= shape->radius2 ? shape->radius1 : shape->radius2;
    shape->joint = joint;
    shape->component = component;
}

// Pipe 1's template is its first child's to answer, pipe 2's its second
// child's, asked for the component that plays pipe 2's part there.
void hasTemplate(JointWindow* joint, WPARAM wParam, LPARAM lParam)
{
    // The answer starts as 0, so a failed validation, a missing child or an unknown component all
    // read as no template.
    kit_answer_int(lParam, 0);
    if (!lParam || conereducer_validate(joint, VALIDATE_QUIET) != 0)
        return;
    JointWindow* first = nullptr;
    JointWindow* second = nullptr;
    conereducer_getchildren(joint, &first, &second);
    // The child gets the same lParam and writes its own answer over the 0. SendMessageA returns
    // only after the child has handled the message.
    if (wParam == 0 && first)
        SendMessageA(first->hwndDialog, WM_USER_HASTEMPLATE, 0, lParam);
    else if (wParam == 2 && second)
        SendMessageA(second->hwndDialog, WM_USER_HASTEMPLATE, 1, lParam);
    else if (wParam == 1)
        kit_answer_int(lParam, 1);
}

// Refreshes the children's paths when needed, then declares this joint's print paths in every
// case.
void declareRender(JointWindow* joint, LPARAM set)
{
    const int s = static_cast<int>(set);
    bool valid = true;
    // Validity needs all three components to have both display render paths and print paths for
    // this set; a single stale one causes both children to be asked again.
    for (int i = 0; i < 3; ++i)
        valid = valid && joint->isvalid(PS_DISP, CV_RENDERPATHS, i) && joint->isvalid(s, CV_PRINTPATHS, i);
    JointWindow* first = nullptr;
    JointWindow* second = nullptr;
    conereducer_getchildren(joint, &first, &second);
    // Print paths are requested from both children before any render paths. The first child is
    // asked for its component 0, the second for its component 1, which stands for pipe 2.
    if (!valid && first && second) {
        first->proc(first->hwndDialog, WM_USER_DECLAREPRINTPATHS, 0, set);
        second->proc(second->hwndDialog, WM_USER_DECLAREPRINTPATHS, 1, set);
        first->proc(first->hwndDialog, WM_USER_DECLARERENDERPATHS, 0, set);
        second->proc(second->hwndDialog, WM_USER_DECLARERENDERPATHS, 1, set);
    }
    joint->proc(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, 1, set);
}

}  // namespace

void conereducer_initgui(JointWindow* joint, HWND dialog)
{
    kit_initgui(joint, dialog, conereducer_frame());
}

// Most answers go out through lParam; the return value is 0 for everything except WM_COMMAND,
// which returns the kit's result.
INT_PTR conereducer_proc(JointWindow* joint, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        return kit_command(joint, dialog, conereducer_frame(), wParam);
    case WM_USER_REFRESHDLG:
        // The children are made before the dialog is filled, because template and render requests
        // depend on finding them.
        conereducer_make_children(joint);
        conereducer_initgui(joint, dialog);
        break;
    case WM_USER_INITDLL:
        // Display and print state are both dropped, so paths from before the initialization do not
        // pass as valid.
        joint->invalidate(PS_DISP, CV_ALL, -1, 0);
        joint->invalidate(PS_PRINT, CV_ALL, -1, 0);
        break;
    case WM_USER_VALIDATE:
        kit_answer_int(lParam, conereducer_validate(joint, wParam));
        break;
    case WM_USER_HASTEMPLATE:
        hasTemplate(joint, wParam, lParam);
        break;
    case WM_USER_SETUNITS:
        kit_setunits(joint, dialog, conereducer_frame(), wParam);
        break;
    case WM_USER_DECLAREPRINTPATHS:
        conereducer_declare_print(joint, static_cast<int>(lParam));
        break;
    case WM_USER_DECLARERENDERPATHS:
        declareRender(joint, lParam);
        break;
    // Other components get no answer here, so the caller's value stands.
    case WM_USER_GET_PRINTFLAGS:
        // The cone's template draws its seam edges itself.
        if (wParam == 1)
            kit_answer_int(lParam, PL_MODULEEXTRAS);
        break;
    case WM_USER_DRAWPRINTEXTRAS:
        // Here wParam carries the device context and lParam the layout, and a null layout skips
        // the drawing.
        if (lParam)
            conereducer_draw_seam_edges(reinterpret_cast<PrintLayout*>(lParam), reinterpret_cast<HDC>(wParam));
        break;
    case WM_USER_GET_PRINTLABELS:
        if (lParam)
            conereducer_report(joint, reinterpret_cast<PrintLayout*>(lParam), static_cast<int>(wParam));
        break;
    case WM_USER_GET_COMPONENTNAME: {
        // Only the low word is the component number, so it cannot be negative and the upper bound
        // is the only check needed.
        const int c = static_cast<int>(wParam & 0xFFFF);
        kit_answer_text(lParam, c < 3 ? NAMES[c] : "", COMPONENT_NAME_SIZE);
        break;
    }
    case WM_USER_GET_PATHMODE:
        kit_answer_int(lParam, static_cast<int>(wParam) <= 2 ? PM_ENDCUT : PM_NONE);
        break;
    case WM_USER_GET_ODPARAM:
        if (const char* name = byComponent(OD_PARAMS, wParam))
            kit_answer_text(lParam, name, PARAM_NAME_ANSWER_SIZE);
        break;
    case WM_USER_GET_WALLPARAM:
        if (const char* name = byComponent(BORE_PARAMS, wParam))
            kit_answer_text(lParam, name, PARAM_NAME_ANSWER_SIZE);
        break;
    case WM_USER_GET_BITMAPID:
        kit_answer_int(lParam, bitmapId(wParam));
        break;
    case WM_USER_GET_SCROLLMODE:
        // The same single space as the "hasscroll" entry of the module's info table.
        kit_answer_text(lParam, " ", ANSWER_TEXT_SIZE);
        break;
    case WM_USER_GET_VIEWTABS:
        kit_answer_int(lParam, VT_PROMPT + VT_TEMPLATES + VT_3D);
        break;
    case WM_USER_GET_PARAM:
        // For this message wParam is a pointer to the parameter's name and lParam the buffer for
        // its text.
        if (lParam)
            computedParam(joint, reinterpret_cast<const char*>(wParam), lParam);
        break;
    case WM_USER_BUILD3D:
        conereducer_build3d(joint, wParam);
        break;
    case WM_USER_USESJOINT:
        // Unlike its neighbours, this answer goes through wParam.
        kit_answer_int(static_cast<LPARAM>(wParam), 0);
        break;
    case WM_USER_GET_KEYWORD:
        // Looked up in the four-entry table, so "none" is answered too although the dialog does
        // not offer it.
        if (lParam)
            kit_keyword_of(bevelAnswers, 1, static_cast<int>(wParam), reinterpret_cast<char*>(lParam));
        break;
    case WM_USER_GET_DISPLAYTEXT:
        if (lParam)
            kit_display_of(bevelAnswers, 1, static_cast<int>(wParam), reinterpret_cast<char*>(lParam));
        break;
    case WM_USER_CANEXPLODE:
        kit_answer_int(lParam, 1);
        break;
    case WM_USER_GET_COMPONENTTYPE: {
        const int c = static_cast<int>(wParam);
        kit_answer_int(lParam, c >= 0 && c < 3 ? TYPES[c] : 0);
        break;
    }
    case WM_USER_GET_SHAPEPARAMS:
        shapeParams(joint, static_cast<int>(wParam), reinterpret_cast<ShapeParams*>(lParam));
        break;
    default:
        break;
    }
    return 0;
}

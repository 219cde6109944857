// The frame's answers to the host's module messages.
#include "modules/kit/module_kit.h"

#include <cstring>

#include "app/joint/joint_window.h"
#include "app/host/module_messages.h"
#include "app/common/text_utils.h"
#include "geometry/path_kinds.h"
#include "geometry/shape_params.h"
#include "platform/win.h"

namespace {

// The component number is the low 16 bits of wParam, so 0x10002 gives component 2. A number at or
// past componentCount gives null, which each caller has to test. The value is unsigned, so no
// check for negatives is needed.
const KitComponent* componentOf(const ModuleFrame& frame, WPARAM wParam)
{
    const WPARAM c = wParam & 0xFFFF;
    return c < static_cast<WPARAM>(frame.componentCount) ? &frame.components[c] : nullptr;
}

int bitmapId(const ModuleFrame& frame, WPARAM request)
{
    switch (request) {
    case BITMAPID_ICON:
        return frame.iconId;
    case BITMAPID_THUMBNAIL:
        return frame.thumbnailId;
    case BITMAPID_PROMPT:
        return frame.pictureId;
    default:
        return 0;
    }
}

}  // namespace

// Returns 1 when a text was written and 0 when the name is unknown, with out then left as an empty
// string. The buffer behind out must hold ANSWER_TEXT_SIZE characters.
int kit_computed_param(JointWindow* joint, const ModuleFrame& frame, const char* name, char* out)
{
    out[0] = '\0';
    if (!name)
        return 0;
    // This is the name kit_proc hands out for a component without a diameter or inside parameter,
    // so asking for its value yields "0".
    if (std::strcmp(name, "zero") == 0) {
        copy_field(out, ANSWER_TEXT_SIZE, "0");
        return 1;
    }
    for (int i = 0; i < frame.componentCount; ++i) {
        const KitComponent& c = frame.components[i];
        // A component takes part only when it names all three parameters, and the first match in
        // component order wins.
        if (!c.insideParam || std::strcmp(name, c.insideParam) != 0 || !c.odParam || !c.wallParam)
            continue;
        // The inside diameter is worked out afresh on every request: an outside diameter of 60
        // with a wall of 3 gives 60 - 2 x 3 = 54.
        const float inside = joint->getF(c.odParam) - 2.0f * joint->getF(c.wallParam);
        copy_field(out, ANSWER_TEXT_SIZE, kit_number6(inside).c_str());
        return 1;
    }
    return 0;
}

// Sets these four fields only, so anything else in the struct keeps what it held before the call.
void kit_pipe_shape(ShapeParams* shape, JointWindow* joint, int component, float od, float wall)
{
    if (!shape)
        return;
    shape->radius1 = od * 0.5f;
    shape->thickness = wall;
    shape->joint = joint;
    shape->component = component;
}

// lParam carries the address of the receiver's int. Zero means there is nowhere to write, and the
// answer is dropped.
void kit_answer_int(LPARAM lParam, int value)
{
    if (lParam)
        *reinterpret_cast<int*>(lParam) = value;
}

// size is the capacity of the receiver's buffer, not the length of text, so it has to match what
// the sender of that message reserved.
void kit_answer_text(LPARAM lParam, const char* text, int size)
{
    if (lParam)
        copy_field(reinterpret_cast<char*>(lParam), static_cast<std::size_t>(size), text);
}

// Copies radius1, so the shape must already have been through kit_pipe_shape. Equal radii and zero
// length and offset leave a plain pipe with no varying end.
void kit_plain_cylinder(ShapeParams* shape)
{
    if (!shape)
        return;
    shape->radiusMin = shape->radius1;
    shape->radiusMax = shape->radius1;
    shape->length = 0.0f;
    shape->axialOffset = 0.0f;
}

// Answers travel through lParam. The return value is 0 for everything except WM_COMMAND, which
// passes on whether kit_command knew the control.
INT_PTR kit_proc(JointWindow* joint, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                 const ModuleFrame& frame)
{
    // Looked up for every message, though some carry a pointer or a request code in wParam. The
    // result means something only in the cases that read c.
    const KitComponent* c = componentOf(frame, wParam);
    switch (message) {
    case WM_COMMAND:
        return kit_command(joint, dialog, frame, wParam);
    case WM_USER_REFRESHDLG:
        kit_initgui(joint, dialog, frame);
        break;
    case WM_USER_SETUNITS:
        kit_setunits(joint, dialog, frame, wParam);
        break;
    case WM_USER_DECLAREPRINTPATHS:
        kit_declare_print(joint, frame, static_cast<int>(lParam));
        break;
    case WM_USER_DECLARERENDERPATHS:
        kit_declare_render(joint, frame);
        break;
    case WM_USER_HASTEMPLATE:
        kit_answer_int(lParam, c && c->hasTemplate ? 1 : 0);
        break;
    case WM_USER_GET_COMPONENTNAME:
        kit_answer_text(lParam, c && c->name ? c->name : "", COMPONENT_NAME_SIZE);
        break;
    case WM_USER_GET_PATHMODE:
        kit_answer_int(lParam, c ? c->pathMode : PM_NONE);
        break;
    case WM_USER_GET_ODPARAM:
        kit_answer_text(lParam, c && c->odParam ? c->odParam : "zero", PARAM_NAME_ANSWER_SIZE);
        break;
    case WM_USER_GET_WALLPARAM:
        // The answer is the name of the inside diameter, not of the wall parameter. A later
        // WM_USER_GET_PARAM with that name lets kit_computed_param derive the number.
        kit_answer_text(lParam, c && c->insideParam ? c->insideParam : "zero", PARAM_NAME_ANSWER_SIZE);
        break;
    case WM_USER_GET_BITMAPID:
        kit_answer_int(lParam, bitmapId(frame, wParam));
        break;
    case WM_USER_GET_SCROLLMODE:
        kit_answer_text(lParam, "n", ANSWER_TEXT_SIZE);
        break;
    case WM_USER_GET_VIEWTABS:
        kit_answer_int(lParam, VT_PROMPT + VT_TEMPLATES + VT_3D);
        break;
    case WM_USER_CANEXPLODE:
        kit_answer_int(lParam, 1);
        break;
    case WM_USER_GET_COMPONENTTYPE:
        kit_answer_int(lParam, c ? c->type : 0);
        break;
    case WM_USER_GET_PARAM:
        // Both arguments are addresses here: wParam points to the parameter name and lParam to the
        // buffer for its value.
        if (lParam)
            kit_computed_param(joint, frame, reinterpret_cast<const char*>(wParam), reinterpret_cast<char*>(lParam));
        break;
    case WM_USER_GET_KEYWORD:
        if (lParam)
            kit_keyword_of(frame.keywords, frame.keywordCount, static_cast<int>(wParam),
                           reinterpret_cast<char*>(lParam));
        break;
    case WM_USER_GET_DISPLAYTEXT:
        if (lParam)
            kit_display_of(frame.keywords, frame.keywordCount, static_cast<int>(wParam),
                           reinterpret_cast<char*>(lParam));
        break;
    case WM_USER_GET_SHAPEPARAMS: {
        // A missing component or parameter counts as 0, so the shape is still filled, with radius
        // 0 or wall 0.
        const float od = c && c->odParam ? joint->getF(c->odParam) : 0.0f;
        const float wall = c && c->wallParam ? joint->getF(c->wallParam) : 0.0f;
        kit_pipe_shape(reinterpret_cast<ShapeParams*>(lParam), joint, static_cast<int>(wParam), od, wall);
        break;
    }
    default:
        break;
    }
    return 0;
}

// Returns true when the message was dealt with here, and false when the caller still has to handle
// it.
bool kit_answer_one_pipe(JointWindow* joint, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                         const ModuleFrame& frame)
{
    switch (message) {
    case WM_USER_GET_PATHMODE:
        kit_answer_int(lParam, PM_ENDCUT);
        return true;
    case WM_USER_GET_ODPARAM:
        kit_answer_text(lParam, "MainOD", PARAM_NAME_ANSWER_SIZE);
        return true;
    case WM_USER_GET_WALLPARAM:
        kit_answer_text(lParam, "MainID", PARAM_NAME_ANSWER_SIZE);
        return true;
    case WM_USER_GET_SHAPEPARAMS:
        // The general answer comes first because it sets radius1, which kit_plain_cylinder then
        // copies into both limits.
        kit_proc(joint, dialog, message, wParam, lParam, frame);
        kit_plain_cylinder(reinterpret_cast<ShapeParams*>(lParam));
        return true;
    default:
        return false;
    }
}

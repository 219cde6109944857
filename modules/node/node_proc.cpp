// The node's procedure: the host's questions about components, names,
// shapes and bitmaps answered from the branch numbering, the dialog's
// re-creation for the branch count, and the unit change; the dialog
// commands, path declarations, report and 3D model are handed on.
#include "modules/node/node.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/common/text_utils.h"
#include "app/host/module_messages.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "modules/node/node_geometry.h"
#include "modules/node/node_lines.h"
#include "modules/kit/kit_counts.h"
#include "modules/kit/kit_dynamic_dialog.h"
#include "platform/win.h"

namespace {

constexpr int NODE_ICON = 432, NODE_THUMBNAIL = 143, NODE_PICTURE = 142;
constexpr int MITERED_ICON = 433, MITERED_THUMBNAIL = 148, MITERED_PICTURE = 147;

int bitmapId(bool mitered, WPARAM which)
{
    switch (which) {
    case BITMAPID_ICON: return mitered ? MITERED_ICON : NODE_ICON;
    case BITMAPID_THUMBNAIL: return mitered ? MITERED_THUMBNAIL : NODE_THUMBNAIL;
    case BITMAPID_PROMPT: return mitered ? MITERED_PICTURE : NODE_PICTURE;
    default: return 0;
    }
}

// The pipe of component c, or -1 past the joint's pipes.
int pipeOfComponent(JointWindow* joint, int c)
{
    // The limit is tested on the pipe and not on c, because how components map to pipes depends on
    // whether the node is mitered. A negative c gives -1 whatever pipe the lookup returned.
    const int p = node_pipe_of(node_is_mitered(joint), c);
    return c >= 0 && p < joint->getI("JointCount") ? p : -1;
}

// The answer is a parameter's name, not its value: prefix "OD_" and pipe 2 give "OD_2". A
// component without a pipe is answered with empty text, so the host still gets a reply.
void answerPipeName(JointWindow* joint, const char* prefix, int c, LPARAM lParam)
{
    const int p = pipeOfComponent(joint, c);
    const std::string name = p >= 0 ? prefix + std::to_string(p) : std::string();
    kit_answer_text(lParam, name.c_str(), PARAM_NAME_ANSWER_SIZE);
}

// "ID_i": OD_i - 2 Wall_i in double precision, 6 significant digits.
void computedParam(JointWindow* joint, const char* name, LPARAM lParam)
{
    // Any name that does not begin with ID_ returns here with the host's buffer untouched.
    if (!name || std::strncmp(name, "ID_", 3) != 0 || !lParam)
        return;
    const std::string i = std::to_string(std::atoi(name + 3));
    // Worked out at each request from the stored values: OD_1 = 4.5 and Wall_1 = 0.237 answer
    // "ID_1" with 4.026.
    const double inside = joint->getD(("OD_" + i).c_str()) - 2.0 * joint->getD(("Wall_" + i).c_str());
    copy_field(reinterpret_cast<char*>(lParam), ANSWER_TEXT_SIZE, kit_number6(inside).c_str());
}

void fillShape(JointWindow* joint, int c, ShapeParams* shape)
{
    if (!shape)
        return;
    // Diameter and wall are read by pipe number, while the shape is still filled for component c.
    const std::string p = std::to_string(node_pipe_of(node_is_mitered(joint), c));
    kit_pipe_shape(shape, joint, c, joint->getF(("OD_" + p).c_str()), joint->getF(("Wall_" + p).c_str()));
}

// The families' prefixes as the plain array that the count check takes. The entries are written
// out one by one, so a larger NODE_FAMILY_COUNT needs a new entry here, or the last pointers stay
// null.
const char* const FAMILY_PREFIXES[NODE_FAMILY_COUNT] = {
    NODE_FAMILIES[0].prefix, NODE_FAMILIES[1].prefix, NODE_FAMILIES[2].prefix,
    NODE_FAMILIES[3].prefix, NODE_FAMILIES[4].prefix, NODE_FAMILIES[5].prefix,
};

// The dialog made again for the branch count (a count from a file held to
// the pipes a joint may have first), everything computed dropped and the
// recompute started.
void recreate(JointWindow* joint)
{
    const bool mitered = node_is_mitered(joint);
    kit_hold_count(joint, {"JointCount", 0, node_max_pipes(mitered), FAMILY_PREFIXES, NODE_FAMILY_COUNT, "pipes",
                           mitered ? "a mitered node" : "a node", true});
    // Taken before the call below, which can replace hwndDialog; afterwards the old handle could
    // no longer be compared or passed on.
    HWND old = joint->hwndDialog;
    kit_recreate_dialog(joint, joint->getI("JointCount"), true);
    // Reported as destroyed only if the handle really changed; a dialog that was kept is still in
    // use.
    if (old && joint->hwndDialog != old)
        node_dialog_destroyed(old);
    joint->invalidate(PS_PRINT, CV_ALL, -1);
    joint->invalidate(PS_DISP, CV_ALL, -1);
    // Sent last, after both path sets are invalidated, so the recompute does not start from old
    // results. SendMessage returns only once the dialog has handled it.
    if (joint->hwndDialog)
        SendMessage(joint->hwndDialog, WM_USER_REFRESH, 0, REFRESH_START);
}

}  // namespace

int node_setunits(JointWindow* joint, HWND dialog, WPARAM wParam)
{
    const bool inches = wParam == 2022;
    const char* target = inches ? "in" : "mm";
    // A request for the unit already in force ends here, before any length is converted, and
    // returns 0; a real change returns 1.
    if (std::strcmp(joint->getS("Units"), target) == 0)
        return 0;
    joint->paramS("Units", target, 0);
    const int pipes = joint->getI("JointCount");
    // Only the length families are converted. Branch angles and rotations are in degrees and keep
    // their values, and a parameter the joint lacks is skipped.
    for (int i = 0; i < pipes; ++i)
        for (const char* family : {"OD_", "Wall_", "Displacement_", "Offset_"})
            if (Param* p = joint->param((family + std::to_string(i)).c_str()))
                inches ? p->toInches() : p->toMillimeters();
    // Runs after the conversion, so the dialog is filled from the new numbers.
    node_initgui(joint, dialog);
    return 1;
}

// Questions are answered through lParam and return 0, as do unknown messages and a null joint.
// Only WM_COMMAND and WM_USER_SETUNITS pass back their handler's own result.
INT_PTR node_proc(JointWindow* joint, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!joint)
        return 0;
    const bool mitered = node_is_mitered(joint);
    // The low word alone, since WM_USER_GET_PATHMODE packs a second number above it: 0x00010002
    // gives c = 2 and 1 in the high word. c is never negative here; cases that need the sign use
    // the whole wParam.
    const int c = static_cast<int>(wParam & 0xFFFF);
    switch (message) {
    case WM_COMMAND:
        return node_command(joint, dialog, wParam);
    case WM_USER_REFRESHDLG:
        node_initgui(joint, dialog);
        return 0;
    case WM_USER_INITDLL:
        recreate(joint);
        return 0;
    case WM_USER_VALIDATE:
        kit_answer_int(lParam, node_validate(joint, static_cast<int>(wParam)));
        return 0;
    case WM_USER_HASTEMPLATE:
        kit_answer_int(lParam, node_has_template(joint, c));
        return 0;
    case WM_USER_SETUNITS:
        return node_setunits(joint, dialog, wParam);
    case WM_USER_DECLAREPRINTPATHS:
        node_declare_paths(joint, static_cast<int>(lParam));
        return 0;
    case WM_USER_DECLARERENDERPATHS:
        // Rendering has no declaration of its own: the print message is sent again through the
        // joint's procedure with PS_DISP as the set.
        joint->proc(dialog, WM_USER_DECLAREPRINTPATHS, ALL_COMPONENTS, PS_DISP);
        return 0;
    case WM_USER_GET_PRINTLABELS:
        if (lParam)
            node_report(joint, reinterpret_cast<PrintLayout*>(lParam), static_cast<unsigned>(c));
        return 0;
    case WM_USER_GET_COMPONENTNAME:
        kit_answer_text(lParam,
                        node_component_name(mitered, joint->getI("JointCount"), static_cast<int>(wParam)).c_str(),
                        COMPONENT_NAME_SIZE);
        return 0;
    case WM_USER_GET_PATHMODE:
        kit_answer_int(lParam, node_path_mode(mitered, c, static_cast<int>(wParam >> 16)));
        return 0;
    case WM_USER_GET_ODPARAM:
        answerPipeName(joint, "OD_", c, lParam);
        return 0;
    case WM_USER_GET_WALLPARAM:
        // The host receives an ID_ name here, which computedParam answers when it comes back in
        // WM_USER_GET_PARAM.
        answerPipeName(joint, "ID_", c, lParam);
        return 0;
    case WM_USER_GET_BITMAPID:
        kit_answer_int(lParam, bitmapId(mitered, wParam));
        return 0;
    case WM_USER_GET_SCROLLMODE:
        kit_answer_text(lParam, "v", ANSWER_TEXT_SIZE);
        return 0;
    case WM_USER_GET_VIEWTABS:
        kit_answer_int(lParam, VT_PROMPT | VT_TEMPLATES | VT_3D);
        return 0;
    case WM_USER_GET_PARAM:
        // For this message wParam is a pointer to the parameter's name, so c means nothing.
        computedParam(joint, reinterpret_cast<const char*>(wParam), lParam);
        return 0;
    case WM_USER_BUILD3D:
        node_build3d(joint, wParam);
        return 0;
    case WM_USER_GET_KEYWORD:
        if (lParam)
            node_keyword_of(static_cast<int>(wParam), reinterpret_cast<char*>(lParam));
        return 0;
    case WM_USER_GET_DISPLAYTEXT:
        if (lParam)
            node_display_of(static_cast<int>(wParam), reinterpret_cast<char*>(lParam));
        return 0;
    case WM_USER_CANEXPLODE:
        kit_answer_int(lParam, 1);
        return 0;
    case WM_USER_GET_COMPONENTTYPE:
        kit_answer_int(lParam, pipeOfComponent(joint, c) >= 0 ? COMPONENT_PIPE : 0);
        return 0;
    case WM_USER_PARAMSCHANGED:
        // Nothing is recomputed here. node_branchtable returns at once while the table has points,
        // so emptying it is what makes the next use read the parameters again; that refill also
        // moves the fill count, which makes the kept geometry stale.
        node_table(joint)->clear();
        return 0;
    case WM_USER_GET_SHAPEPARAMS:
        fillShape(joint, c, reinterpret_cast<ShapeParams*>(lParam));
        return 0;
    case WM_USER_JOINTDESTROY:
        if (joint->hwndDialog)
            node_dialog_destroyed(joint->hwndDialog);
        return 0;
    default:
        return 0;
    }
}

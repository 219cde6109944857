// The union module's procedure: the host's questions about its one
// component, the blocks kept in step with the joints they name (renames,
// recomputes, closings), the units change and the dialog's commands.
#include "modules/assembly/union.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/host/module_messages.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "app/params/param.h"
#include "app/params/param_map.h"
#include "geometry/shape_params.h"
#include "modules/kit/kit_counts.h"
#include "modules/kit/kit_dynamic_dialog.h"
#include "modules/kit/module_kit.h"
#include "platform/win.h"

namespace {

// Turns each host message into a reading or a change of the union's numbered parameters: block n
// is the five parameters ending in n, block 0 is the base joint, and JointCount counts them
// together. union_proc picks the helper; answers leave through pointers carried by the message,
// and the return value is nonzero just for focus, a units change and commands that were taken. A
// change of blocks is made in the parameters first, and the dialog is then refilled or made again
// from them. A click posts that remake, to run after the command has returned; a rename or closing
// does it at once.
inline constexpr int ICON_ID = 403, THUMBNAIL_ID = 105, PICTURE_ID = 104;
inline constexpr int NAME_TEXT_SIZE = 260;
// One block's full set of parameters. removeBlock moves and deletes exactly these, so a per-block
// parameter left out of the list would stay behind under its old number when a lower block is
// removed.
const char* const PREFIXES[5] = {"Joint_", "Joint_JN_", "Displacement_", "Rotation_", "Orientation_"};

int bitmapId(WPARAM which)
{
    switch (which) {
    case BITMAPID_ICON: return ICON_ID;
    case BITMAPID_THUMBNAIL: return THUMBNAIL_ID;
    case BITMAPID_PROMPT: return PICTURE_ID;
    default: return 0;
    }
}

int count(JointWindow* joint)
{
    // Includes the base block: 3 means the base and blocks 1 and 2. The value may come from a file
    // and exceed the limit until reinitialise holds it, which is why the loops over blocks cap it
    // themselves.
    return joint->getI("JointCount");
}

void notifyParam(JointWindow* joint, const std::string& name, int code)
{
    if (Param* p = joint->param(name.c_str()))
        p->onNotify(code);
}

void postInit(JointWindow* joint)
{
    // Posted, not sent: the remake waits in the queue until the click that asked for it has been
    // handled, so the button's dialog is not replaced under its own command.
    if (joint->hwndDialog)
        PostMessage(joint->hwndDialog, WM_USER_INITDLL, 0, 0);
}

void refresh(JointWindow* joint, LPARAM code)
{
    if (joint->hwndDialog)
        SendMessage(joint->hwndDialog, WM_USER_REFRESH, 0, code);
}

// The blocks (from 1 up) that name a joint the union may follow: a name
// that is a union's (the union's own included) is followed nowhere.
bool names(JointWindow* joint, int n, const char* name)
{
    if (!name)
        return false;
    const char* named = joint->getS(union_name("Joint_", n).c_str());
    // The match is exact, case included. A name that leads to no joint still counts as followed;
    // only a joint that is found and not joinable rules the block out.
    if (std::strcmp(named, name) != 0)
        return false;
    JointWindow* other = union_find(named);
    return !other || union_joinable(other);
}

bool namesAny(JointWindow* joint, const char* name)
{
    const int blocks = std::min(count(joint), UNION_MAX_FILE_BLOCKS + 1);
    for (int n = 0; n < blocks; ++n)
        if (names(joint, n, name))
            return true;
    return false;
}

// Removes block n (1 .. JointCount - 1; any other number is ignored).
bool removeBlock(JointWindow* joint, int n)
{
    const int blocks = count(joint);
    // Block 0 is refused here because the base can be emptied but not taken out; closing does that
    // by clearing Joint_0.
    if (n < 1 || n >= blocks)
        return false;
    // Later blocks move down one place, lowest first, so each is read before it is overwritten.
    // With JointCount 4 and n = 1, block 2 goes to 1 and block 3 to 2; the parameters of block 3
    // are then deleted and the count becomes 3.
    for (int k = n + 1; k < blocks; ++k)
        for (const char* prefix : PREFIXES) {
            // Held as a string of its own, since the pointer from getS belongs to the joint, whose
            // parameters the next call writes.
            const std::string from = joint->getS(union_name(prefix, k).c_str());
            joint->paramS(union_name(prefix, k - 1).c_str(), from.c_str(), 0);
        }
    for (const char* prefix : PREFIXES) {
        const std::string name = union_name(prefix, blocks - 1);
        auto it = joint->paramMap.find(name.c_str());
        if (it != joint->paramMap.end()) {
            Param* gone = it->second;
            // Taken out of the map before it is deleted, so the map at no time holds a pointer to
            // a freed parameter.
            joint->paramMap.erase(it);
            delete gone;
        }
    }
    param_revision_next();
    joint->paramI("JointCount", blocks - 1, 0);
    return true;
}

void reinitialise(JointWindow* joint)
{
    // A count from a file is held to the blocks a union holds first; the
    // dialog shows the first UNION_MAX_BLOCKS further ones.
    kit_hold_count(joint, {"JointCount", 1, UNION_MAX_FILE_BLOCKS + 1, PREFIXES, 5, "joint blocks", "a union"});
    // Needs the count already held to its limit, as the dialog is made from it. The refresh comes
    // last so that it goes to the window the joint has after this call.
    kit_recreate_dialog(joint, count(joint), true);
    joint->invalidate(PS_PRINT, CV_ALL, -1, 0);
    joint->invalidate(PS_DISP, CV_ALL, -1, 0);
    refresh(joint, REFRESH_START);
}

int setUnits(JointWindow* joint, HWND dialog, WPARAM wParam)
{
    const bool inches = wParam == 2022;
    const char* target = inches ? "in" : "mm";
    // The early return also keeps the lengths right: a repeated request for the same units would
    // otherwise put them through the conversion a second time.
    if (std::strcmp(joint->getS("Units"), target) == 0)
        return 0;
    joint->paramS("Units", target, 0);
    // On a plate Rotation_ holds a shift along the surface, a length that must follow the units;
    // on other shapes it is an angle and must stay as it is.
    const bool plate = joint->componentType(0) == SHAPE_PLATE;
    const int blocks = std::min(count(joint), UNION_MAX_FILE_BLOCKS + 1);
    for (int m = 0; m < blocks; ++m) {
        std::vector<std::string> lengths{union_name("Displacement_", m)};
        if (plate)
            lengths.push_back(union_name("Rotation_", m));
        for (const std::string& name : lengths)
            if (Param* p = joint->param(name.c_str())) {
                if (inches)
                    p->toInches();
                else
                    p->toMillimeters();
            }
    }
    union_initgui(joint, dialog);
    return 1;
}

void renamed(JointWindow* joint, const char* from, const char* to)
{
    if (!from || !to)
        return;
    // Copied because the loop writes parameters while it still compares with the old name, and the
    // caller's text might be the very storage being written.
    const std::string oldName = from, newName = to;
    const int blocks = std::min(count(joint), UNION_MAX_FILE_BLOCKS + 1);
    bool any = false;
    for (int n = 0; n < blocks; ++n) {
        if (!names(joint, n, oldName.c_str()))
            continue;
        joint->paramS(union_name("Joint_", n).c_str(), newName.c_str(), 0);
        any = true;
    }
    // Made again once, however many blocks name the joint.
    if (any)
        kit_recreate_dialog(joint, count(joint), false);
}

// Whether the union's dialog has the controls of the blocks it shows for
// the count: the close button of its last shown block and none after it.
bool dialogHoldsBlocks(JointWindow* joint)
{
    if (!joint->hwndDialog)
        return false;
    // JointCount less the base, held to what the dialog can show. With JointCount 4 the test wants
    // a close button 3 and no button 4; with JointCount 1 it only wants button 1 to be absent.
    const int shown = std::clamp(count(joint) - 1, 0, UNION_MAX_BLOCKS);
    return (shown == 0 || GetDlgItem(joint->hwndDialog, UNION_ID_CLOSE + shown)) &&
           !GetDlgItem(joint->hwndDialog, UNION_ID_CLOSE + shown + 1);
}

void changed(JointWindow* joint, const char* name)
{
    // Another joint recomputed: its name and components are listed again.
    // A dialog that holds the blocks already is filled again in place; made
    // anew, a dialog of many blocks would cost as much as opening the union,
    // at every recompute of any open joint.
    if (count(joint) >= 1) {
        if (dialogHoldsBlocks(joint))
            union_initgui(joint, joint->hwndDialog);
        else
            kit_recreate_dialog(joint, count(joint), true);
    }
    // The lists above are refilled whichever joint changed; this refresh is for a change in a
    // joint that one of the blocks names.
    if (name && namesAny(joint, name))
        refresh(joint, REFRESH_USED_JOINT);
}

void closing(JointWindow* joint, const char* name)
{
    if (!name)
        return;
    // A copy, as the removals below rewrite the Joint_ parameters that the caller's pointer could
    // refer to.
    const std::string closed = name;
    const int blocks = std::min(count(joint), UNION_MAX_FILE_BLOCKS + 1);
    std::vector<int> marked;
    for (int n = 0; n < blocks; ++n)
        if (names(joint, n, closed.c_str()))
            marked.push_back(n);
    // Highest block first, because a removal renumbers the blocks above it. With 1 and 3 marked,
    // taking 1 first would turn block 3 into 2, and the second removal would miss it. With a
    // dialog open the removal goes through its close command, sent so that it is finished before
    // the next; the quiet code stops each one from posting a remake of its own.
    for (auto it = marked.rbegin(); it != marked.rend(); ++it)
        if (*it >= 1 && joint->hwndDialog)
            SendMessage(joint->hwndDialog, WM_COMMAND, MAKEWPARAM(UNION_ID_CLOSE + *it, UNION_QUIET_CLOSE), 0);
        else if (*it >= 1)
            removeBlock(joint, *it);
    // The base block keeps its place and number; only its joint name is emptied.
    if (!marked.empty() && marked.front() == 0) {
        joint->paramS("Joint_0", "", 0);
        kit_recreate_dialog(joint, count(joint), true);
    }
    kit_recreate_dialog(joint, count(joint), true);
    refresh(joint, REFRESH_START);
}

INT_PTR command(JointWindow* joint, HWND dialog, WPARAM wParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == UNION_IDC_NAME) {
        // The name is taken when the field loses focus, so a half-typed name does not rename the
        // joint at each key.
        if (code != EN_KILLFOCUS)
            return 0;
        // Zeroed first, so that a failed read counts as empty text. The read takes at most 259
        // characters and the terminator.
        char text[NAME_TEXT_SIZE + 1] = {};
        GetDlgItemText(dialog, UNION_IDC_NAME, text, NAME_TEXT_SIZE);
        if (text[0])
            joint->setName(text, 0);
        // Shows the name the joint really has, which puts the old one back when the field was left
        // empty.
        SetDlgItemText(dialog, UNION_IDC_NAME, joint->getS("JointName"));
        return 1;
    }
    if (id == UNION_IDC_ADD) {
        if (code != BN_CLICKED)
            return 0;
        const int blocks = count(joint);
        // The base does not count towards the limit. Adding to a JointCount of 2 makes it 3, and
        // the new block is number 2.
        if (blocks - 1 >= UNION_MAX_BLOCKS)
            return 0;
        joint->paramI("JointCount", blocks + 1, 0);
        union_addjointblock(joint, blocks + 1);
        postInit(joint);
        return 1;
    }
    if (id == UNION_IDC_SIMPLIFY) {
        notifyParam(joint, "Simplify", code);
        return 1;
    }
    // Each kind of control owns 1000 ids, and the offset from the base id is the block number:
    // UNION_ID_JOINT + 2 belongs to Joint_2. Offset 0 is the base block, which has joint and
    // component lists but none of the controls tested with id > base below.
    auto in = [id](int base) { return id >= base && id < base + 1000; };
    if (in(UNION_ID_JOINT) || in(UNION_ID_COMPONENT)) {
        if (code != CBN_SELCHANGE)
            return 0;
        const bool isJoint = in(UNION_ID_JOINT);
        const int n = id - (isJoint ? UNION_ID_JOINT : UNION_ID_COMPONENT);
        if (Param* p = joint->param(union_name(isJoint ? "Joint_" : "Joint_JN_", n).c_str()))
            p->takeSelection();
        // The whole dialog is filled again, since a choice in one list can alter what the other
        // controls show.
        union_initgui(joint, dialog);
        return 1;
    }
    if (id > UNION_ID_CLOSE && id < UNION_ID_CLOSE + 1000) {
        if (code != BN_CLICKED && code != UNION_QUIET_CLOSE)
            return 0;
        // Only a real click posts the remake; after a quiet close, closing remakes the dialog once
        // for all the blocks it removed.
        if (removeBlock(joint, id - UNION_ID_CLOSE) && code == BN_CLICKED)
            postInit(joint);
        return 1;
    }
    if (id > UNION_ID_DISPLACEMENT && in(UNION_ID_DISPLACEMENT)) {
        notifyParam(joint, union_name("Displacement_", id - UNION_ID_DISPLACEMENT), code);
        return 1;
    }
    if (id > UNION_ID_ROTATION && in(UNION_ID_ROTATION)) {
        notifyParam(joint, union_name("Rotation_", id - UNION_ID_ROTATION), code);
        return 1;
    }
    if (id > UNION_ID_REVERSE && in(UNION_ID_REVERSE)) {
        notifyParam(joint, union_name("Orientation_", id - UNION_ID_REVERSE), code);
        return 1;
    }
    return 0;
}

}  // namespace

INT_PTR union_proc(JointWindow* joint, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The helpers below use the joint without testing it, so they rely on this check.
    if (!joint)
        return 0;
    switch (message) {
    case WM_SETFOCUS:
        union_initgui(joint, joint->hwndDialog);
        return 1;
    case WM_USER_REFRESHDLG:
        union_initgui(joint, dialog);
        break;
    case WM_USER_INITDLL:
        reinitialise(joint);
        break;
    case WM_USER_VALIDATE:
        kit_answer_int(lParam, union_validate(joint, static_cast<unsigned>(wParam)));
        break;
    case WM_USER_HASTEMPLATE:
        // The union answers for component 0 alone; here and in the name and parameter questions
        // below, any other index gets 0 or empty text.
        kit_answer_int(lParam, wParam == 0 && count(joint) >= 1 ? 1 : 0);
        break;
    case WM_USER_SETUNITS:
        return setUnits(joint, dialog, wParam);
    case WM_USER_DECLAREPRINTPATHS:
        union_declareprint(joint, static_cast<int>(lParam));
        break;
    case WM_USER_GET_PRINTLABELS:
        union_report(joint, reinterpret_cast<PrintLayout*>(lParam));
        break;
    case WM_USER_GET_COMPONENTNAME:
        kit_answer_text(lParam, wParam == 0 ? "union" : "", COMPONENT_NAME_SIZE);
        break;
    case WM_USER_GET_PATHMODE:
        kit_answer_int(lParam, PM_NONE);
        break;
    case WM_USER_GET_ODPARAM:
        kit_answer_text(lParam, wParam == 0 ? "MainOD" : "", PARAM_NAME_ANSWER_SIZE);
        break;
    case WM_USER_GET_WALLPARAM:
        kit_answer_text(lParam, wParam == 0 ? "MainID" : "", PARAM_NAME_ANSWER_SIZE);
        break;
    case WM_USER_GET_BITMAPID:
        kit_answer_int(lParam, bitmapId(wParam));
        break;
    case WM_USER_GET_SCROLLMODE:
        kit_answer_text(lParam, "v", ANSWER_TEXT_SIZE);
        break;
    case WM_USER_GET_VIEWTABS:
        kit_answer_int(lParam, VT_PROMPT + VT_TEMPLATES + VT_3D);
        break;
    case WM_USER_BUILD3D:
        union_build3d(joint, wParam);
        break;
    case WM_USER_DECLARERENDERPATHS:
        union_declarerender(joint);
        break;
    case WM_USER_JOINTRENAMED:
        renamed(joint, reinterpret_cast<const char*>(wParam), reinterpret_cast<const char*>(lParam));
        break;
    case WM_USER_JOINTCHANGED:
        changed(joint, reinterpret_cast<const char*>(lParam));
        break;
    case WM_USER_USESJOINT:
        // The parameters are the other way round from the other questions: wParam is where the
        // answer goes and lParam is the name.
        if (wParam)
            *reinterpret_cast<int*>(wParam) = namesAny(joint, reinterpret_cast<const char*>(lParam)) ? 1 : 0;
        break;
    case WM_USER_CANEXPLODE:
        kit_answer_int(lParam, 0);
        break;
    case WM_USER_GET_COMPONENTTYPE: {
        int c = -1;
        JointWindow* base = union_base(joint, &c);
        // The union has no type of its own and reports that of its base component, or 0 while no
        // base is chosen.
        kit_answer_int(lParam, base && c >= 0 ? base->componentType(c) : 0);
        break;
    }
    case WM_USER_JOINTCLOSING:
        closing(joint, reinterpret_cast<const char*>(wParam));
        break;
    case WM_USER_GET_SHAPEPARAMS:
        union_fillshape(joint, static_cast<int>(wParam), reinterpret_cast<ShapeParams*>(lParam));
        break;
    case WM_COMMAND:
        return command(joint, dialog, wParam);
    default:
        break;
    }
    return 0;
}

// The node dialog's commands: the joint name, the construction combos, the
// branch-list buttons and each pipe's controls. Every handler looks its
// record up by name and does nothing when it is gone (a block the dialog
// still shows after its branch was deleted without re-creating it).
#include "modules/node/node.h"

#include <cstring>
#include <string>

#include "app/joint/joint_window.h"
#include "platform/win.h"

namespace {

constexpr int SELF_COMMAND = 14444;  // an edit a module makes without re-creating the dialog
constexpr int NAME_TEXT_SIZE = 261;

struct IdRange {
    int first, last;
    const char* prefix;  // the family notified; null for the button ranges
    int base;
};

void notify(JointWindow* joint, const std::string& name, int code)
{
    if (Param* p = joint->param(name.c_str()))
        p->onNotify(code);
}

void rename(JointWindow* joint, HWND dialog)
{
    char text[NAME_TEXT_SIZE] = {};
    GetDlgItemText(dialog, NODE_IDC_NAME, text, NAME_TEXT_SIZE - 1);
    if (text[0])
        joint->setName(text, 0);
    SetDlgItemText(dialog, NODE_IDC_NAME, joint->getS("JointName"));
}

void branchEnds(JointWindow* joint, HWND dialog, int code)
{
    notify(joint, "ThroughSurface", code);
    if (std::strcmp(joint->getS("ThroughSurface"), "aligned") == 0 &&
        std::strcmp(joint->getS("PrimaryBevel"), "none") == 0)
        joint->paramS("PrimaryBevel", "bevelcut", 0);
    node_initgui(joint, dialog);
}

void sizeChoice(JointWindow* joint, int pipe, int code)
{
    Param* od = joint->param(("OD_" + std::to_string(pipe)).c_str());
    Param* wall = joint->param(("Wall_" + std::to_string(pipe)).c_str());
    if (!od)
        return;
    if (code == CBN_SELCHANGE) {
        // The size list holds the nominal sizes in table order.
        const int row = od->takeSelection();
        if (wall)
            wall->fillWalls(row, joint->getS("Units"));
    } else if (code == CBN_EDITCHANGE) {
        od->takeNumber();
        if (wall)
            wall->clearList();
    }
}

bool buttonCode(int code)
{
    return code == BN_CLICKED || code == SELF_COMMAND;
}

}  // namespace

int node_command(JointWindow* joint, HWND dialog, WPARAM wParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    switch (id) {
    case NODE_IDC_NAME:
        if (code == EN_KILLFOCUS)
            rename(joint, dialog);
        return 1;
    case NODE_IDC_PRIMARY:
        notify(joint, "PrimaryBevel", code);
        return 1;
    case NODE_IDC_SECONDARY:
        notify(joint, "SecondaryBevel", code);
        return 1;
    case NODE_IDC_MITER_ANGLE:
        notify(joint, "MiterAngle", code);
        return 1;
    case NODE_IDC_THROUGH:
        if (code == CBN_SELCHANGE)
            branchEnds(joint, dialog, code);
        return 1;
    case NODE_IDC_ADD_BRANCH:
        if (code == BN_CLICKED)
            // Shift as held now, whichever side, not as when the click was queued.
            node_add_branch(joint, GetAsyncKeyState(VK_LSHIFT) < 0 || GetAsyncKeyState(VK_RSHIFT) < 0);
        return 1;
    default:
        break;
    }
    if (id > NODE_ID_DELETE && id <= NODE_ID_DELETE + 999) {
        if (buttonCode(code))
            node_delete_branch(joint, id - NODE_ID_DELETE, code == BN_CLICKED);
        return 1;
    }
    if (id >= NODE_ID_UP + 2 && id <= NODE_ID_UP + 999) {
        if (buttonCode(code))
            node_swap_branches(joint, id - NODE_ID_UP, code == BN_CLICKED);
        return 1;
    }
    if (id > NODE_ID_DOWN && id <= NODE_ID_DOWN + 998) {
        if (buttonCode(code))
            node_swap_branches(joint, id - NODE_ID_DOWN + 1, code == BN_CLICKED);
        return 1;
    }
    if (id >= NODE_ID_OD && id <= NODE_ID_OD + 999) {
        sizeChoice(joint, id - NODE_ID_OD, code);
        return 1;
    }
    static const IdRange ranges[] = {
        {NODE_ID_WALL, NODE_ID_WALL + 999, "Wall_", NODE_ID_WALL},
        {NODE_ID_ANGLE, NODE_ID_ANGLE + 999, "BranchAngle_", NODE_ID_ANGLE},
        {NODE_ID_DISPLACEMENT + 1, NODE_ID_DISPLACEMENT + 999, "Displacement_", NODE_ID_DISPLACEMENT},
        {NODE_ID_ROTATION + 1, NODE_ID_ROTATION + 999, "Rotation_", NODE_ID_ROTATION},
        {NODE_ID_OFFSET + 1, NODE_ID_OFFSET + 999, "Offset_", NODE_ID_OFFSET},
    };
    for (const IdRange& r : ranges)
        if (id >= r.first && id <= r.last) {
            notify(joint, r.prefix + std::to_string(id - r.base), code);
            return 1;
        }
    return 0;
}

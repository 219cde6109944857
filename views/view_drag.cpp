/*
 * Keeps the program's one drag record and answers whether "Shift" mode is on.
 */
#include "views/view_drag.h"

#include "app/joint/joint_window.h"
#include "platform/win.h"

ViewDrag viewDrag;

void viewdrag_release()
{
    viewDrag.leftDrag = 0;
    viewDrag.rightDrag = 0;
    viewDrag.explodeDrag3D = 0;
}

bool view_shiftmode(const JointWindow* joint, WPARAM keys)
{
    if (keys & MK_SHIFT)
        return true;
    // Without a joint or its button, only the key counts.
    return joint && joint->hwndShift &&
           SendMessageA(joint->hwndShift, BM_GETCHECK, 0, 0) == static_cast<LRESULT>(BST_CHECKED);
}

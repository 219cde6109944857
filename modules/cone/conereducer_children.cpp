// The reducer's two hidden cone miter joints: looked up in the open-joint
// list by their host, made once when the dialog is first filled (a later
// refill makes only what is missing).
#include "modules/cone/conereducer.h"

#include <cstring>

#include "app/host/module_table.h"
#include "app/joint/joint_window.h"
#include "app/joint/open_joints.h"
#include "platform/win.h"

namespace {

// The last registered record of the children's class; 0 (not found) when none.
int childModuleIndex()
{
    int found = 0;
    for (int i = 0; i < moduleCount && moduleTable[i]; ++i)
        if (std::strcmp(moduleTable[i]->className, CONEREDUCER_CHILD_CLASS) == 0)
            found = i;
    return found;
}

void makeChild(JointWindow* reducer, int moduleIndex, const char* name)
{
    auto* child = new JointWindow(moduleIndex, reducer);
    if (!child->hwndDialog) {
        // Never listed, so nothing else would free it.
        if (child->hwndChild)
            DestroyWindow(child->hwndChild);
        delete child;
        return;
    }
    joints.push_back(child);
    child->setName(name, 1);
}

}  // namespace

void conereducer_getchildren(JointWindow* joint, JointWindow** first, JointWindow** second)
{
    *first = *second = nullptr;
    for (JointWindow* j : joints) {
        if (!j || j->hostJoint != joint || j == joint)
            continue;
        if (!*first) {
            *first = j;
        } else {
            *second = j;
            return;
        }
    }
}

void conereducer_make_children(JointWindow* joint)
{
    const int moduleIndex = childModuleIndex();
    if (moduleIndex == 0)
        return;
    JointWindow* first = nullptr;
    JointWindow* second = nullptr;
    conereducer_getchildren(joint, &first, &second);
    if (!first)
        makeChild(joint, moduleIndex, CONEREDUCER_CHILD_NAMES[0]);
    if (!second)
        makeChild(joint, moduleIndex, CONEREDUCER_CHILD_NAMES[1]);
}

// A free module-table slot for a test joint's module, and the shapes it leaves.
#include "module_slot.h"

#include <stdexcept>

#include "app/host/module_table.h"
#include "geometry/shape_params.h"

int claim_module_slot(JointModule* record, JointWindow* joint, HWND dialog)
{
    int slot = -1;
    for (int i = MODULE_TABLE_SIZE - 2; i >= 0 && slot < 0; --i) {
        if (!moduleTable[i])
            slot = i;
    }
    if (slot < 0)
        throw std::runtime_error("module table full");
    moduleTable[slot] = record;
    joint->moduleIndex = slot;
    joint->hwndDialog = dialog;
    return slot;
}

void delete_joint_shapes(JointWindow* joint)
{
    for (ShapeParams*& s : joint->shapes) {
        delete s;
        s = nullptr;
    }
}

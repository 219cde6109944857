#include "app/joint_window.h"

#include "app/module_table.h"

namespace {

// The joint's record; null for an index outside the table or an empty slot,
// which then answers nothing, like a module whose library cannot be loaded.
JointModule* module_of(int moduleIndex)
{
    if (moduleIndex < 0 || moduleIndex >= MODULE_TABLE_SIZE)
        return nullptr;
    return moduleTable[moduleIndex];
}

}  // namespace

int JointWindow::proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    JointModule* m = module_of(moduleIndex);
    return m ? static_cast<int>(m->proc(this, window, message, wParam, lParam)) : 0;
}

int JointWindow::mapPoint(const CutPoint* p3d, CutPoint* flat, int component)
{
    JointModule* m = module_of(moduleIndex);
    return m ? m->mapPoint(this, p3d, flat, component) : 0;
}

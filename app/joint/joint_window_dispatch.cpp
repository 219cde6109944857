/*
 * Forwards the joint's requests to the module record that moduleIndex selects in the module table,
 * handing over the joint itself as first argument. Window messages go through proc, while the
 * geometry's point and mapping calls go to the record's matching functions. The record is looked
 * up anew on each call, and without one the answer is 0, an empty string or null. bitmap uses both
 * routes: it asks for a resource id by message, then loads that resource from the module's
 * instance.
 */
#include "app/joint/joint_window.h"

#include "app/joint/build_watch.h"

#include "app/host/module_messages.h"
#include "app/host/module_table.h"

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
    // The module's answer is narrowed to int, so a handle or pointer must come back through
    // lParam, not as the result.
    return m ? static_cast<int>(m->proc(this, window, message, wParam, lParam)) : 0;
}

int JointWindow::mapPoint(const CutPoint* p3d, CutPoint* flat, int component)
{
    // Polled ahead of the look-up, so the build watch gets its turn even when no module answers.
    buildwatch_poll();
    JointModule* m = module_of(moduleIndex);
    return m ? m->mapPoint(this, p3d, flat, component) : 0;
}

int JointWindow::doPoint(CutPoint* out, float radius1, float radius2, float angle, int component, int end,
                         unsigned flags)
{
    buildwatch_poll();
    JointModule* m = module_of(moduleIndex);
    return m ? m->doPoint(this, out, radius1, radius2, angle, component, end, flags) : 0;
}

int JointWindow::do3DPoint(CutPoint* out, int component, float radius, float axial, float angle)
{
    buildwatch_poll();
    JointModule* m = module_of(moduleIndex);
    return m ? m->do3DPoint(this, out, component, radius, axial, angle) : 0;
}

int JointWindow::mapTo3D(CutPoint* p3d, const CutPoint* flat, int component, float flatRadius, float radius,
                         unsigned flags)
{
    buildwatch_poll();
    JointModule* m = module_of(moduleIndex);
    return m ? m->mapTo3D(this, p3d, flat, component, flatRadius, radius, flags) : 0;
}

const char* JointWindow::moduleClass() const
{
    JointModule* m = module_of(moduleIndex);
    return m ? m->className : "";
}

const char* JointWindow::moduleName() const
{
    JointModule* m = module_of(moduleIndex);
    return m ? m->name : "";
}

HBITMAP JointWindow::bitmap(int large)
{
    int id = 0;
    proc(hwndDialog, WM_USER_GET_BITMAPID, large ? BITMAPID_PROMPT_LARGE : BITMAPID_PROMPT,
         reinterpret_cast<LPARAM>(&id));
    JointModule* m = module_of(moduleIndex);
    // id stays 0 when the module leaves the message unanswered.
    if (!m || !(id & 0xFFFF))
        return nullptr;
    return LoadBitmap(m->instance, MAKEINTRESOURCE(static_cast<WORD>(id & 0xFFFF)));
}

/*
 * Brings a joint whose windows already exist into working state. It makes a surface record for
 * each named component, lets the module initialise itself and its dialog, and then activates the
 * window and requests the first refresh. The order matters: the tabs are updated both before and
 * after the module's start-up messages, since these can change the component count.
 */
#include "app/joint/joint_window.h"

#include "app/host/module_messages.h"
#include "app/settings/usage_counters.h"
#include "geometry/shape_params.h"
#include "app/joint/joint_views.h"

namespace {
constexpr int COMPONENT_MAX = 71;  // components 0 to 70 have view tabs
}

void joint_start(JointWindow* joint)
{
    if (!joint || !joint->hwndDialog || !joint->hwndChild)
        return;
    for (int i = 0; i < COMPONENT_MAX && joint->componentName(i)[0]; ++i) {
        // setShape overwrites the slot without freeing it, so an earlier record has to be deleted
        // here.
        if (static_cast<size_t>(i) < joint->shapes.size())
            delete joint->shapes[static_cast<size_t>(i)];
        joint->setShape(i, create_shapeparams(joint->componentType(i), joint, i));
    }
    if (jointViews.updateTabs)
        jointViews.updateTabs(joint, joint->hwndChild);
    joint->proc(joint->hwndDialog, WM_USER_INITDLL, 0, 0);
    joint->proc(joint->hwndDialog, WM_USER_REFRESHDLG, 0, 0);
    // The module may have held a count read from the file: the tabs follow it.
    if (jointViews.updateTabs)
        jointViews.updateTabs(joint, joint->hwndChild);
    SendMessageA(joint->hwndChild, WM_MOVE, 0, 0);
    SendMessageA(joint->hwndChild, WM_MDIACTIVATE, 0, reinterpret_cast<LPARAM>(joint->hwndChild));
    usage_count(joint->moduleClass());
    SendMessageA(joint->hwndDialog, WM_USER_REFRESH, 0, REFRESH_START);
}

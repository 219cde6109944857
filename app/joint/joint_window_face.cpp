// What the geometry asks of a joint beyond the joint's other operations: the
// module's surface answer, whether its dialog can be asked again, the errors
// of the message list, the 3D scene and the settings the 3D builders read.
#include "app/joint/joint_window.h"

#include "app/host/module_messages.h"
#include "app/settings/settings.h"

void JointWindow::fillShape(int component, ShapeParams* out)
{
    proc(hwndDialog, WM_USER_GET_SHAPEPARAMS, static_cast<WPARAM>(component), reinterpret_cast<LPARAM>(out));
}

bool JointWindow::hasDialog() const
{
    return hwndDialog != nullptr;
}

int JointWindow::errorListed(int component, int end) const
{
    return messages.find(component, end, 1);
}

int JointWindow::errorInResult(unsigned code, int component) const
{
    return mlcode_matcherror(code, component, -1);
}

SceneModel* JointWindow::sceneModel()
{
    return &scene;
}

const char* JointWindow::setting(const char* key) const
{
    const Param* p = settings.get(key);
    return p ? p->value : nullptr;
}

int JointWindow::settingInt(const char* key) const
{
    return settings_int(key);
}

int JointWindow::resolution() const
{
    return settings_resolution();
}

PathSet* JointWindow::pathStore()
{
    return &paths;
}

int JointWindow::hasMessage(int component, const char* text) const
{
    return messagelist_has(messages, component, text);
}

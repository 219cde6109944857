/*
 * Asks the joint's module, by messages through proc, for component types and path modes, and keeps
 * the component surfaces in a list indexed by component. The joint deletes the surfaces still in
 * that list when it is destroyed.
 */
#include "app/joint_window.h"

#include "app/module_messages.h"
#include "geometry/shape_params.h"

JointWindow::~JointWindow()
{
    for (ShapeParams* s : shapes)
        delete s;
}

int JointWindow::componentType(int i)
{
    // Stays 0 when the module does not answer.
    int type = 0;
    proc(hwndDialog, WM_USER_GET_COMPONENTTYPE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&type));
    return type;
}

int JointWindow::pathMode(int component, int end)
{
    int mode = PM_NONE;
    // Low word component, high word end: component 3 at end 1 gives 0x10003.
    const WPARAM which = (static_cast<WPARAM>(component) & 0xFFFF) + (static_cast<WPARAM>(end) << 16);
    proc(hwndDialog, WM_USER_GET_PATHMODE, which, reinterpret_cast<LPARAM>(&mode));
    return mode;
}

ShapeParams* JointWindow::shape(int i)
{
    if (i < 0)
        return nullptr;
    const size_t slot = static_cast<size_t>(i);
    if (slot >= shapes.size()) {
        shapes.resize(slot + 1, nullptr);
        shapes[slot] = create_shapeparams(componentType(i), this, i);
    }
    return shapes[slot];
}

void JointWindow::setShape(int i, ShapeParams* s)
{
    if (i < 0)
        return;
    const size_t slot = static_cast<size_t>(i);
    if (slot >= shapes.size())
        shapes.resize(slot + 1, nullptr);
    shapes[slot] = s;
}

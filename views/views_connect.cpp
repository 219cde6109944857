// The views' side of what a joint asks of its preview.
#include "views/views_connect.h"

#include "app/joint/joint_views.h"
#include "app/joint/joint_window.h"
#include "views/d3d_window.h"
#include "views/graphics_window.h"
#include "views/view_drag.h"

namespace {

void forget_bounds(D3DWindow* view)
{
    view->setBounds(nullptr);
}

void show_scene(D3DWindow* view, JointWindow* joint)
{
    if (joint) {
        view->loadScene(joint);
    } else {
        view->setBounds(D3DWindow::DEFAULT_BOUNDS);
        view->loadScene(nullptr);
    }
}

void destroy_3d(D3DWindow* view)
{
    delete view;
}

// The mouse over a module dialog: drags end and the line comes off the screen.
void cancel_measure()
{
    viewdrag_release();
    measure_erase();
}

}  // namespace

void views_connect()
{
    jointViews.updateTabs = graphicswindow_updatetabs;
    jointViews.createGraphics = graphicswindow_create;
    jointViews.forgetBounds = forget_bounds;
    jointViews.showScene = show_scene;
    jointViews.destroy3D = destroy_3d;
    jointViews.cancelMeasure = cancel_measure;
    jointViews.deleteTab = graphicswindow_deletetab;
    jointViews.insertTab = graphicswindow_inserttab;
}

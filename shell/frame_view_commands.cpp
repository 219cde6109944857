// Commands on the previews: the joint's units, the 3D annotation, and
// saving the preview in front as an image.
#include "shell/frame_commands.h"

#include "app/common/frame_windows.h"
#include "app/files/file_dialogs.h"
#include "app/files/file_paths.h"
#include "app/files/window_bitmap.h"
#include "app/host/module_messages.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "app/joint/open_joints.h"
#include "app/settings/settings.h"
#include "shell/frame_command_steps.h"
#include "platform/win.h"
#include "views/d3d_window.h"
#include "views/graphics_window.h"

#include <cstring>
#include <string>

namespace {

// Changes a joint's units, flips the 3D annotation for the open joints and writes the preview in
// front to an image file. A units change runs through the joint's own procedure and then a
// refresh. The annotation is stored in the settings first, and the 3D views are invalidated after
// it. The toolbar buttons follow the resulting state and are skipped while there is no toolbar.
constexpr int INCHES = 2022;
constexpr int MILLIMETRES = 2023;
constexpr int ANNOTATE = 2037;

bool inMillimetres(JointWindow* joint)
{
    return std::strcmp(joint->getS("Units"), "mm") == 0;
}

}  // namespace

void command_units(HWND frame, int id)
{
    JointWindow* joint = active_joint();
    if (!joint)
        return;
    const char* units = joint->getS("Units");
    // An id other than 2022 counts as millimetres. With 2023 and "mm" already set the command ends
    // here, so the measurement is not reset.
    if (std::strcmp(units, id == INCHES ? "in" : "mm") == 0)
        return;
    // A joint without its dialog keeps its units, and the button check below then shows those
    // unchanged units again.
    if (joint->hwndDialog) {
        focus_return(frame, joint);
        measure_reset();
        joint->proc(joint->hwndDialog, WM_USER_SETUNITS, static_cast<WPARAM>(id), 0);
        SendMessageA(joint->hwndDialog, WM_USER_REFRESH, 0, 0);
    }
    // The two buttons form a check group: pressing one releases the other,
    // so the toolbar shows the units the joint now has.
    if (toolBar)
        SendMessageA(toolBar, TB_CHECKBUTTON, inMillimetres(joint) ? MILLIMETRES : INCHES, TRUE);
}

void command_annotate3d()
{
    // Any value but 0 counts as on, so a stored 2 becomes 0.
    const int annotate = settings_int("Annotate") == 0 ? 1 : 0;
    if (toolBar)
        SendMessageA(toolBar, TB_CHECKBUTTON, ANNOTATE, annotate);
    if (Param* setting = settings.get("Annotate"))
        setting->set(annotate ? "1" : "0", 0);
    for (std::size_t i = 0; i < joints.size(); ++i) {
        JointWindow* joint = joints[i];
        joint->invalidate(PS_DISP, CV_MODEL3D, -1);
        if (joint->hwndGraphics && joint->currentView() == VIEW_3D)
            InvalidateRect(joint->hwndGraphics, nullptr, TRUE);
    }
}

void command_save3dimage(HWND frame)
{
    JointWindow* joint = active_joint();
    const int view = joint ? joint->currentView() : VIEW_NONE;
    const bool shows3D = view == VIEW_3D && joint->view3d;
    // Without a joint, view is VIEW_NONE, and this test has to fail on it before joint is
    // dereferenced; VIEW_NONE must therefore stay negative.
    const bool showsTemplate = view >= 0 && joint->hwndGraphics;
    if (!shows3D && !showsTemplate) {
        MessageBoxA(frame,
                    "You must be viewing a 3D preview or template preview in order to save its image to a file.",
                    "No image being viewed", MB_OK);
        full_redraw();
        return;
    }
    char path[PATH_BUFFER_SIZE] = {};
    const int chosen = choose_imagefile(frame, "", path);
    full_redraw();
    if (!chosen)
        return;
    if (!shows3D) {
        save_windowbitmap(joint->hwndGraphics, path);  // reports its own failures
        return;
    }
    if (joint->view3d->saveImage(path) < 0)
        MessageBoxA(frame, (std::string("The image could not be saved to ") + path + ".").c_str(), "Failed",
                    MB_OK | MB_ICONINFORMATION);
}

// The Settings command (2020, F6): the Options dialog, modal on the frame,
// then the whole screen redrawn.
#include "shell/frame_commands.h"

#include "app/common/frame_windows.h"
#include "shell/frame_command_steps.h"
#include "shell/options_dialog.h"
#include "platform/win.h"

void command_options(HWND frame)
{
    DialogBoxParamA(programInstance, "IDD_DLG_OPTIONS", frame, options_dlgproc, 0);
    full_redraw();
}

// Start-up and shutdown of the program, and the filter of its message loop.
// WinMain runs program_start, the loop, then program_release; tests run the
// same steps with the harness's pump in place of GetMessage.
#pragma once

#include "app/common/frame_windows.h"  // programInstance
#include "platform/wintypes.h"
#include "platform/win_window.h"  // MSG

class JointWindow;

extern char productCode[7];
extern int legacyWindows;
extern HMENU frameMenu;
extern HACCEL frameAccelerators;

// 1 when the first 8 characters of the command line are "/install" in any case.
int install_requested(const char* cmdLine);
// Registers the five window classes in order; 0 at the first failure.
int register_classes();
// Settings, modules, the frame with its bars; opens the command-line file.
// 0 when the frame or the MDI client is missing.
int init_instance(const char* cmdLine, int showCommand);
// Steps of WinMain before the loop: 0 means end now (install run or failure),
// 1 run the loop.
int program_start(HINSTANCE instance, const char* cmdLine, int showCommand);
// Accelerators, then the dialogs of the open joints, then the MDI keys:
// true when one of them took the message.
bool message_filter(MSG& msg);
int message_loop();
// Settings, then modules and the table, then the shared tab font.
void program_release();

// Opens a joint or project file (mode 0, no host); 0 on success, the joint
// opened in *joint or null. The file reader installs itself here; until it
// has, every open fails.
using DocfileOpener = int (*)(const char* path, JointWindow** joint, JointWindow* host, int mode);
extern DocfileOpener docfileOpener;
// Lays the joint out and activates it as after an open (the given joint,
// else the last of the list).
void activate_opened(JointWindow* joint);

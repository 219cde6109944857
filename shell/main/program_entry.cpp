// The program's entry: start-up, the message loop, and the release of the
// global objects once the loop has ended.
#include "shell/startup.h"
#include "platform/entry/winmain.h"
#include "platform/win.h"

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR cmdLine, int showCommand)
{
    if (!program_start(instance, cmdLine, showCommand))
        return 0;
    message_loop();
    program_release();
    return 0;
}

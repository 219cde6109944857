/*
 * Turns a key press that matches an accelerator entry into WM_COMMAND. The command is sent, so the
 * window has handled it by the time 1 is returned; 0 leaves the message to the caller.
 */
#include "platform/window/internal_menu_accelerators.h"

using namespace tubrix_platform::shellarea;

int TranslateAcceleratorA(HWND window, HACCEL table, MSG* msg)
{
    const std::vector<ACCEL>* entries = findAccelerators(table);
    if (!entries || !msg || !IsWindow(window))
        return 0;
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)
        return 0;
    bool control = GetKeyState(VK_CONTROL) < 0;
    bool shift = GetKeyState(VK_SHIFT) < 0;
    // WM_SYSKEYDOWN counts as Alt held, whatever the key state says.
    bool alt = msg->message == WM_SYSKEYDOWN || GetKeyState(VK_MENU) < 0;
    WORD command = 0;
    if (!matchAccelerator(*entries, static_cast<WORD>(msg->wParam), control, shift, alt, command))
        return 0;
    // The 1 in the high word marks an accelerator; menu choices arrive with 0 there.
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(command, 1), 0);
    return 1;
}

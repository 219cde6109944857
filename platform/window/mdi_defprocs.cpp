// DefFrameProcA, DefMDIChildProcA and TranslateMDISysAccel.
#include "platform/window/internal_mdi.h"
#include "platform/win_menu.h"

using namespace tubrix_platform;
using namespace tubrix_platform::shellarea;

// Default handling for the frame window. Messages not dealt with here, and commands outside the
// child id range, go on to DefWindowProcA.
LRESULT DefFrameProcA(HWND frame, HWND client, UINT message, WPARAM wParam, LPARAM lParam)
{
    MdiClientState* state = mdiClientOf(client);
    switch (message) {
    case WM_COMMAND:
        // A Window-menu item activates its child.
        if (state) {
            UINT id = LOWORD(wParam);
            if (id >= state->firstId && id < state->firstId + state->children.size()) {
                // Ids match list places: with firstId 1000 and three children, 1001 selects
                // children[1]. forgetChild renumbers to keep this true.
                HWND child = state->children[id - state->firstId];
                if (IsIconic(child))
                    restoreChild(client, child);
                activateChild(client, child);
                return 0;
            }
        }
        break;
    case WM_SIZE:
        if (state) {
            RECT r{};
            GetClientRect(frame, &r);
            // The MDI client fills the whole client area of the frame.
            MoveWindow(client, 0, 0, r.right, r.bottom, TRUE);
        }
        return 0;
    case WM_SETFOCUS:
        // The frame does not keep the focus itself but passes it to the client.
        if (IsWindow(client)) {
            SetFocus(client);
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcA(frame, message, wParam, lParam);
}

LRESULT DefMDIChildProcA(HWND child, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE:
        // WM_NCCREATE comes before WM_CREATE, so the caption strip is already reserved when the
        // program sets up its child.
        attachCaption(child);
        break;
    case WM_NCDESTROY:
        // A child the program destroyed itself leaves the list as well.
        if (HWND client = mdiClientOfChild(child)) {
            Window* clientWindow = findWindow(client);
            // When the whole client is going down, no sibling is activated, as it is about to be
            // destroyed too.
            if (clientWindow && !clientWindow->destroying)
                handOverActivation(client, child);
            forgetChild(client, child);
        }
        break;
    case WM_CLOSE:
        if (HWND client = mdiClientOfChild(child)) {
            // Closing goes through the client so that destroyChild can pass on the activation
            // first. Returning here keeps the default procedure from destroying the window as
            // well.
            SendMessageA(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0);
            return 0;
        }
        break;
    case WM_SETTEXT: {
        // The default procedure stores the new title first, because the menu and captions read it
        // back from the window.
        LRESULT result = DefWindowProcA(child, message, wParam, lParam);
        if (HWND client = mdiClientOfChild(child)) {
            rebuildWindowMenu(client);
            refreshCaptions(client);
        }
        return result;
    }
    case WM_SYSCOMMAND: {
        HWND client = mdiClientOfChild(child);
        if (!client)
            break;
        // The low four bits of a system command are used internally by the system and must be
        // masked off before comparing.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessageA(child, WM_CLOSE, 0, 0); return 0;
        case SC_MAXIMIZE: maximizeChild(client, child); return 0;
        case SC_MINIMIZE: minimizeChild(client, child); return 0;
        case SC_RESTORE: restoreChild(client, child); return 0;
        case SC_NEXTWINDOW: SendMessageA(client, WM_MDINEXT, reinterpret_cast<WPARAM>(child), lParam); return 0;
        default: break;
        }
        break;
    }
    case WM_SETFOCUS:
    case WM_MOUSEACTIVATE: {
        // Focus or a click inside a child makes it the active one.
        LRESULT result = DefWindowProcA(child, message, wParam, lParam);
        HWND client = mdiClientOfChild(child);
        MdiClientState* state = mdiClientOf(client);
        // Skipped when the child is already active, which ends the loop when activateChild itself
        // sets the focus.
        if (state && state->active != child && IsWindow(child))
            activateChild(client, child);
        return result;
    }
    default:
        break;
    }
    return DefWindowProcA(child, message, wParam, lParam);
}

// Handles Ctrl+F4 to close the active child and Ctrl+F6 to move to the next, or with Shift the
// previous. Returns TRUE when the message was used up, so the caller should not dispatch it.
BOOL TranslateMDISysAccel(HWND client, MSG* msg)
{
    MdiClientState* state = mdiClientOf(client);
    if (!state || !msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    if (msg->hwnd != client && !IsChild(client, msg->hwnd))
        return FALSE;
    // A negative key state means the key is down: Ctrl must be held and Alt must not.
    if (GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0)
        return FALSE;
    HWND active = IsWindow(state->active) ? state->active : nullptr;
    if (!active)
        return FALSE;
    if (msg->wParam == static_cast<WPARAM>(VK_F4)) {
        SendMessageA(active, WM_SYSCOMMAND, SC_CLOSE, 0);
        return TRUE;
    }
    if (msg->wParam == static_cast<WPARAM>(VK_F6)) {
        SendMessageA(client, WM_MDINEXT, reinterpret_cast<WPARAM>(active), GetKeyState(VK_SHIFT) < 0 ? 1 : 0);
        return TRUE;
    }
    return FALSE;
}

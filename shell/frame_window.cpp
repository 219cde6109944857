// The frame's procedure, the dropped files and the MDI client subclass with
// the start screen shown while no joint is open.
#include "shell/frame_window.h"

#include "app/common/frame_windows.h"
#include "app/joint/joint_window.h"
#include "app/joint/open_joints.h"
#include "shell/open_screen.h"
#include "shell/startup.h"
#include "platform/win.h"
#include "views/graphics_window.h"
#include "views/view_drag.h"

namespace {

// Handles the frame's messages and keeps the start screen in step with the list of open joints.
// Creating the frame also creates the MDI client, whose procedure is replaced by
// mdiclient_wndproc; the earlier one is kept in savedClientProc and still gets most of the
// client's messages. The client's paint handler makes the start screen when no joint is open and
// destroys it once one is, so whatever invalidates the client also brings that check about.
constexpr int MAX_DROPPED_FILES = 69;
WNDPROC savedClientProc = nullptr;

// Positions are in the client's own coordinates, which suits a child window: 400 wide in an area
// of 1000 goes to x = 300. A window larger than the area gets a negative offset and overhangs on
// both sides.
void centreInClient(HWND hwnd, HWND client)
{
    RECT area{}, own{};
    GetClientRect(client, &area);
    GetWindowRect(hwnd, &own);
    const int w = own.right - own.left, h = own.bottom - own.top;
    SetWindowPos(hwnd, nullptr, (area.right - w) / 2, (area.bottom - h) / 2, w, h, SWP_NOZORDER);
}

void clearStatus(std::initializer_list<WPARAM> parts)
{
    if (!statusBar)
        return;
    for (WPARAM part : parts)
        SendMessageA(statusBar, SB_SETTEXTA, part, reinterpret_cast<LPARAM>(""));
}

void createClient(HWND frame)
{
    // The fourth top-level menu (index 3) receives the list of child windows, whose ids count up
    // from 4100. Reordering the menu bar means changing this index.
    CLIENTCREATESTRUCT ccs{GetSubMenu(GetMenu(frame), 3), 4100};
    clientWindow = CreateWindowExA(0, "mdiclient", nullptr, WS_CHILD | WS_CLIPCHILDREN, 0, 0, 0, 0, frame, nullptr,
                                   programInstance, &ccs);
    if (!clientWindow)
        return;
    savedClientProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(clientWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&mdiclient_wndproc)));
    ShowWindow(clientWindow, SW_SHOW);
    DragAcceptFiles(frame, TRUE);
}

}  // namespace

void frame_dropfiles(HDROP drop)
{
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFFu, nullptr, 0);
    // A drop of 70 files or more opens none of them. DragFinish below still has to run, which is
    // why the loop is left with break and not with return.
    if (count >= 1 && count <= MAX_DROPPED_FILES) {
        for (UINT i = 0; i < count; ++i) {
            char path[260] = {};
            DragQueryFileA(drop, i, path, sizeof path);
            if (!path[0])
                continue;
            JointWindow* opened = nullptr;
            if (!docfileOpener || docfileOpener(path, &opened, nullptr, 0) != 0)
                break;
            activate_opened(opened);
        }
    }
    DragFinish(drop);
}

LRESULT frame_wndproc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        createClient(hwnd);
        return 0;
    case WM_SIZE:
        frame_layout(hwnd);
        return 0;
    case WM_CLOSE:
        // A refusal to close the joints keeps the frame open; returning 0 stops the default
        // handling from destroying it anyway.
        if (joints_closeall())
            DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header && header->code == TTN_NEEDTEXTA) {
            auto* tip = reinterpret_cast<NMTTDISPINFOA*>(lParam);
            tip->hinst = programInstance;
            if (const char* text = frame_tooltip(header->idFrom))
                tip->lpszText = const_cast<LPSTR>(text);
        }
        return 1;
    }
    case WM_NCMOUSEMOVE:
    case WM_MOUSEMOVE:
        viewdrag_release();
        measure_erase();
        return 0;
    case WM_COMMAND:
        // An accelerator sets the high word to 1. Accelerator 2022 arrives as 0x107E6 and is
        // handled like the menu command, while 0x8005 arrives as 0x18005, is over the limit and
        // becomes accelerator command 5.
        if (wParam <= 0x17FFF)
            return frame_command(hwnd, LOWORD(wParam));
        frame_acceleratorcommand(hwnd, static_cast<int>(wParam & 0xFFF));
        return 0;
    case WM_INITMENUPOPUP:
        frame_initmenupopup(hwnd, reinterpret_cast<HMENU>(wParam));
        return 0;
    case WM_DROPFILES:
        frame_dropfiles(reinterpret_cast<HDROP>(wParam));
        return 0;
    default:
        return DefFrameProcA(hwnd, clientWindow, message, wParam, lParam);
    }
}

LRESULT mdiclient_wndproc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        if (openScreen) {
            DestroyWindow(openScreen);
            openScreen = nullptr;
        }
        break;
    case WM_SIZE:
        InvalidateRect(hwnd, nullptr, TRUE);
        if (openScreen)
            centreInClient(openScreen, hwnd);
        break;
    case WM_PAINT: {
        // The empty paint marks the area as valid; without it WM_PAINT would keep coming.
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        // If the dialog cannot be created, openScreen stays null and the next paint tries again.
        if (!openScreen && joints.empty()) {
            openScreen = CreateDialogParamA(programInstance, "IDD_OPENSCREEN", hwnd, openscreen_dlgproc, 0);
            if (openScreen) {
                centreInClient(openScreen, hwnd);
                ShowWindow(openScreen, SW_SHOW);
            }
            clearStatus({0, 1, 2});
        } else if (!joints.empty() && openScreen) {
            DestroyWindow(openScreen);
            openScreen = nullptr;
        }
        return 0;
    }
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
        // The text is cleared only when there is some, so pointer moves do not keep redrawing the
        // status bar.
        if (clientWindow && statusBar && LOWORD(SendMessageA(statusBar, SB_GETTEXTLENGTHA, 0, 0)) > 0)
            clearStatus({0});
        measure_erase();
        break;
    default:
        break;
    }
    return CallWindowProcA(savedClientProc, hwnd, message, wParam, lParam);
}

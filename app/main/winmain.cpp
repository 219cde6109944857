// Start-up: for now an empty frame window titled "Tubrix" and the message loop.
#include "platform/entry/winmain.h"
#include "platform/win.h"

namespace {

LRESULT frame_wndproc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        // Posts WM_QUIT, which makes GetMessageA return 0 and so ends the loop in WinMain.
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = frame_wndproc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // A class brush may be a system colour index plus one; the offset keeps index 0 distinct from
    // a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "mdiframe";
    if (!RegisterClassA(&wc))
        return 0;
    // The class name must equal the one registered above, or creation fails.
    HWND frame = CreateWindowExA(0, "mdiframe", "Tubrix", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (!frame)
        return 0;
    ShowWindow(frame, showCommand);
    UpdateWindow(frame);
    MSG msg;
    // GetMessageA returns -1 on an error, so the test is for a positive result, not merely
    // nonzero.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // For WM_QUIT, wParam carries the code given to PostQuitMessage.
    return static_cast<int>(msg.wParam);
}

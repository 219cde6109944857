// Stand-ins for the button, edit and static classes until the window core
// supplies them, so the dialog tests can make their controls. Registered as
// program classes; to be removed once the core's controls exist.
#include "platform/win.h"

#include <gtest/gtest.h>

namespace {

LRESULT standInProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == BM_GETCHECK)
        return static_cast<LRESULT>(GetWindowLongPtrA(hwnd, 0));
    if (message == BM_SETCHECK) {
        SetWindowLongPtrA(hwnd, 0, static_cast<LONG_PTR>(wParam));
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

struct StandInControls : ::testing::Environment {
    void SetUp() override
    {
        WNDCLASSA probe{};
        for (const char* name : {"Button", "Edit", "Static"}) {
            if (GetClassInfoA(nullptr, name, &probe))
                continue;  // the real class exists
            WNDCLASSA wc{};
            wc.lpfnWndProc = &standInProc;
            wc.lpszClassName = name;
            RegisterClassA(&wc);
        }
    }
};

[[maybe_unused]] ::testing::Environment* const standIns = ::testing::AddGlobalTestEnvironment(new StandInControls);

}  // namespace

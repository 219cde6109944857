// The MDI client and children: creation through WM_MDICREATE, activation
// messages and their parameters, the Window menu list, arranging, closing,
// the MDI keys and a subclassed client.
#include "platform/win.h"
#include "platform/testing/harness.h"
#include "platform/testing/shell_driving.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <utility>
#include <vector>

namespace {
struct Seen {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Seen> seen;
HWND client = nullptr;
LPARAM createdWith = 0;
WNDPROC savedClientProc = nullptr;
int subclassPaints = 0;

LRESULT frameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        CLIENTCREATESTRUCT ccs{GetSubMenu(GetMenu(hwnd), 0), 4100};
        client = CreateWindowExA(0, "mdiclient", nullptr, WS_CHILD | WS_CLIPCHILDREN, 0, 0, 0, 0, hwnd, nullptr,
                                 nullptr, &ccs);
        ShowWindow(client, SW_SHOW);
        return 0;
    }
    return DefFrameProcA(hwnd, client, message, wParam, lParam);
}

LRESULT childProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        createdWith = static_cast<MDICREATESTRUCTA*>(cs->lpCreateParams)->lParam;
        break;
    }
    case WM_MDIACTIVATE:
    case WM_DESTROY:
    case WM_CLOSE:
        seen.push_back({hwnd, message, wParam, lParam});
        break;
    default:
        break;
    }
    return DefMDIChildProcA(hwnd, message, wParam, lParam);
}

// The program's subclass: it paints the client itself and leaves the rest
// to the saved procedure.
LRESULT subclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        ++subclassPaints;
        return 0;
    }
    return CallWindowProcA(savedClientProc, hwnd, message, wParam, lParam);
}

class Mdi : public ::testing::Test {
protected:
    void SetUp() override
    {
        seen.clear();
        client = nullptr;
        subclassPaints = 0;
        WNDCLASSA wc{};
        wc.lpfnWndProc = frameProc;
        wc.lpszClassName = "mdiframe";
        ASSERT_NE(RegisterClassA(&wc), 0);
        wc.lpfnWndProc = childProc;
        wc.lpszClassName = "kxChildWindow";
        ASSERT_NE(RegisterClassA(&wc), 0);
        HMENU bar = CreateMenu();
        windowMenu = CreatePopupMenu();
        AppendMenuA(windowMenu, MF_STRING, 4001, "&Tile");
        AppendMenuA(windowMenu, MF_STRING, 4002, "&Cascade");
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(windowMenu), "&Window");
        frame = CreateWindowExA(0, "mdiframe", "Tubrix", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 800, 600,
                                nullptr, bar, nullptr, nullptr);
        ASSERT_NE(client, nullptr);
        ShowWindow(frame, SW_SHOW);
        savedClientProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(client, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&subclassProc)));
    }
    void TearDown() override { DestroyWindow(frame); }

    HWND create(const char* title, DWORD style = 0, LPARAM joint = 0)
    {
        MDICREATESTRUCTA mcs{"kxChildWindow", title, nullptr, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, style, joint};
        return reinterpret_cast<HWND>(SendMessageA(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    }

    std::vector<Seen> take(UINT message)
    {
        std::vector<Seen> matching;
        for (const Seen& s : seen)
            if (s.message == message)
                matching.push_back(s);
        seen.clear();
        return matching;
    }

    HWND active(BOOL* maximized = nullptr)
    {
        return reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(maximized)));
    }

    std::vector<std::string> windowList()
    {
        std::vector<std::string> items;
        for (int i = 0; i < GetMenuItemCount(windowMenu); ++i) {
            char text[64] = "";
            GetMenuStringA(windowMenu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            UINT state = GetMenuState(windowMenu, static_cast<UINT>(i), MF_BYPOSITION);
            items.push_back(state & MF_SEPARATOR ? "-" : std::string(text) + (state & MF_CHECKED ? " *" : ""));
        }
        return items;
    }

    HWND frame = nullptr;
    HMENU windowMenu = nullptr;
};

RECT rectOf(HWND hwnd)
{
    return tubrix_test::info(hwnd).rect;
}
}  // namespace

TEST_F(Mdi, CreateHandsTheJointToTheChildAndActivatesIt)
{
    HWND alpha = create("Alpha", 0, 1234);
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(createdWith, 1234);
    EXPECT_EQ(GetParent(alpha), client);
    EXPECT_EQ(GetDlgCtrlID(alpha), 4100);
    auto activations = take(WM_MDIACTIVATE);
    ASSERT_EQ(activations.size(), 1u);
    EXPECT_EQ(activations[0].wParam, 0u);  // nothing was active
    EXPECT_EQ(activations[0].lParam, reinterpret_cast<LPARAM>(alpha));

    HWND beta = create("Beta");
    activations = take(WM_MDIACTIVATE);
    // The deactivated child first, then the new one; both hear (old, new).
    ASSERT_EQ(activations.size(), 2u);
    EXPECT_EQ(activations[0].hwnd, alpha);
    EXPECT_EQ(activations[1].hwnd, beta);
    for (const Seen& s : activations) {
        EXPECT_EQ(s.wParam, reinterpret_cast<WPARAM>(alpha));
        EXPECT_EQ(s.lParam, reinterpret_cast<LPARAM>(beta));
    }
    BOOL maximized = TRUE;
    EXPECT_EQ(active(&maximized), beta);
    EXPECT_FALSE(maximized);
    EXPECT_EQ(GetDlgCtrlID(beta), 4101);
}

TEST_F(Mdi, ActivationThroughTheClientAndDirectlyToAChild)
{
    HWND alpha = create("Alpha");
    HWND beta = create("Beta");
    seen.clear();
    SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(alpha), 0);
    auto activations = take(WM_MDIACTIVATE);
    ASSERT_EQ(activations.size(), 2u);
    EXPECT_EQ(activations[0].hwnd, beta);
    EXPECT_EQ(activations[0].wParam, reinterpret_cast<WPARAM>(beta));
    EXPECT_EQ(activations[0].lParam, reinterpret_cast<LPARAM>(alpha));
    EXPECT_EQ(active(), alpha);
    EXPECT_EQ(GetFocus(), alpha);

    // The program's own WM_MDIACTIVATE(0, child) to a child runs only that
    // child's handler: the client's activation stays as it was.
    SendMessageA(beta, WM_MDIACTIVATE, 0, reinterpret_cast<LPARAM>(beta));
    activations = take(WM_MDIACTIVATE);
    ASSERT_EQ(activations.size(), 1u);
    EXPECT_EQ(activations[0].hwnd, beta);
    EXPECT_EQ(active(), alpha);

    // Activating the active child again says nothing.
    SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(alpha), 0);
    EXPECT_TRUE(take(WM_MDIACTIVATE).empty());
    // A click on a child's caption activates it.
    tubrix_test::clickMdiCaption(beta);
    EXPECT_EQ(active(), beta);
}

TEST_F(Mdi, WindowMenuListsTheChildrenAndItsCommandsActivateThem)
{
    EXPECT_EQ(windowList(), (std::vector<std::string>{"&Tile", "&Cascade"}));
    HWND alpha = create("Alpha");
    HWND beta = create("Beta");
    EXPECT_EQ(windowList(), (std::vector<std::string>{"&Tile", "&Cascade", "-", "&1 Alpha", "&2 Beta *"}));
    SetWindowTextA(alpha, "Renamed");
    EXPECT_EQ(windowList()[3], "&1 Renamed");

    // The frame's common ending: the id reaches DefFrameProc.
    SendMessageA(frame, WM_COMMAND, 4100, 0);
    EXPECT_EQ(active(), alpha);
    EXPECT_EQ(windowList()[3], "&1 Renamed *");

    // Destroying the active child activates the next and renumbers the list.
    seen.clear();
    SendMessageA(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(alpha), 0);
    EXPECT_FALSE(IsWindow(alpha));
    EXPECT_EQ(active(), beta);
    EXPECT_EQ(GetDlgCtrlID(beta), 4100);
    EXPECT_EQ(windowList(), (std::vector<std::string>{"&Tile", "&Cascade", "-", "&1 Beta *"}));
    bool destroyed = false;
    for (const Seen& s : seen)
        destroyed |= s.hwnd == alpha && s.message == WM_DESTROY;
    EXPECT_TRUE(destroyed);

    // A child the program destroys itself leaves the list too.
    HWND gamma = create("Gamma");
    DestroyWindow(gamma);
    EXPECT_EQ(active(), beta);
    EXPECT_EQ(windowList(), (std::vector<std::string>{"&Tile", "&Cascade", "-", "&1 Beta *"}));

    SendMessageA(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(beta), 0);
    EXPECT_EQ(active(), nullptr);
    EXPECT_EQ(windowList(), (std::vector<std::string>{"&Tile", "&Cascade"}));
}

TEST_F(Mdi, TileCascadeAndMaximise)
{
    HWND a = create("A");
    HWND b = create("B");
    RECT area{};
    GetClientRect(client, &area);
    SendMessageA(client, WM_MDITILE, MDITILE_HORIZONTAL, 0);
    RECT ra = rectOf(a), rb = rectOf(b);
    // One above the other, each the full width.
    EXPECT_EQ(ra.left, 0);
    EXPECT_EQ(ra.right, area.right);
    EXPECT_EQ(ra.top, 0);
    EXPECT_EQ(ra.bottom, rb.top);
    EXPECT_EQ(rb.bottom, area.bottom);
    SendMessageA(client, WM_MDITILE, MDITILE_VERTICAL, 0);
    EXPECT_EQ(rectOf(a).right, rectOf(b).left);

    SendMessageA(client, WM_MDICASCADE, 0, 0);
    ra = rectOf(a);
    rb = rectOf(b);
    EXPECT_GT(rb.left, ra.left);
    EXPECT_EQ(rb.left - ra.left, rb.top - ra.top);
    EXPECT_EQ(ra.right - ra.left, rb.right - rb.left);

    HWND big = create("Big", WS_MAXIMIZE);
    BOOL maximized = FALSE;
    EXPECT_EQ(active(&maximized), big);
    EXPECT_TRUE(maximized);
    EXPECT_TRUE(IsZoomed(big));
    RECT rbig = rectOf(big);
    EXPECT_EQ(rbig.right - rbig.left, area.right);
    EXPECT_EQ(rbig.bottom - rbig.top, area.bottom);
    // The next active child takes the maximised state over.
    SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);
    EXPECT_TRUE(IsZoomed(a));
    EXPECT_FALSE(IsZoomed(big));
    SendMessageA(client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(a), 0);
    EXPECT_EQ(rectOf(a).left, ra.left);
    EXPECT_TRUE(SendMessageA(client, WM_MDIICONARRANGE, 0, 0));
}

TEST_F(Mdi, CloseGoesThroughTheChildAndTheClient)
{
    HWND a = create("A");
    HWND b = create("B");
    // Ctrl+F6 moves on, Ctrl+F4 closes the active child through WM_CLOSE.
    tubrix_test::setKeyState(VK_CONTROL, true);
    MSG f6{b, WM_KEYDOWN, static_cast<WPARAM>(VK_F6), 0, 0, {}, 0, 0};
    EXPECT_TRUE(TranslateMDISysAccel(client, &f6));
    EXPECT_EQ(active(), a);
    seen.clear();
    MSG f4{a, WM_KEYDOWN, static_cast<WPARAM>(VK_F4), 0, 0, {}, 0, 0};
    EXPECT_TRUE(TranslateMDISysAccel(client, &f4));
    tubrix_test::setKeyState(VK_CONTROL, false);
    EXPECT_EQ(take(WM_CLOSE).size(), 1u);
    EXPECT_FALSE(IsWindow(a));
    EXPECT_EQ(active(), b);
    MSG plain{b, WM_KEYDOWN, static_cast<WPARAM>(VK_F4), 0, 0, {}, 0, 0};
    EXPECT_FALSE(TranslateMDISysAccel(client, &plain));

    // The caption's close button asks the child, too.
    tubrix_test::clickMdiClose(b);
    tubrix_test::pump();
    EXPECT_FALSE(IsWindow(b));
    EXPECT_NE(SendMessageA(create("C"), WM_QUERYENDSESSION, 0, 0), 0);
}

TEST_F(Mdi, TheSubclassedClientPaintsItselfAndStillRunsTheChildren)
{
    InvalidateRect(client, nullptr, TRUE);
    tubrix_test::pump();
    EXPECT_GT(subclassPaints, 0);
    HWND a = create("A");
    EXPECT_TRUE(IsWindow(a));
    EXPECT_EQ(active(), a);
    // The frame's size reaches the client through DefFrameProc.
    MoveWindow(frame, 0, 0, 500, 400, TRUE);
    RECT frameClient{}, clientRect{};
    GetClientRect(frame, &frameClient);
    GetClientRect(client, &clientRect);
    EXPECT_EQ(clientRect.right, frameClient.right);
    EXPECT_EQ(clientRect.bottom, frameClient.bottom);
}

// A child's own window moved up over its caption strip (a scrolled dialog)
// and raised stays beneath the caption.
TEST_F(Mdi, TheCaptionStaysAboveTheChildsOwnWindows)
{
    HWND a = create("A");
    SendMessageA(client, WM_MDICASCADE, 0, 0);
    tubrix_test::pump();
    HWND panel = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_BLACKRECT, 0, -40, 200, 120, a, nullptr,
                                 nullptr, nullptr);
    ASSERT_NE(panel, nullptr);
    SetWindowPos(panel, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    tubrix_test::pump();
    const QImage shown = tubrix_test::pixels(a);
    const QColor caption = shown.pixelColor(60, 8);
    EXPECT_NE(caption, QColor(Qt::black)) << "the panel covers the caption";
    EXPECT_EQ(shown.pixelColor(60, 60), QColor(Qt::black)) << "the panel shows in the client area";
}

// A child's window that runs past the client area on every side (a panel
// taller than the child) shows only inside it: the child's border stays
// drawn, and a point on the border belongs to the child.
TEST_F(Mdi, AChildsOwnWindowIsClippedToItsClientArea)
{
    HWND a = create("A");
    SendMessageA(client, WM_MDICASCADE, 0, 0);
    tubrix_test::pump();
    RECT area{};
    GetClientRect(a, &area);
    HWND panel = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_BLACKRECT | SS_NOTIFY, -10, 0, area.right + 20,
                                 area.bottom + 20, a, nullptr, nullptr, nullptr);
    ASSERT_NE(panel, nullptr);
    tubrix_test::pump();
    const QImage shown = tubrix_test::pixels(a);
    const int w = shown.width(), h = shown.height();
    for (const QPoint& border : {QPoint(w / 2, h - 1), QPoint(0, h / 2), QPoint(w - 1, h / 2)})
        EXPECT_NE(shown.pixelColor(border), QColor(Qt::black)) << "the panel covers the border at " << border.x()
                                                               << "," << border.y();
    EXPECT_EQ(shown.pixelColor(w / 2, h - 3), QColor(Qt::black)) << "the panel shows in the client area";
    EXPECT_EQ(shown.pixelColor(2, h / 2), QColor(Qt::black));

    RECT frame{};
    GetWindowRect(a, &frame);
    EXPECT_EQ(WindowFromPoint(POINT{(frame.left + frame.right) / 2, frame.bottom - 1}), a);
    EXPECT_EQ(WindowFromPoint(POINT{(frame.left + frame.right) / 2, frame.bottom - 3}), panel);
}

// A cascade lays the children out from the one furthest back to the one in
// front, the active one last: each lies over the one before it, so every
// caption shows, whichever child was active.
TEST_F(Mdi, ACascadeShowsEveryCaptionWithTheActiveChildInFront)
{
    HWND a = create("A");
    HWND b = create("B");
    HWND c = create("C");
    SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);
    SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(c), 0);
    SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);  // in front to back: A, C, B
    SendMessageA(client, WM_MDICASCADE, 0, 0);
    tubrix_test::pump();
    EXPECT_EQ(active(), a);
    EXPECT_EQ(tubrix_test::children(client), (std::vector<HWND>{a, c, b}));
    // Each steps down by exactly the caption and border of the one behind
    // it: the one behind shows its caption and nothing of its client.
    for (auto [behind, front] : {std::pair{b, c}, std::pair{c, a}}) {
        RECT frame{};
        GetWindowRect(behind, &frame);
        POINT clientTop{0, 0};
        ClientToScreen(behind, &clientTop);
        EXPECT_EQ(rectOf(front).top - rectOf(behind).top, clientTop.y - frame.top) << tubrix_test::text(front);
    }

    // Each caption shows its own colour where the picture of the client has it.
    const QImage shown = tubrix_test::pixels(client);
    for (HWND child : {a, b, c}) {
        const RECT r = rectOf(child);
        const QImage own = tubrix_test::pixels(child);
        const QPoint inCaption(r.left + 40, r.top + 8);
        EXPECT_EQ(shown.pixelColor(inCaption), own.pixelColor(40, 8)) << tubrix_test::text(child) << " is covered";
    }
}

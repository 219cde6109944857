// The "mdiclient" class: a window painted through the layer (so a subclass
// may paint it), whose procedure creates, activates, arranges and destroys
// the MDI children.
#include "platform/window/internal_mdi.h"
#include "platform/window/internal_mdi_layout.h"
#include "platform/window/predefined_classes.h"
#include "platform/win_menu.h"

#include <algorithm>
#include <map>
#include <string>

namespace tubrix_platform::shellarea {

namespace {
// Rectangles to go back to, keyed by child window and shared by all MDI clients. rememberPlace
// fills an entry, restoreChild reads it and forgetChild erases it, so a handle value used again
// later does not inherit an old place.
std::map<HWND, MdiChildPlace>& places()
{
    // Built on the first call, so it does not depend on the initialisation order of other statics.
    static std::map<HWND, MdiChildPlace> table;
    return table;
}

// The rectangle starts at the client's own origin, the same coordinates MoveWindow expects for its
// children. It stays all zero if the size cannot be read.
RECT clientArea(HWND client)
{
    RECT r{};
    GetClientRect(client, &r);
    return r;
}

void moveChild(HWND child, const RECT& r)
{
    // MoveWindow wants a size, not corners: {10, 20, 110, 70} becomes position 10, 20 and size 100
    // by 50.
    MoveWindow(child, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

// Must run before the maximized or minimized flag is set. While either is set the current
// rectangle is not the normal one, so the entry keeps what it had.
void rememberPlace(HWND child)
{
    MdiChildPlace& place = places()[child];
    Window* w = findWindow(child);
    if (w && !w->maximized && !w->minimized) {
        place.restore = w->rect;
        place.hasRestore = true;
    }
}

// Where a new child goes when the program leaves it to the layer.
RECT defaultPlace(HWND client, int index)
{
    RECT area = clientArea(client);
    // The cascade is worked out for all places up to this one and the last is taken, so with two
    // children present the third gets offset 2 * mdiCascadeStep, or less once the cascade has
    // started over.
    std::vector<RECT> cascade = cascadeRects(index + 1, area, mdiCascadeStep);
    return cascade.empty() ? area : cascade.back();
}

// Order matters here: the window is created, put on the list, shown, given its maximised or
// minimised state and then activated. Messages sent on the way run the program's own code, which
// may destroy the child or the client, so both are looked up again. Returns null if the child did
// not survive.
HWND createChild(HWND client, MdiClientState& state, MDICREATESTRUCTA* create)
{
    if (!create || !create->szClass)
        return nullptr;
    int index = static_cast<int>(state.children.size());
    RECT place = defaultPlace(client, index);
    // CW_USEDEFAULT in x settles y as well, and in cx settles cy. The value passed in y or cy is
    // then ignored.
    int x = create->x == CW_USEDEFAULT ? place.left : create->x;
    int y = create->x == CW_USEDEFAULT ? place.top : create->y;
    int cx = create->cx == CW_USEDEFAULT ? place.right - place.left : create->cx;
    int cy = create->cx == CW_USEDEFAULT ? place.bottom - place.top : create->cy;
    // The two state bits are taken out of the creation style and applied at the end through
    // maximizeChild and minimizeChild, which first record the normal rectangle to restore to.
    bool maximized = create->style & WS_MAXIMIZE;
    bool minimized = create->style & WS_MINIMIZE;
    DWORD style = (create->style & ~(WS_MAXIMIZE | WS_MINIMIZE | WS_VISIBLE | WS_POPUP)) | WS_CHILD | WS_CLIPSIBLINGS |
                  WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    // The id is firstId plus the place in the list. The Window menu uses the same numbers, and
    // DefFrameProcA turns a menu id back into a list index by subtraction.
    UINT id = state.firstId + static_cast<UINT>(index);
    HWND child = CreateWindowExA(WS_EX_MDICHILD, create->szClass, create->szTitle, style, x, y, cx, cy, client,
                                 reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), create->hOwner, create);
    // The state is fetched afresh because the child's procedure has already run during creation.
    MdiClientState* live = mdiClientOf(client);
    if (!child || !live)
        return nullptr;
    // The child has to be listed before activateChild is called, which ignores windows that are
    // not on the list.
    live->children.push_back(child);
    rebuildWindowMenu(client);
    ShowWindow(child, SW_SHOW);
    BringWindowToTop(child);
    // A new child is maximised when asked, or when the active one is.
    HWND previous = live->active;
    // Read before the activation below, which replaces the active child and restores the former
    // one if it was maximised.
    Window* before = findWindow(previous);
    if (maximized || (before && before->maximized))
        maximizeChild(client, child);
    else if (minimized)
        minimizeChild(client, child);
    activateChild(client, child);
    return findWindow(child) ? child : nullptr;
}

// Path for WM_MDIDESTROY; handles that are not on this client's list are ignored. Activation moves
// on while the child still exists, so it can still receive its WM_MDIACTIVATE.
void destroyChild(HWND client, HWND child)
{
    MdiClientState* state = mdiClientOf(client);
    if (!state || std::find(state->children.begin(), state->children.end(), child) == state->children.end())
        return;
    handOverActivation(client, child);
    DestroyWindow(child);
    // A child that uses DefMDIChildProcA has already been forgotten during WM_NCDESTROY, and the
    // second call then finds nothing to remove. For a child with another procedure this is the
    // call that clears the list.
    forgetChild(client, child);
}

// Visible children whose minimised state matches, in list order. A maximised child counts as not
// minimised, so arrange restores those before it asks.
std::vector<HWND> arrangeable(MdiClientState& state, bool minimized)
{
    std::vector<HWND> list;
    for (HWND child : state.children) {
        Window* w = findWindow(child);
        if (w && IsWindowVisible(child) && w->minimized == minimized)
            list.push_back(child);
    }
    return list;
}

// The order a cascade lays children out in: from the one furthest back to
// the one in front, the active child last.
std::vector<HWND> inCascadeOrder(HWND client, const std::vector<HWND>& windows, HWND active)
{
    std::vector<HWND> order;
    Window* c = findWindow(client);
    if (!c)
        return windows;
    // The window's child list is walked from its end to reach the rearmost first. It can hold
    // windows that are not being arranged, so each one is checked against the given set.
    for (auto it = c->children.rbegin(); it != c->children.rend(); ++it)
        if (*it != active && std::find(windows.begin(), windows.end(), *it) != windows.end())
            order.push_back(*it);
    if (std::find(windows.begin(), windows.end(), active) != windows.end())
        order.push_back(active);
    // If some window was not found among the client's children the sizes differ, and the given
    // order is used so that none is dropped from the layout.
    return order.size() == windows.size() ? order : windows;
}

// Serves tiling, cascading and icon arranging. Icon arranging touches minimised children alone;
// the other two first restore maximised children, then lay out the visible ones that are not
// minimised.
void arrange(HWND client, UINT message, WPARAM wParam)
{
    MdiClientState* state = mdiClientOf(client);
    if (!state)
        return;
    if (message == WM_MDIICONARRANGE) {
        std::vector<HWND> icons = arrangeable(*state, true);
        std::vector<RECT> rects = iconRects(static_cast<int>(icons.size()), clientArea(client), 160,
                                            mdiCaptionHeight + 2);
        for (std::size_t i = 0; i < icons.size(); ++i)
            moveChild(icons[i], rects[i]);
        return;
    }
    for (HWND child : state->children)
        if (Window* w = findWindow(child); w && w->maximized)
            restoreChild(client, child);
    std::vector<HWND> windows = arrangeable(*state, false);
    // Disabled children are left out on request, and for tiling alone; a cascade ignores this
    // flag.
    if (message == WM_MDITILE && (wParam & MDITILE_SKIPDISABLED))
        windows.erase(std::remove_if(windows.begin(), windows.end(), [](HWND h) { return !IsWindowEnabled(h); }),
                      windows.end());
    int count = static_cast<int>(windows.size());
    // Icons keep the bottom row free when there are any.
    RECT area = clientArea(client);
    // The strip taken off is as high as one row of iconRects. The maximum keeps the area from
    // turning inside out in a very low client.
    if (!arrangeable(*state, true).empty())
        area.bottom = std::max(area.top, area.bottom - (mdiCaptionHeight + 2));
    if (message == WM_MDICASCADE)
        windows = inCascadeOrder(client, windows, state->active);
    std::vector<RECT> rects = message == WM_MDITILE ? tileRects(count, area, (wParam & MDITILE_HORIZONTAL) != 0)
                                                    : cascadeRects(count, area, mdiCascadeStep);
    for (int i = 0; i < count; ++i)
        moveChild(windows[static_cast<std::size_t>(i)], rects[static_cast<std::size_t>(i)]);
    // Each cascaded child lies over the one before it, so every caption
    // shows and the active child, last, shows whole.
    if (message == WM_MDICASCADE)
        for (HWND child : windows)
            SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The active child stays on top.
    if (state->active)
        BringWindowToTop(state->active);
}

// Steps through the visible children in list order and wraps round. A null start means the active
// child, and a start that is not among them yields the first.
HWND nextChild(MdiClientState& state, HWND from, bool backwards)
{
    std::vector<HWND> live;
    for (HWND c : state.children)
        if (IsWindow(c) && IsWindowVisible(c))
            live.push_back(c);
    if (live.empty())
        return nullptr;
    auto it = std::find(live.begin(), live.end(), from ? from : state.active);
    if (it == live.end())
        return live.front();
    std::size_t at = static_cast<std::size_t>(it - live.begin());
    std::size_t n = live.size();
    // Adding n before subtracting keeps the unsigned index from wrapping below zero: with three
    // children, going back from 0 gives (0 + 3 - 1) % 3 = 2.
    return live[backwards ? (at + n - 1) % n : (at + 1) % n];
}

LRESULT clientProc(HWND client, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // The client's state is created with the first message that needs it and is owned by the
    // window. Later handlers look it up through mdiClientOf and cope with finding none.
    case WM_NCCREATE:
        if (Window* w = findWindow(client))
            w->adapter = std::make_unique<MdiClientState>();
        break;
    case WM_CREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        MdiClientState* state = mdiClientOf(client);
        // Without creation parameters the menu and first id keep their initial values.
        if (state && cs && cs->lpCreateParams) {
            auto* ccs = static_cast<CLIENTCREATESTRUCT*>(cs->lpCreateParams);
            state->windowMenu = ccs->hWindowMenu;
            state->firstId = ccs->idFirstChild;
        }
        return 0;
    }
    case WM_MDICREATE: {
        MdiClientState* state = mdiClientOf(client);
        return state ? reinterpret_cast<LRESULT>(createChild(client, *state, reinterpret_cast<MDICREATESTRUCTA*>(lParam)))
                     : 0;
    }
    case WM_MDIDESTROY:
        destroyChild(client, reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_MDIACTIVATE:
        activateChild(client, reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_MDIGETACTIVE: {
        MdiClientState* state = mdiClientOf(client);
        // A handle that no longer names a window is reported as no active child.
        HWND active = state && IsWindow(state->active) ? state->active : nullptr;
        // The pointer is optional; when given, it receives whether the active child is maximised.
        if (auto* maximized = reinterpret_cast<BOOL*>(lParam)) {
            Window* w = findWindow(active);
            *maximized = w && w->maximized ? TRUE : FALSE;
        }
        return reinterpret_cast<LRESULT>(active);
    }
    case WM_MDINEXT: {
        MdiClientState* state = mdiClientOf(client);
        // A nonzero lParam steps backwards. With a single visible child that is already active,
        // nextChild returns the same one and activateChild does nothing.
        if (state)
            if (HWND next = nextChild(*state, reinterpret_cast<HWND>(wParam), lParam != 0))
                activateChild(client, next);
        return 0;
    }
    case WM_MDIMAXIMIZE:
        maximizeChild(client, reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_MDIRESTORE:
        restoreChild(client, reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_MDITILE:
    case WM_MDICASCADE:
    case WM_MDIICONARRANGE:
        arrange(client, message, wParam);
        return TRUE;
    // Either menu may be null, which leaves that one as it is. The result is the frame's menu from
    // before the call.
    case WM_MDISETMENU: {
        MdiClientState* state = mdiClientOf(client);
        HWND frame = GetParent(client);
        HMENU previous = GetMenu(frame);
        if (wParam)
            SetMenu(frame, reinterpret_cast<HMENU>(wParam));
        if (state && lParam) {
            state->windowMenu = reinterpret_cast<HMENU>(lParam);
            // The separator flag describes the old menu. Left set, it could make the rebuild
            // delete a separator belonging to the new one.
            state->separatorAdded = false;
            rebuildWindowMenu(client);
        }
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_MDIREFRESHMENU:
        rebuildWindowMenu(client);
        return reinterpret_cast<LRESULT>(GetMenu(GetParent(client)));
    // Maximised children are refitted to the new client area; the message then still goes on to
    // the default procedure.
    case WM_SIZE: {
        MdiClientState* state = mdiClientOf(client);
        if (state)
            for (HWND child : state->children)
                if (Window* w = findWindow(child); w && w->maximized)
                    moveChild(child, clientArea(client));
        break;
    }
    default:
        break;
    }
    return DefWindowProcA(client, message, wParam, lParam);
}
}  // namespace

// The next child in the list takes over from one that is going.
void handOverActivation(HWND client, HWND child)
{
    // Does nothing unless the child is both listed and active, so it may be called again for a
    // child that has already handed over.
    MdiClientState* state = mdiClientOf(client);
    if (!state)
        return;
    auto it = std::find(state->children.begin(), state->children.end(), child);
    if (it == state->children.end() || state->active != child)
        return;
    // The next child in the list takes over before this one goes.
    HWND next = nullptr;
    // The search runs from the child to the end of the list, then from the start up to it. With A,
    // B, C and C going, the first loop finds nothing and the second picks A.
    for (auto after = it + 1; after != state->children.end() && !next; ++after)
        if (IsWindow(*after))
            next = *after;
    for (auto before = state->children.begin(); before != it && !next; ++before)
        if (IsWindow(*before))
            next = *before;
    if (next)
        activateChild(client, next);
    // Still active here means that no successor took over. The child is then told that it is
    // deactivated, with a null handle for the newly activated window.
    if ((state = mdiClientOf(client)) && state->active == child) {
        state->active = nullptr;
        if (IsWindow(child))
            SendMessageA(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
    }
}

// Takes a child off the list (it has gone) and renumbers the rest.
void forgetChild(HWND client, HWND child)
{
    // Done before the state is checked, so the remembered place goes even if the client has no
    // state any more.
    places().erase(child);
    MdiClientState* state = mdiClientOf(client);
    if (!state)
        return;
    state->children.erase(std::remove(state->children.begin(), state->children.end(), child), state->children.end());
    if (state->active == child)
        state->active = nullptr;
    // Ids stay contiguous: each child takes the id of its place in the list.
    for (std::size_t i = 0; i < state->children.size(); ++i)
        SetWindowLongPtrA(state->children[i], GWLP_ID, static_cast<LONG_PTR>(state->firstId + i));
    rebuildWindowMenu(client);
}

MdiClientState* mdiClientOf(HWND client)
{
    return adapterOf<MdiClientState>(client);
}

// The lookup includes windows that are being destroyed, because DefMDIChildProcA needs the client
// during WM_NCDESTROY. Null means that the window is not an MDI child or its parent is not an MDI
// client.
HWND mdiClientOfChild(HWND child)
{
    Window* w = findWindowEvenDying(child);
    if (!w || !(w->exStyle & WS_EX_MDICHILD))
        return nullptr;
    return mdiClientOf(w->parent) ? w->parent : nullptr;
}

// Switches the active child: the old one is notified first, then the new one is raised, notified
// and given the focus, and last the menu and captions are refreshed.
void activateChild(HWND client, HWND child)
{
    MdiClientState* state = mdiClientOf(client);
    if (!state || !findWindow(child) ||
        std::find(state->children.begin(), state->children.end(), child) == state->children.end())
        return;
    HWND previous = state->active;
    if (previous == child)
        return;
    // Set before any message goes out. Giving the child the focus leads back here through
    // DefMDIChildProcA, and that nested call must find the child already active or it would
    // recurse.
    state->active = child;
    if (!IsWindow(previous))
        previous = nullptr;
    // A maximised child hands its state on to the next one.
    if (Window* before = findWindow(previous); before && before->maximized) {
        restoreChild(client, previous);
        maximizeChild(client, child);
    }
    if (previous)
        SendMessageA(previous, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(previous), reinterpret_cast<LPARAM>(child));
    // The old child's handler may have destroyed windows or activated another child. In that case
    // this activation is out of date and stops.
    if (!IsWindow(child) || !(state = mdiClientOf(client)) || state->active != child)
        return;
    BringWindowToTop(child);
    SendMessageA(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(previous), reinterpret_cast<LPARAM>(child));
    if (!IsWindow(child))
        return;
    HWND focus = GetFocus();
    // Focus already inside the child stays where it is, so a click on one of its controls does not
    // lose it to the child itself.
    if (focus != child && !IsChild(child, focus))
        SetFocus(child);
    rebuildWindowMenu(client);
    refreshCaptions(client);
}

// Removes the items added last time and appends a fresh set. It runs after changes to the list,
// the titles or the active child.
void rebuildWindowMenu(HWND client)
{
    MdiClientState* state = mdiClientOf(client);
    // The item count is negative for a handle that is not a menu, so a client without a Window
    // menu stops here.
    if (!state || GetMenuItemCount(state->windowMenu) < 0)
        return;
    HMENU menu = state->windowMenu;
    // Deletes by the number listed last time, not by the present child count. After one of three
    // children has gone, ids firstId to firstId + 2 must all still be removed.
    for (std::size_t i = 0; i < state->listed; ++i)
        DeleteMenu(menu, state->firstId + static_cast<UINT>(i), MF_BYCOMMAND);
    state->listed = 0;
    // With the child items gone the separator should be the last entry. The type is checked so
    // that an item the program appended since is not deleted instead.
    if (state->separatorAdded) {
        int last = GetMenuItemCount(menu) - 1;
        if (last >= 0 && (GetMenuState(menu, static_cast<UINT>(last), MF_BYPOSITION) & MF_SEPARATOR))
            DeleteMenu(menu, static_cast<UINT>(last), MF_BYPOSITION);
        state->separatorAdded = false;
    }
    if (state->children.empty())
        return;
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    state->separatorAdded = true;
    for (std::size_t i = 0; i < state->children.size(); ++i) {
        HWND child = state->children[i];
        char title[260] = "";
        GetWindowTextA(child, title, sizeof title);
        // Appended piece by piece: GCC 12 at -O3 takes "text" + std::string
        // for an overlapping copy (a false -Wrestrict).
        std::string text = "&";
        // Numbers start at 1 while ids start at firstId, so the first child reads "&1 Title"; the
        // ampersand underlines the digit as its access key.
        text += std::to_string(i + 1);
        text += ' ';
        text += title;
        UINT id = state->firstId + static_cast<UINT>(i);
        AppendMenuA(menu, MF_STRING | (child == state->active ? MF_CHECKED : 0), id, text.c_str());
    }
    state->listed = state->children.size();
}

void maximizeChild(HWND client, HWND child)
{
    Window* w = findWindow(child);
    if (!w || mdiClientOfChild(child) != client || w->maximized)
        return;
    // A minimised child goes back to its normal rectangle first; otherwise the place to return to
    // would not be the current one.
    if (w->minimized)
        restoreChild(client, child);
    rememberPlace(child);
    // Looked up again, since the restore above may have moved the window and run the program's
    // handlers.
    if (!(w = findWindow(child)))
        return;
    w->maximized = true;
    w->style |= WS_MAXIMIZE;
    moveChild(child, clientArea(client));
    refreshCaptions(client);
}

void minimizeChild(HWND client, HWND child)
{
    Window* w = findWindow(child);
    if (!w || mdiClientOfChild(child) != client || w->minimized)
        return;
    if (w->maximized)
        restoreChild(client, child);
    rememberPlace(child);
    if (!(w = findWindow(child)))
        return;
    w->minimized = true;
    w->style |= WS_MINIMIZE;
    MdiClientState* state = mdiClientOf(client);
    // The child's own flag is already set, so a visible child is included in the count. With two
    // icons present the count is 3 and the child takes the third slot.
    int icons = state ? static_cast<int>(arrangeable(*state, true).size()) : 1;
    std::vector<RECT> rects = iconRects(icons, clientArea(client), 160, mdiCaptionHeight + 2);
    if (!rects.empty())
        moveChild(child, rects.back());
    refreshCaptions(client);
}

void restoreChild(HWND client, HWND child)
{
    Window* w = findWindow(child);
    if (!w || mdiClientOfChild(child) != client || (!w->maximized && !w->minimized))
        return;
    // Both flags and both style bits are cleared together so that they keep agreeing. The
    // remembered place stays in the table until the next maximise or minimise overwrites it.
    w->maximized = w->minimized = false;
    w->style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
    auto it = places().find(child);
    if (it != places().end() && it->second.hasRestore)
        moveChild(child, it->second.restore);
    refreshCaptions(client);
}

}  // namespace tubrix_platform::shellarea

namespace tubrix_platform {

void registerMdiClientClass()
{
    WindowClass cls;
    cls.name = "mdiclient";
    cls.proc = &shellarea::clientProc;
    cls.predefined = true;
    // A class background may be a system colour index plus one, cast to a brush handle, in place
    // of a real brush.
    cls.background = reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_BTNSHADOW + 1));
    registerPredefinedClass(std::move(cls));
}

}  // namespace tubrix_platform

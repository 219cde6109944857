// Keyboard focus and window activation. The layer's focus window is the
// truth; Qt's focus follows it, and a focus change Qt makes on its own (a
// click, the window manager activating a window) is reported back here.
// Activations the layer asks of the window system come back later as
// reports of their own; those are recognised and not answered, or two
// activations asked in a row would be answered back and forth for ever.
#include "platform/window/internal_focus.h"
#include "platform/window/internal_input.h"
#include "platform/window/window_paint.h"
#include "platform/window/window_widget.h"

#include <QApplication>

#include <algorithm>
#include <deque>

namespace tubrix_platform {

namespace {
struct FocusState {
    HWND focus = nullptr;
    HWND active = nullptr;
    bool activatingForFocus = false;
    // Top-level windows the layer asked Qt to activate whose activation Qt
    // has not reported yet, oldest first.
    std::deque<HWND> askedOfQt;
};
FocusState& state()
{
    static FocusState s;
    return s;
}

// Requests the window system drops (a window manager refusing focus) leave
// their entries behind; a few are plenty for the activations asked in a row.
constexpr std::size_t askedOfQtKept = 8;

void askQtToActivate(HWND root, QWidget& widget)
{
    // Qt has it active already (the user's click): asking would bring no report.
    if (widget.isActiveWindow())
        return;
    std::deque<HWND>& asked = state().askedOfQt;
    asked.push_back(root);
    if (asked.size() > askedOfQtKept)
        asked.pop_front();
    bool guard = layerChangingQt();
    layerChangingQt() = true;
    widget.activateWindow();
    layerChangingQt() = guard;
}

// True when Qt reports an activation the layer asked for: that one and every
// one asked before it are then settled (Qt reports them in the order asked,
// and may pass over one superseded at once).
bool settlesActivationAsked(HWND hwnd)
{
    std::deque<HWND>& asked = state().askedOfQt;
    auto it = std::find(asked.begin(), asked.end(), hwnd);
    if (it == asked.end())
        return false;
    asked.erase(asked.begin(), it + 1);
    return true;
}

void syncQtFocus(HWND hwnd)
{
    bool old = layerChangingQt();
    layerChangingQt() = true;
    if (Window* w = findWindow(hwnd)) {
        QWidget* target = w->adapter && w->adapter->focusWidget() ? w->adapter->focusWidget() : w->widget.data();
        if (target)
            target->setFocus(Qt::OtherFocusReason);
    } else if (QWidget* f = qApp ? QApplication::focusWidget() : nullptr) {
        f->clearFocus();
    }
    layerChangingQt() = old;
}

HWND setFocusImpl(HWND hwnd, bool moveQtFocus)
{
    FocusState& s = state();
    HWND old = s.focus;
    if (hwnd && !findWindow(hwnd))
        return nullptr;
    if (hwnd == old) {
        if (moveQtFocus)
            syncQtFocus(hwnd);
        return old;
    }
    if (hwnd) {
        HWND root = GetAncestor(hwnd, GA_ROOT);
        if (root && root != s.active) {
            s.activatingForFocus = true;
            SetActiveWindow(root);
            s.activatingForFocus = false;
        }
    }
    if (findWindow(old))
        SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (hwnd && !findWindow(hwnd))
        hwnd = nullptr;  // destroyed while the old window let go
    old = s.focus == old ? old : s.focus;
    s.focus = hwnd;
    if (moveQtFocus)
        syncQtFocus(hwnd);
    if (hwnd)
        SendMessageA(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(findWindow(old) ? old : nullptr), 0);
    return findWindow(old) ? old : nullptr;
}
}  // namespace

// Headless, only the layer moves the focus: Qt's own moves (window
// activation on the offscreen screen) would make tests depend on timing.
void focusArrivedFromQt(HWND hwnd)
{
    if (headlessMode() || layerChangingQt() || state().focus == hwnd)
        return;
    setFocusImpl(hwnd, false);
}

void activationArrivedFromQt(HWND hwnd)
{
    if (headlessMode() || layerChangingQt())
        return;
    if (settlesActivationAsked(hwnd) || state().active == hwnd)
        return;
    SetActiveWindow(hwnd);
}

bool activatingForFocus() { return state().activatingForFocus; }

void windowDying(HWND hwnd)
{
    FocusState& s = state();
    if (s.active == hwnd)
        s.active = nullptr;
    if (s.focus == hwnd)
        s.focus = nullptr;
    s.askedOfQt.erase(std::remove(s.askedOfQt.begin(), s.askedOfQt.end(), hwnd), s.askedOfQt.end());
}

void clearFocus()
{
    state().focus = nullptr;
    state().active = nullptr;
    state().askedOfQt.clear();
}

}  // namespace tubrix_platform

using namespace tubrix_platform;

HWND SetFocus(HWND hwnd) { return setFocusImpl(hwnd, true); }

HWND GetFocus() { return findWindow(state().focus) ? state().focus : nullptr; }

HWND SetActiveWindow(HWND hwnd)
{
    FocusState& s = state();
    // A child window (an MDI child) is activated by the area that manages it.
    if (Window* w = findWindow(hwnd); w && w->parent && childActivationHook()) {
        childActivationHook()(hwnd);
        return findWindow(s.active) ? s.active : nullptr;
    }
    HWND root = GetAncestor(hwnd, GA_ROOT);
    if (!findWindow(root))
        return nullptr;
    HWND old = findWindow(s.active) ? s.active : nullptr;
    if (root == old)
        return old;
    if (old)
        SendMessageA(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(root));
    s.active = root;
    if (Window* w = findWindow(root); w && w->widget && w->widget->isVisible() && !headlessMode())
        askQtToActivate(root, *w->widget);
    SendMessageA(root, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), reinterpret_cast<LPARAM>(old));
    return old;
}

HWND GetActiveWindow() { return findWindow(state().active) ? state().active : nullptr; }
BOOL SetForegroundWindow(HWND hwnd) { return SetActiveWindow(hwnd) || GetActiveWindow() == GetAncestor(hwnd, GA_ROOT); }
HWND GetForegroundWindow() { return GetActiveWindow(); }

// The scroll bar control on Qt's scroll bar. It notifies its parent with
// WM_VSCROLL / WM_HSCROLL (lParam the control) and moves only when the
// program sets its position.
#include "platform/controls/controls.h"
#include "platform/window/internal_scroll.h"
#include "platform/win_controls.h"

#include <QScrollBar>

namespace tubrix_platform {

namespace {
// Puts a scroll bar control on a QScrollBar and turns the SBM_ messages into the scroll functions
// called with SB_CTL. Position, range and page live in the window's vscroll state, for horizontal
// bars as well; makeScrollBar attaches the Qt bar to it, and describeState reads it without
// keeping a copy.
class ScrollBarState : public WindowAdapter {
public:
    // Set by makeScrollBar. The window is looked up from it at each call, so a window that is gone
    // yields an empty description.
    HWND hwnd = nullptr;
    bool takesFocusOnClick() const override { return false; }
    std::map<std::string, std::string> describeState() const override
    {
        Window* w = findWindow(hwnd);
        if (!w)
            return {};
        const ScrollState& s = w->vscroll;
        return {{"pos", std::to_string(s.pos)},
                {"min", std::to_string(s.min)},
                {"max", std::to_string(s.max)},
                {"page", std::to_string(s.page)},
                {"track", std::to_string(s.trackPos)}};
    }
};

QWidget* makeScrollBar(Window& w, QWidget* parent)
{
    auto state = std::make_unique<ScrollBarState>();
    state->hwnd = w.handle;
    auto* bar = new QScrollBar((w.style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
    bar->setFocusPolicy(Qt::NoFocus);
    // The bar must be stored before showScrollState, which is handed nothing but this state.
    w.vscroll.bar = bar;
    wireScrollBar(bar, w.handle, SB_CTL);
    showScrollState(w.vscroll);
    w.adapter = std::move(state);
    return bar;
}

LRESULT scrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case SBM_SETPOS:
        return SetScrollPos(hwnd, SB_CTL, static_cast<int>(wParam), static_cast<BOOL>(lParam));
    case SBM_GETPOS:
        return GetScrollPos(hwnd, SB_CTL);
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        // Read before the range changes, because a narrower range can pull the position in: at
        // position 80, setting 0 to 50 still returns 80.
        int old = GetScrollPos(hwnd, SB_CTL);
        SetScrollRange(hwnd, SB_CTL, static_cast<int>(wParam), static_cast<int>(lParam), message == SBM_SETRANGEREDRAW);
        return old;
    }
    case SBM_GETRANGE:
        GetScrollRange(hwnd, SB_CTL, reinterpret_cast<int*>(wParam), reinterpret_cast<int*>(lParam));
        return 0;
    case SBM_SETSCROLLINFO:
        // Here the structure is in lParam and the redraw flag in wParam.
        return SetScrollInfo(hwnd, SB_CTL, reinterpret_cast<const SCROLLINFO*>(lParam), static_cast<BOOL>(wParam));
    case SBM_GETSCROLLINFO:
        return GetScrollInfo(hwnd, SB_CTL, reinterpret_cast<SCROLLINFO*>(lParam));
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}
}  // namespace

void registerScrollBarClass()
{
    WindowClass c;
    c.name = "scrollbar";
    c.ordinal = 0x84;
    c.proc = scrollBarProc;
    c.makeWidget = makeScrollBar;
    registerPredefinedClass(std::move(c));
}

}  // namespace tubrix_platform

// Scroll bars of windows (WS_VSCROLL, WS_HSCROLL) and the scroll bar calls.
#include "platform/window/internal_scroll.h"
#include "platform/win_controls.h"
#include "platform/window/window_widget.h"

#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace tubrix_platform {

namespace {
bool isScrollBarControl(const Window& w) { return w.cls && w.cls->predefined && w.cls->name == "scrollbar"; }

// A scroll bar control reports to its parent, with its own handle as lParam; a bar of a window
// reports to that window with lParam 0. The procedure called may destroy the owner, so callers
// look the scroll state up again afterwards.
void notifyScroll(HWND owner, int which, WORD code, int pos)
{
    Window* w = findWindow(owner);
    if (!w)
        return;
    bool vertical = which == SB_VERT || (which == SB_CTL && (w->style & SBS_VERT));
    UINT message = vertical ? WM_VSCROLL : WM_HSCROLL;
    // Only the low 16 bits of the position fit in the message: 70000 arrives as 4464.
    // GetScrollInfo gives the full value.
    WPARAM wp = MAKEWPARAM(code, static_cast<WORD>(pos));
    if (which == SB_CTL) {
        if (w->parent)
            SendMessageA(w->parent, message, wp, reinterpret_cast<LPARAM>(owner));
    } else {
        SendMessageA(owner, message, wp, 0);
    }
}
}  // namespace

ScrollState* scrollStateOf(HWND hwnd, int bar)
{
    Window* w = findWindow(hwnd);
    if (!w)
        return nullptr;
    switch (bar) {
    case SB_VERT: return &w->vscroll;
    case SB_HORZ: return &w->hscroll;
    // A control keeps its state in vscroll even when it lies horizontally; its direction is read
    // from SBS_VERT alone. Other windows have no SB_CTL state.
    case SB_CTL: return isScrollBarControl(*w) ? &w->vscroll : nullptr;
    default: return nullptr;
    }
}

// Brings page, pos and trackPos within the range after any of them has changed. The last page ends
// at max, so with 0 to 99 and a page of 10 the highest position is 90; with a page of 0 it is 99.
void clampScroll(ScrollState& s)
{
    if (s.max < s.min)
        s.max = s.min;
    // Both ends count, so 0 to 99 spans 100. A page cut to the span leaves min as the only
    // position.
    UINT span = static_cast<UINT>(s.max - s.min + 1);
    if (s.page > span)
        s.page = span;
    int highest = s.page > 0 ? s.max - static_cast<int>(s.page) + 1 : s.max;
    s.pos = std::clamp(s.pos, s.min, std::max(highest, s.min));
    s.trackPos = std::clamp(s.trackPos, s.min, std::max(highest, s.min));
}

void showScrollState(const ScrollState& s)
{
    QScrollBar* bar = s.bar;
    if (!bar)
        return;
    // Values set by the program must not come back to it as scroll messages, which a bar being
    // dragged would otherwise cause through sliderMoved.
    QSignalBlocker block(bar);
    int highest = s.page > 0 ? s.max - static_cast<int>(s.page) + 1 : s.max;
    bar->setRange(s.min, std::max(highest, s.min));
    bar->setPageStep(std::max<int>(static_cast<int>(s.page), 1));
    bar->setSingleStep(1);
    bar->setValue(s.pos);
    bar->setSliderPosition(s.pos);
}

void wireScrollBar(QScrollBar* bar, HWND owner, int which)
{
    // A drag then moves only the slider position, not the bar's value, until the thumb is
    // released.
    bar->setTracking(false);
    // Qt emits this after proposing a new slider position but before taking it as the value, so
    // the handler can still replace it. The program decides: at pos 10 a line down proposes 11,
    // but if the program leaves pos alone the bar stays at 10.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [bar, owner, which](int action) {
        ScrollState* s = scrollStateOf(owner, which);
        if (!s)
            return;
        WORD code = SB_ENDSCROLL;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
        case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
        case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
        case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
        case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
        case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
        default: return;  // thumb drags arrive through sliderMoved
        }
        notifyScroll(owner, which, code, s->pos);
        notifyScroll(owner, which, SB_ENDSCROLL, 0);
        // Looked up afresh, since either message may have destroyed the window.
        if ((s = scrollStateOf(owner, which)))
            bar->setSliderPosition(s->pos);
    });
    QObject::connect(bar, &QAbstractSlider::sliderMoved, bar, [owner, which](int position) {
        ScrollState* s = scrollStateOf(owner, which);
        if (!s)
            return;
        // Stored before the message, so a handler asking for SIF_TRACKPOS gets this position in
        // full. The pos field is left for the program to set.
        s->trackPos = position;
        notifyScroll(owner, which, SB_THUMBTRACK, position);  // the thumb follows the drag
    });
    // The end of a drag: the final position is reported, then the bar is set to whatever pos the
    // program has stored. A program that ignores the message sees the thumb jump back.
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [bar, owner, which]() {
        ScrollState* s = scrollStateOf(owner, which);
        if (!s)
            return;
        int track = bar->sliderPosition();
        s->trackPos = track;
        notifyScroll(owner, which, SB_THUMBPOSITION, track);
        notifyScroll(owner, which, SB_ENDSCROLL, 0);
        if ((s = scrollStateOf(owner, which)))
            showScrollState(*s);
    });
}

// Creates the bar once, as a child of the window's widget, which then owns it; without a widget
// nothing happens and a later call can still create it.
void ensureWindowScrollBar(Window& w, bool vertical)
{
    ScrollState& s = vertical ? w.vscroll : w.hscroll;
    if (s.bar || !w.widget)
        return;
    auto* bar = new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal, w.widget);
    bar->setFocusPolicy(Qt::NoFocus);
    // Stored before showScrollState, which reaches the bar through the state and would otherwise
    // do nothing.
    s.bar = bar;
    installInputFilter(w.handle, bar);
    wireScrollBar(bar, w.handle, vertical ? SB_VERT : SB_HORZ);
    showScrollState(s);
}

}  // namespace tubrix_platform

using namespace tubrix_platform;

// Changes only the fields named in the mask and clamps after all of them are in, so a new position
// is judged by the new range and page. The result is the clamped position: 95 in 0 to 99 with a
// page of 10 returns 90.
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL)
{
    ScrollState* s = scrollStateOf(hwnd, bar);
    if (!s || !info)
        return 0;
    if (info->fMask & SIF_RANGE) {
        s->min = info->nMin;
        s->max = info->nMax;
    }
    if (info->fMask & SIF_PAGE)
        s->page = info->nPage;
    if (info->fMask & SIF_POS)
        s->pos = info->nPos;
    clampScroll(*s);
    showScrollState(*s);
    return s->pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info)
{
    ScrollState* s = scrollStateOf(hwnd, bar);
    if (!s || !info)
        return FALSE;
    // Fields not asked for keep what the caller had in them.
    if (info->fMask & SIF_RANGE) {
        info->nMin = s->min;
        info->nMax = s->max;
    }
    if (info->fMask & SIF_PAGE)
        info->nPage = s->page;
    if (info->fMask & SIF_POS)
        info->nPos = s->pos;
    if (info->fMask & SIF_TRACKPOS)
        info->nTrackPos = s->trackPos;
    return TRUE;
}

// Returns the position held before the call, not the new one, which may have been clamped.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL)
{
    ScrollState* s = scrollStateOf(hwnd, bar);
    if (!s)
        return 0;
    int old = s->pos;
    s->pos = pos;
    clampScroll(*s);
    showScrollState(*s);
    return old;
}

int GetScrollPos(HWND hwnd, int bar)
{
    ScrollState* s = scrollStateOf(hwnd, bar);
    return s ? s->pos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL)
{
    ScrollState* s = scrollStateOf(hwnd, bar);
    if (!s)
        return FALSE;
    s->min = min;
    s->max = max;
    // The page is kept and the position pulled in: pos 80 with a page of 10 becomes 41 when the
    // range shrinks to 0 to 50.
    clampScroll(*s);
    showScrollState(*s);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* min, int* max)
{
    ScrollState* s = scrollStateOf(hwnd, bar);
    if (!s)
        return FALSE;
    if (min)
        *min = s->min;
    if (max)
        *max = s->max;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show)
{
    Window* w = findWindow(hwnd);
    if (!w)
        return FALSE;
    // The control is a window of its own, so it is shown or hidden whole, without touching style
    // bits for bars.
    if (bar == SB_CTL)
        return ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE), TRUE;
    DWORD bits = bar == SB_VERT ? WS_VSCROLL : bar == SB_HORZ ? WS_HSCROLL : bar == SB_BOTH ? (WS_VSCROLL | WS_HSCROLL) : 0;
    if (!bits)
        return FALSE;
    DWORD before = w->style;
    if (show)
        w->style |= bits;
    else
        w->style &= ~bits;
    if (bits & WS_VSCROLL)
        w->vscroll.shown = show;
    if (bits & WS_HSCROLL)
        w->hscroll.shown = show;
    // Bars already in the wanted state cost no layout, repaint or WM_SIZE.
    if (before == w->style)
        return TRUE;
    // The geometry is applied first, so the repaint and WM_SIZE below use the client size read
    // after it.
    applyGeometry(*w);
    invalidateWhole(*w, true, false);
    RECT c = clientRectOf(*w);
    SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(c.right), static_cast<WORD>(c.bottom)));
    return TRUE;
}

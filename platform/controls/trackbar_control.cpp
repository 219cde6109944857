// The trackbar on its QSlider: keys, clicks and drags reported as the
// program expects, the buddies at its ends, its messages and its paint.
#include "platform/controls/internal_trackbar_control.h"

#include <QKeyEvent>
#include <QPainter>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QStyle>
#include <QStyleOptionSlider>

namespace tubrix_platform::shellarea {

TrackbarControl::TrackbarControl(bool vertical, QWidget* parent)
    : QSlider(vertical ? Qt::Vertical : Qt::Horizontal, parent), scrollMessage_(vertical ? WM_VSCROLL : WM_HSCROLL)
{
    // Minimum at the top, as the program expects of a vertical trackbar.
    setInvertedAppearance(vertical);
    setTickPosition(QSlider::NoTicks);
    setRange(0, 100);
    // Strong focus takes both Tab and click, so the key handlers below can be reached either way.
    setFocusPolicy(Qt::StrongFocus);
}

// Sends one scroll notification, with this control's own handle in lParam so that the receiver can
// tell which trackbar it came from.
void TrackbarControl::report(WORD code)
{
    // Only the two thumb codes carry the position, in the high word; the others send 0 there. The
    // word holds 16 bits, so a larger position is cut, while TBM_GETPOS returns it whole. A drag
    // to 300 sends 300 in the high word and TB_THUMBTRACK in the low word.
    WPARAM wParam = (code == TB_THUMBTRACK || code == TB_THUMBPOSITION)
                        ? MAKEWPARAM(code, static_cast<WORD>(value()))
                        : MAKEWPARAM(code, 0);
    link.send(scrollMessage_, wParam, reinterpret_cast<LPARAM>(link.self));
}

// Moves first and reports second, because report reads value() and a receiver may ask for the
// position while it handles the message. The report goes out even when the clamp leaves the
// position where it was, as with a key pressed at the end of the range.
void TrackbarControl::moveTo(int position, WORD code)
{
    setValue(std::clamp(position, minimum(), maximum()));
    report(code);
}

// Needs no bounds check of its own, since moveTo clamps: from 95 in a range of 0 to 100, a delta
// of 20 ends at 100.
void TrackbarControl::moveBy(int delta, WORD code)
{
    moveTo(value() + delta, code);
}

// Handles the keys in place of QSlider, so each move goes through moveTo with its own code. Up and
// Left lower the value, which suits a vertical bar with its minimum at the top.
void TrackbarControl::keyPressEvent(QKeyEvent* event)
{
    // Without a page size set, a page is a fifth of the range, but at least 1: 0 to 100 gives 20,
    // and 0 to 3 gives 0, raised to 1.
    int page = pageSize_ > 0 ? pageSize_ : std::max(1, (maximum() - minimum()) / 5);
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left: moveBy(-lineSize_, TB_LINEUP); break;
    case Qt::Key_Down:
    case Qt::Key_Right: moveBy(lineSize_, TB_LINEDOWN); break;
    case Qt::Key_PageUp: moveBy(-page, TB_PAGEUP); break;
    case Qt::Key_PageDown: moveBy(page, TB_PAGEDOWN); break;
    case Qt::Key_Home: moveTo(minimum(), TB_TOP); break;
    case Qt::Key_End: moveTo(maximum(), TB_BOTTOM); break;
    // Goes to QWidget and not to QSlider, whose own key handling would move the slider without a
    // report. QWidget ignores the event, so it travels on to the parent.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void TrackbarControl::keyReleaseEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Down:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        // A held key produces repeated releases; skipping those leaves one TB_ENDTRACK, sent when
        // the key really goes up.
        if (!event->isAutoRepeat())
            report(TB_ENDTRACK);
        event->accept();
        return;
    default: QWidget::keyReleaseEvent(event);
    }
}

// Turns a point in the widget into a value, by asking the style where the groove and handle lie.
// Both mouse presses on the channel and drags depend on it.
int TrackbarControl::positionAt(const QPoint& point) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    bool vertical = orientation() == Qt::Vertical;
    // The handle's leading edge can travel only the groove's length less the handle's own. The
    // offset is where that edge would be with the handle centred on the pointer. With a groove of
    // 210 from 0, a handle of 10 and the pointer at 105, the offset is 100 of 200, which is 50 in
    // a range of 0 to 100.
    int length = vertical ? groove.height() - handle.height() : groove.width() - handle.width();
    int offset = vertical ? point.y() - groove.top() - handle.height() / 2 : point.x() - groove.left() - handle.width() / 2;
    // Vertical: the minimum is at the top, so no flip is needed.
    return QStyle::sliderValueFromPosition(minimum(), maximum(), offset, std::max(1, length), false);
}

// Decides what the button press starts: a drag if it lands on the handle, otherwise one page step.
// The two flags carry that choice to the move and release handlers.
void TrackbarControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    QStyleOptionSlider option;
    initStyleOption(&option);
    QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    if (handle.contains(event->position().toPoint())) {
        // Nothing is reported yet; a drag speaks only once the pointer reaches another value.
        dragging_ = true;
        return;
    }
    // A click on the channel moves a page towards the pointer.
    paging_ = true;
    int page = pageSize_ > 0 ? pageSize_ : std::max(1, (maximum() - minimum()) / 5);
    if (positionAt(event->position().toPoint()) < value())
        moveBy(-page, TB_PAGEUP);
    else
        moveBy(page, TB_PAGEDOWN);
}

void TrackbarControl::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    int position = positionAt(event->position().toPoint());
    // Several pixels can map to one value, so an unchanged position is dropped to avoid repeating
    // the same TB_THUMBTRACK.
    if (position != value())
        moveTo(position, TB_THUMBTRACK);
}

void TrackbarControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The final position goes out before TB_ENDTRACK, so the receiver has it when tracking ends. A
    // page click skips this step and sends only the end. A handle pressed and released without
    // moving still sends both.
    if (dragging_)
        report(TB_THUMBPOSITION);
    if (dragging_ || paging_)
        report(TB_ENDTRACK);
    dragging_ = paging_ = false;
}

// Puts the buddy windows against the two ends of the trackbar, centred across it. It runs after
// each move or resize and whenever a buddy is set, and does nothing until all three callbacks are
// present.
void TrackbarControl::placeBuddies()
{
    if (!placeWindow || !windowSize || !ownRect)
        return;
    QRect r = ownRect();
    bool vertical = orientation() == Qt::Vertical;
    // QRect::center rounds down for even sizes, hence the + 1: a bar from 0 and 100 wide has its
    // centre at 49, and a buddy 20 wide is put at 49 - 10 + 1 = 40, leaving 40 on both sides.
    if (buddyBefore_) {
        QSize s = windowSize(buddyBefore_);
        if (vertical)
            placeWindow(buddyBefore_, r.center().x() - s.width() / 2 + 1, r.top() - s.height(), s.width(), s.height());
        else
            placeWindow(buddyBefore_, r.left() - s.width(), r.center().y() - s.height() / 2 + 1, s.width(), s.height());
    }
    // QRect's right and bottom are the last pixels inside, so + 1 gives the first one outside and
    // the buddy touches without overlapping.
    if (buddyAfter_) {
        QSize s = windowSize(buddyAfter_);
        if (vertical)
            placeWindow(buddyAfter_, r.center().x() - s.width() / 2 + 1, r.bottom() + 1, s.width(), s.height());
        else
            placeWindow(buddyAfter_, r.right() + 1, r.center().y() - s.height() / 2 + 1, s.width(), s.height());
    }
}

void TrackbarControl::moveEvent(QMoveEvent* event)
{
    QSlider::moveEvent(event);
    placeBuddies();
}

void TrackbarControl::paintEvent(QPaintEvent*)
{
    // What QSlider draws, on a painter without smooth pixmap scaling: the
    // style's groove and handle pictures are drawn at their own size, so the
    // pixels are the same, but with that hint on Qt blends each picture span
    // by span across its thread pool, which made the slider most of a
    // repaint of the window it sits in.
    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    if (tickPosition() != QSlider::NoTicks)
        option.subControls |= QStyle::SC_SliderTickmarks;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}

void TrackbarControl::wheelEvent(QWheelEvent* event)
{
    // Leaves the wheel to the parent. QSlider's own handling would change the position without
    // going through report.
    event->ignore();
}

void TrackbarControl::resizeEvent(QResizeEvent* event)
{
    QSlider::resizeEvent(event);
    placeBuddies();
}

// Answers the trackbar messages; handled tells the caller whether the message was taken, since 0
// is also a valid result.
LRESULT TrackbarControl::message(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled)
{
    handled = true;
    switch (msg) {
    case TBM_GETPOS: return value();
    case TBM_GETRANGEMIN: return minimum();
    case TBM_GETRANGEMAX: return maximum();
    case TBM_SETPOS: {
        // Signals stay blocked: a position set by the program is not reported.
        blockSignals(true);
        setValue(std::clamp(static_cast<int>(lParam), minimum(), maximum()));
        blockSignals(false);
        return 0;
    }
    case TBM_SETRANGE: {
        // Both ends are signed 16-bit halves of lParam: 0x0064FFF6 means -10 to 100. A high end
        // below the low one collapses the range to the low value.
        auto low = static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)));
        auto high = static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lParam)));
        blockSignals(true);
        setRange(low, std::max<int>(low, high));
        blockSignals(false);
        return 0;
    }
    case TBM_SETRANGEMIN:
        blockSignals(true);
        // Takes the full int, so this end can lie outside the 16 bits of TBM_SETRANGE. Qt lifts
        // the maximum if the new minimum passes it, and pulls the value into the range.
        setMinimum(static_cast<int>(lParam));
        blockSignals(false);
        return 0;
    case TBM_SETRANGEMAX:
        blockSignals(true);
        setMaximum(static_cast<int>(lParam));
        blockSignals(false);
        return 0;
    case TBM_SETPAGESIZE: {
        // Returns the size that was in effect, including the derived one, not the raw field.
        // Setting 0 or less brings the derived size back.
        int previous = pageSize_ > 0 ? pageSize_ : std::max(1, (maximum() - minimum()) / 5);
        pageSize_ = static_cast<int>(lParam);
        setPageStep(std::max(1, pageSize_));
        return previous;
    }
    case TBM_GETPAGESIZE: return pageSize_ > 0 ? pageSize_ : std::max(1, (maximum() - minimum()) / 5);
    case TBM_SETLINESIZE: {
        int previous = lineSize_;
        lineSize_ = static_cast<int>(lParam);
        setSingleStep(std::max(1, lineSize_));
        return previous;
    }
    case TBM_GETLINESIZE: return lineSize_;
    case TBM_SETBUDDY: {
        // A nonzero wParam selects the buddy at the left or top, zero the one at the right or
        // bottom. The reference lets one path swap either and return the old handle.
        HWND& slot = wParam ? buddyBefore_ : buddyAfter_;
        HWND previous = slot;
        slot = reinterpret_cast<HWND>(lParam);
        placeBuddies();
        return reinterpret_cast<LRESULT>(previous);
    }
    case TBM_GETBUDDY: return reinterpret_cast<LRESULT>(wParam ? buddyBefore_ : buddyAfter_);
    default: handled = false; return 0;
    }
}

}  // namespace tubrix_platform::shellarea

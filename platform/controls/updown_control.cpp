/*
 * Two arrow buttons step a bounded position and report it to the program by messages. A click runs
 * step, which first asks with WM_NOTIFY and, unless refused, stores the new position and sends a
 * scroll message. The program's own messages change the range and position directly, without those
 * notifications. The range may run in either direction, so the bounds are put in order before the
 * position is checked against them.
 */
#include "platform/controls/internal_updown_control.h"
#include "platform/win_controls.h"

#include <QToolButton>

namespace tubrix_platform::shellarea {

UpDownControl::UpDownControl(DWORD style, QWidget* parent)
    : QWidget(parent),
      style_(style),
      up_(new QToolButton(this)),
      down_(new QToolButton(this))
{
    bool horizontal = style & UDS_HORZ;
    up_->setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
    down_->setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
    for (QToolButton* button : {up_, down_}) {
        // While an arrow is held, clicked fires again and again, and each one is a full step.
        // Without focus of their own, the buttons leave the keyboard where it was.
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
    }
    QObject::connect(up_, &QToolButton::clicked, this, [this] { step(+1); });
    QObject::connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
}

void UpDownControl::resizeEvent(QResizeEvent*)
{
    if (style_ & UDS_HORZ) {
        down_->setGeometry(0, 0, width() / 2, height());
        // The second button takes what the halving leaves over, so an odd width has no gap: 17
        // splits into 8 and 9.
        up_->setGeometry(width() / 2, 0, width() - width() / 2, height());
    } else {
        up_->setGeometry(0, 0, width(), height() / 2);
        down_->setGeometry(0, height() / 2, width(), height() - height() / 2);
    }
}

void UpDownControl::step(int direction)
{
    // "Up" moves towards the upper bound, whichever way the range runs.
    int delta = upper_ >= lower_ ? direction : -direction;
    int low = std::min(lower_, upper_), high = std::max(lower_, upper_);
    int next = position_ + delta;
    if (next < low || next > high) {
        if (!(style_ & UDS_WRAP))
            return;
        // Wrapping lands on the opposite bound: in a range of 0 to 100, one step past 100 goes to
        // 0.
        next = next < low ? high : low;
    }
    NMUPDOWN info{{link.self, link.id, UDN_DELTAPOS}, position_, delta};
    // A nonzero answer refuses the step. The position is still the old one here, so nothing has to
    // be undone.
    if (link.send(WM_NOTIFY, link.id, reinterpret_cast<LPARAM>(&info)) != 0)
        return;
    // Stored before the scroll message, so a handler that asks for UDM_GETPOS gets the new value.
    position_ = next;
    link.send((style_ & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(position_)),
              reinterpret_cast<LPARAM>(link.self));
}

LRESULT UpDownControl::message(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled)
{
    handled = true;
    switch (msg) {
    case UDM_SETRANGE:
        // The upper bound is in the low word and the lower one in the high word, both signed:
        // 0x00000064 means 0 up to 100. The position is then pulled into the new range.
        upper_ = static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)));
        lower_ = static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lParam)));
        position_ = std::clamp(position_, std::min(lower_, upper_), std::max(lower_, upper_));
        return 0;
    case UDM_GETRANGE:
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(upper_), static_cast<WORD>(lower_)));
    case UDM_SETPOS: {
        int previous = position_;
        // Only the low word counts, read as signed, so 0xFFFB is -5 before the clamp.
        position_ = std::clamp(static_cast<int>(static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)))),
                               std::min(lower_, upper_), std::max(lower_, upper_));
        return previous;
    }
    case UDM_GETPOS:
        return position_;
    case UDM_SETBUDDY: {
        HWND previous = buddy_;
        buddy_ = reinterpret_cast<HWND>(wParam);
        return reinterpret_cast<LRESULT>(previous);
    }
    case UDM_GETBUDDY:
        return reinterpret_cast<LRESULT>(buddy_);
    default:
        handled = false;
        return 0;
    }
}

}  // namespace tubrix_platform::shellarea

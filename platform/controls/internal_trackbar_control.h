// The trackbar on a QSlider. Windows' vertical trackbar has its minimum at
// the top; every move (keys, clicks, dragging) happens first and is then
// reported to the parent as WM_VSCROLL/WM_HSCROLL with a TB_* code, TB_ENDTRACK
// closing each gesture. Buddy windows are placed at the ends.
#pragma once

#include "platform/controls/internal_control_link.h"
#include "platform/win_commctrl.h"

#include <QSlider>

#include <functional>

namespace tubrix_platform::shellarea {

class TrackbarControl : public QSlider {
public:
    // A vertical trackbar reports WM_VSCROLL, a horizontal one WM_HSCROLL.
    explicit TrackbarControl(bool vertical, QWidget* parent = nullptr);

    LRESULT message(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);

    ControlLink link;
    // Moves a buddy window: (buddy, x, y, width, height) in the parent's
    // client coordinates. Set by the window core.
    std::function<void(HWND, int, int, int, int)> placeWindow;
    // The size of a buddy window. Set by the window core.
    std::function<QSize(HWND)> windowSize;
    // The trackbar's own rectangle in the parent's client area.
    std::function<QRect()> ownRect;

    int position() const { return value(); }
    // Places the buddies at the current geometry.
    void placeBuddies();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    // The wheel is left to the parent: a trackbar moves only by the program,
    // keys, clicks and drags.
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void moveBy(int delta, WORD code);
    void moveTo(int position, WORD code);
    void report(WORD code);
    int positionAt(const QPoint& point) const;

    UINT scrollMessage_;
    int lineSize_ = 1;
    int pageSize_ = 0;  // 0: a fifth of the range
    HWND buddyBefore_ = nullptr, buddyAfter_ = nullptr;
    bool dragging_ = false;
    bool paging_ = false;
};

}  // namespace tubrix_platform::shellarea

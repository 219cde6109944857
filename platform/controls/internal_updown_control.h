// The up-down control: two arrow buttons over a range. Each step first asks
// the parent with UDN_DELTAPOS (a non-zero answer keeps the position), then
// moves and reports WM_VSCROLL (WM_HSCROLL when horizontal) with
// SB_THUMBPOSITION. The buddy's text is the program's business.
#pragma once

#include "platform/controls/internal_control_link.h"
#include "platform/win_commctrl.h"

#include <QWidget>

class QToolButton;

namespace tubrix_platform::shellarea {

class UpDownControl : public QWidget {
public:
    explicit UpDownControl(DWORD style, QWidget* parent = nullptr);

    LRESULT message(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);

    ControlLink link;
    int position() const { return position_; }
    // One press of the up (+1) or down (-1) arrow.
    void step(int direction);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    DWORD style_;
    int lower_ = 0, upper_ = 100, position_ = 0;
    HWND buddy_ = nullptr;
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace tubrix_platform::shellarea

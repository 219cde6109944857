// The status bar: parts with right edges set by the program (-1 = to the
// end), one text each, and a size grip. It docks itself at the bottom of its
// parent when it is sent WM_SIZE.
#pragma once

#include "platform/controls/internal_control_link.h"
#include "platform/win_commctrl.h"

#include <QWidget>

#include <string>
#include <vector>

class QSizeGrip;

namespace tubrix_platform::shellarea {

class StatusBarControl : public QWidget {
public:
    StatusBarControl(bool sizeGrip, QWidget* parent = nullptr);

    LRESULT message(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);

    ControlLink link;
    // Docks the control: (x, y, width, height) in the parent's client area.
    std::function<void(int, int, int, int)> placeSelf;
    // The parent's client size. Set by the window core.
    std::function<QSize()> parentClientSize;

    const std::vector<int>& edges() const { return edges_; }
    const std::string& text(std::size_t part) const;
    // The rectangle of one part in the control's coordinates.
    QRect partRect(std::size_t part) const;
    static int dockedHeight();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void dock();

    std::vector<int> edges_{-1};
    std::vector<std::string> texts_{std::string()};
    QSizeGrip* grip_ = nullptr;
};

}  // namespace tubrix_platform::shellarea

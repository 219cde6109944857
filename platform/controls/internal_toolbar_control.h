// The toolbar: a row of QToolButtons whose states (enabled, checked,
// pressed) are ours, kept as Windows keeps them; check groups are runs of
// adjacent TBSTYLE_CHECKGROUP buttons. A click sends WM_COMMAND to the
// parent; hovering asks the parent for the tooltip with TTN_NEEDTEXTA.
#pragma once

#include "platform/controls/internal_control_link.h"
#include "platform/win_commctrl.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QToolButton;

namespace tubrix_platform::shellarea {

class ToolbarControl : public QWidget {
public:
    ToolbarControl(bool tooltips, QWidget* parent = nullptr);

    LRESULT message(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);

    ControlLink link;
    // Docks the control along its parent's top: (x, y, width, height).
    std::function<void(int, int, int, int)> placeSelf;
    std::function<QSize()> parentClientSize;

    struct Button {
        int image = -1;
        int command = 0;
        BYTE state = 0;
        BYTE style = 0;
        QToolButton* widget = nullptr;  // null for separators
    };
    const std::vector<Button>& buttons() const { return buttons_; }
    int indexOf(int command) const;
    // A click on button `index` as the user makes it.
    void click(std::size_t index);
    // The tooltip text the parent gives for button `index` now.
    std::string tooltip(std::size_t index);
    static int dockedHeight();

protected:
    bool event(QEvent* event) override;

private:
    void show(std::size_t index);
    void layoutButtons();
    void checkInGroup(std::size_t index, bool check);

    bool tooltips_;
    std::size_t structSize_ = sizeof(TBBUTTON);
    std::vector<QImage> images_;
    std::vector<Button> buttons_;
};

}  // namespace tubrix_platform::shellarea

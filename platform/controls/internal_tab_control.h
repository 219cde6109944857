// The tab control on a QTabBar: text items, a selection the program may set
// with or without notification, and the display area below the tabs.
#pragma once

#include "platform/controls/internal_control_link.h"
#include "platform/win_commctrl.h"

#include <QWidget>

#include <string>
#include <vector>

class QTabBar;

namespace tubrix_platform::shellarea {

class TabControl : public QWidget {
public:
    // With the button style the focus is a tab of its own; without it the
    // focused tab is the selected one.
    explicit TabControl(bool buttons, QWidget* parent = nullptr);

    // The control's messages; `handled` is false for any other message.
    LRESULT message(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);

    ControlLink link;

    int count() const { return static_cast<int>(texts_.size()); }
    int selected() const { return selected_; }
    QTabBar* bar() const { return bar_; }
    // A user's click on tab `index`: notifies as Windows does.
    void choose(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void select(int index, bool notify);
    void showSelection();
    int barHeight() const;
    LRESULT notify(UINT code);

    QTabBar* bar_;
    std::vector<std::string> texts_;
    std::vector<LPARAM> params_;
    int selected_ = -1;
    bool buttons_ = false;
    int focus_ = -1;  // button style only
    bool syncing_ = false;
};

}  // namespace tubrix_platform::shellarea

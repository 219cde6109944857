// The Qt side of a window: the host widget that shows a window painted
// through WM_PAINT from its backing image, and the input filter that turns
// Qt's mouse, wheel, key and focus events of any window's widgets into the
// layer's messages.
#pragma once

#include "platform/window/internal_window.h"

#include <QObject>
#include <QWidget>

namespace tubrix_platform {

class HostWidget : public QWidget {
public:
    HostWidget(HWND hwnd, QWidget* parent, Qt::WindowFlags flags);
    HWND hwnd() const { return hwnd_; }
    // Places the window's own scroll bars (non-client parts drawn inside the widget).
    void layoutNonClient();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    HWND hwnd_;
};

class InputFilter : public QObject {
public:
    InputFilter(HWND hwnd, QObject* parent) : QObject(parent), hwnd_(hwnd) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool mouseEvent(QWidget* widget, QEvent* event);
    bool keyEvent(QEvent* event);
    HWND hwnd_;
};

// Creates the widget of a window being created: the class's control or a host widget.
QWidget* createWindowWidget(Window& w);
// The widget inside which a window's children are placed.
QWidget* childContainer(const Window& w);
// Window flags of a top-level window's widget for its styles.
Qt::WindowFlags topLevelFlags(DWORD style, DWORD exStyle, bool owned);
// Insets of the frame the window manager draws around a top-level window.
QMargins frameInsets(const Window& w);
// Insets inside the widget: border, menu bar, the window's own scroll bars.
QMargins innerInsets(const Window& w);
// Sends WM_SIZE / WM_MOVE after a change the user made to a top-level window.
void syncTopLevelFromQt(Window& w);
// True while the layer itself moves Qt focus or geometry (Qt's echoes are ignored).
bool& layerChangingQt();
// Wires a window's own scroll bar (SB_HORZ or SB_VERT) to WM_HSCROLL / WM_VSCROLL.
void ensureWindowScrollBar(Window& w, bool vertical);

}  // namespace tubrix_platform

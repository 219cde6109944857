// Headless test support for every test of the program: the virtual clock and
// pump, input injection, and inspection of windows and controls.
//
// Every test starts with no windows, no queued messages, no timers, no
// program classes and the virtual clock at 0 (the test main resets the layer
// after each test). Timers fire only when the test advances the clock.
#pragma once

#include "platform/win.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tubrix_test {

// ---- environment (the test main calls these) ----
void startHeadless();
void resetLayer();

// ---- the loop ----
// Offered every message pump() takes before it is translated and dispatched
// (a test of the program installs the main loop's accelerator and dialog filters).
using MessageFilter = std::function<bool(MSG&)>;
void setPumpFilter(MessageFilter filter);
// Runs posted and input messages, paints and due timers until none is left.
// Returns how many messages it handled. A WM_QUIT ends the pump and is kept in quitSeen().
int pump();
// Moves the virtual clock on by ms, firing every timer that falls due on the way in order.
void advance(std::uint64_t ms);
std::uint64_t now();
bool quitSeen();  // a WM_QUIT reached pump() since the test began
int quitCode();

// ---- input (client coordinates of the window named) ----
void mouseMove(HWND hwnd, int x, int y);
void mouseDown(HWND hwnd, int x, int y, int button = VK_LBUTTON);
void mouseUp(HWND hwnd, int x, int y, int button = VK_LBUTTON);
void click(HWND hwnd, int x, int y, int button = VK_LBUTTON);
void clickCenter(HWND hwnd);
void wheel(HWND hwnd, int x, int y, int delta);  // delta 120 per notch, positive away from the user
void mouseLeave(HWND hwnd);                     // the pointer leaves every window
// Keys go to the focus window through the queue (the pump filter sees them).
void keyDown(int virtualKey);
void keyUp(int virtualKey);
void pressKey(int virtualKey);                   // down, up, pump
void pressKeys(std::initializer_list<int> chord); // e.g. {VK_CONTROL, 'S'}
void typeText(const std::string& utf8);          // one key press per character, then pump
void setKeyState(int virtualKey, bool down);     // without messages (e.g. a held Shift)
void focus(HWND hwnd);                           // SetFocus, then pump
// A key press and release the window system has for hwnd's widget and the
// layer has not taken in yet (Esc, Tab, Enter, a letter, a digit or the
// full stop VK_OEM_PERIOD; with shift, Shift held, as Shift+Tab): Qt
// delivers it at its next event processing.
void windowSystemKey(HWND hwnd, int virtualKey, bool shift = false);
// A left click at a client point of hwnd, waiting in the window system the same way.
void windowSystemClick(HWND hwnd, int x, int y);
// Triggers a user action on a window's own scroll bar or a scroll bar control:
// one of SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN, SB_TOP, SB_BOTTOM, or a
// thumb drag to position (SB_THUMBTRACK ... SB_THUMBPOSITION).
void scrollAction(HWND hwnd, int bar, int code);
void dragThumb(HWND hwnd, int bar, int position);

// ---- inspection ----
struct WindowInfo {
    std::string className;
    std::string text;
    DWORD style = 0;
    DWORD exStyle = 0;
    int id = 0;
    RECT rect{};        // window rectangle in its parent's client coordinates (screen for top-levels)
    RECT clientRect{};
    bool visible = false;
    bool enabled = false;
    HWND parent = nullptr;  // GetParent: parent or owner
};
WindowInfo info(HWND hwnd);
std::vector<HWND> topLevels();
std::vector<HWND> children(HWND hwnd);  // in Z order, first on top
// Indented dump of a window and its descendants (class, id, text, rect, flags); all windows for null.
std::string windowTree(HWND root = nullptr);
std::string text(HWND hwnd);
// A control's state as its adapter reports it ("text", "checked", "pos", ...).
std::map<std::string, std::string> controlState(HWND hwnd);
// The window as it shows now (its Qt widget rendered, children included).
QImage pixels(HWND hwnd);
// The window's backing image (what its device contexts drew), client area only.
QImage backing(HWND hwnd);
// Whether a window waits for WM_PAINT.
bool needsPaint(HWND hwnd);

}  // namespace tubrix_test

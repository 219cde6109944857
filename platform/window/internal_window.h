// The window object behind every HWND, and the internal API by which the
// areas of the layer attach their Qt widgets to windows.
//
// Attaching a control (how the dialog and shell areas add "COMBOBOX",
// "mdiclient", "ToolbarWindow32", ...):
//   1. Write a window procedure for the class. It is a real procedure: it must
//      work when called through CallWindowProc from a subclass, and hand what
//      it does not handle to DefWindowProcA.
//   2. Fill a WindowClass {name, ordinal, proc, makeWidget, ...} and call
//      registerPredefinedClass() once (e.g. from a static initialiser or an
//      ensure...() function called by CreateWindowEx's class lookup hook).
//   3. makeWidget(window, parentWidget) runs inside CreateWindowEx before
//      WM_NCCREATE/WM_CREATE: build the Qt control with parentWidget as its
//      Qt parent, store the per-window state in window.adapter (a subclass of
//      WindowAdapter), and return the widget. The core positions, shows,
//      enables, focuses and deletes it, and installs its input filter on it
//      (mouse activation, wheel and keys through the message queue). Call
//      installInputFilter() for inner widgets (a combo box's line edit).
//      A null makeWidget gives the layer's own host widget, painted from a
//      backing image through WM_PAINT (registered classes, statics, dialogs).
//   4. In the procedure, adapterOf<YourState>(hwnd) returns the state.
//      Notifications go to the parent with notifyParent().
//   5. A Qt signal that mirrors a user action is turned into the Win32
//      notification by the adapter; signals the program must not see are
//      blocked with QSignalBlocker around programmatic changes. Connections
//      capture the HWND, never the state: the state dies with the window
//      while its widget may outlive it until the next safe point.
//   6. A Qt control that also needs WM_PAINT and a backing image (one the
//      program subclasses and paints itself) sets window.paintsThroughLayer
//      in makeWidget and shows window.backing in its own paint code.
// Registration: add the call of the area's registration function on its line
// in predefined_classes.cpp.
#pragma once

#include "platform/win_window.h"

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class QScrollBar;
class QFont;

namespace tubrix_platform {

struct Window;

// Per-window state of a control implemented with a Qt widget.
class WindowAdapter {
public:
    virtual ~WindowAdapter() = default;
    // Whether a click on the control moves the focus to it.
    virtual bool takesFocusOnClick() const { return true; }
    // The Qt widget that should hold the keyboard focus when the window has it.
    virtual QWidget* focusWidget() { return nullptr; }
    // Called after the core changed the window's client size.
    virtual void clientResized(int /*width*/, int /*height*/) {}
    // Control state for test inspection ("text", "checked", "pos", ...).
    virtual std::map<std::string, std::string> describeState() const { return {}; }
};

struct WindowClass {
    std::string name;  // compared case-insensitively
    UINT style = 0;
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    int windowExtraBytes = 0;
    WORD ordinal = 0;          // dialog-template class ordinal of a predefined class, 0 = none
    bool predefined = false;   // supplied by the layer, not registered by the program
    // Builds the Qt control of a window being created; null = the layer's host widget.
    std::function<QWidget*(Window& window, QWidget* parentWidget)> makeWidget;
};

// One of a window's own scroll bars (SB_HORZ, SB_VERT) or a scroll bar control's state.
struct ScrollState {
    int min = 0;
    int max = 100;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
    bool shown = false;
    QPointer<QScrollBar> bar;  // the Qt bar of a window's own scroll bar
};

struct Window {
    HWND handle = nullptr;
    std::shared_ptr<const WindowClass> cls;
    WNDPROC proc = nullptr;
    HWND parent = nullptr;  // children only
    HWND owner = nullptr;   // owned top-level windows only
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string text;
    int id = 0;             // control id of a child
    HMENU menu = nullptr;   // menu of a top-level window
    HINSTANCE instance = nullptr;
    LONG_PTR userData = 0;
    std::map<int, LONG_PTR> extra;  // GetWindowLongPtr indices >= 0
    RECT rect{};            // window rectangle: parent-client coordinates for children, screen for top-levels
    std::vector<HWND> children;  // Z order, first on top
    // GetDlgItem's index: the first child of each id in Z order, made again
    // after the children or a child's id changed (childrenChanged).
    std::unordered_map<int, HWND> childById;
    bool childByIdStale = true;
    std::vector<HWND> owned;
    bool alive = true;      // false once DestroyWindow has run: the handle is dead
    bool destroying = false;
    QPointer<QWidget> widget;
    QPointer<QObject> inputFilter;  // routes the widget's input into the queue
    std::unique_ptr<WindowAdapter> adapter;
    bool paintsThroughLayer = false;  // host widget: backing image, update region, WM_PAINT
    bool seeThrough = false;          // paints only its own ink: what lies beneath shows through
    QImage backing;
    QRegion update;         // client coordinates
    bool erasePending = false;
    bool inPaint = false;
    HFONT font = nullptr;
    HICON iconSmall = nullptr;
    HICON iconBig = nullptr;
    ScrollState vscroll;
    ScrollState hscroll;
    int menuBarHeight = 0;  // the menu area reserves this much at the top of a top-level window
    bool trackingLeave = false;
    bool minimized = false;
    bool maximized = false;
};

// ---- handle table ----
// The children of parent, or the id of one of them, changed: its index of
// the children by id is made again at the next GetDlgItem.
void childrenChanged(HWND parent);
Window* findWindow(HWND hwnd);          // null for null, unknown or destroyed handles
Window* findWindowEvenDying(HWND hwnd); // also windows whose destruction has begun but not ended
std::vector<HWND> topLevelWindows();    // alive, in creation order
std::vector<HWND> allWindows();         // alive, in creation order
HWND hwndOfWidget(const QWidget* widget);  // the window shown by this widget or its nearest ancestor

// ---- classes ----
void registerPredefinedClass(WindowClass cls);
std::shared_ptr<const WindowClass> findWindowClass(LPCSTR nameOrOrdinal);
// Drops every class the program registered (tests start from none).
void unregisterProgramClasses();

// ---- adapters ----
template <typename T>
T* adapterOf(HWND hwnd)
{
    Window* w = findWindowEvenDying(hwnd);
    return w ? dynamic_cast<T*>(w->adapter.get()) : nullptr;
}
// Routes input of an inner Qt widget of a control through the window's filter.
void installInputFilter(HWND hwnd, QWidget* widget);
// Sends WM_COMMAND (id, code) with the control to its parent; 0 when it has none.
LRESULT notifyParent(HWND control, WORD code);
// Sends WM_NOTIFY to the parent; fills hwndFrom and idFrom.
LRESULT notifyParent(HWND control, NMHDR& header);
// Delivers a key event to a control's Qt widget without routing it through the queue again.
void replayKey(QWidget* target, int virtualKey, DWORD character, bool down);
// Qt key -> virtual key, 0 when unmapped; and the reverse.
int virtualKeyOfQtKey(int qtKey);
int qtKeyOfVirtualKey(int virtualKey);

// ---- geometry helpers ----
RECT clientRectOf(const Window& w);       // (0, 0, width, height)
QPoint clientOriginInWidget(const Window& w);  // where the client area starts inside the widget
void applyGeometry(Window& w);           // pushes w.rect to the Qt widget and lays out the non-client parts
POINT clientToScreen(const Window& w, POINT p);

// ---- painting ----
void invalidateWindow(Window& w, const QRegion& region, bool erase);
void invalidateWhole(Window& w, bool erase, bool children);
bool windowNeedsPaint(const Window& w);
// The first, in creation order, of the windows that may need a paint (their
// update region was added to and they have not painted since) that wanted
// accepts, or null; WM_PAINT comes from these, without a walk over every
// window. Windows painted since leave the list on the way.
HWND firstWindowWithPaintDue(const std::function<bool(Window&)>& wanted);

// ---- dispatching ----
// Calls a window procedure with the bookkeeping that lets a window die inside it.
LRESULT callProcedure(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
int dispatchDepth();
// Puts a message at the end of the queue (input and posted messages share it).
void postInput(const MSG& msg);
// Runs a nested loop until done() holds, dispatching posted messages, paints
// and timers of all windows. filter may take a message (IsDialogMessage of the
// modal dialog). Returns false when WM_QUIT ended it (the quit is re-posted).
bool runModalLoop(const std::function<bool()>& done, const std::function<bool(MSG&)>& filter = {});
// Removes and returns the next ready message (posted, quit, paint, due timer) without waiting.
bool takeReadyMessage(MSG& msg, HWND filterWindow, UINT filterMin, UINT filterMax, bool remove);
// Deletes widgets and window objects of destroyed windows when nothing of theirs is on the stack.
void reclaimDestroyed();

// ---- time ----
std::uint64_t currentTimeMs();
void setVirtualClock(bool on);
bool virtualClock();
void advanceVirtualClock(std::uint64_t ms);
// Earliest due time of a live timer, or false when there is none.
bool nextTimerDue(std::uint64_t& due);
void killTimersOf(HWND hwnd);
void clearTimers();
void clearQueue();
// Called when a loop would wait under the virtual clock with nothing to do.
void setIdleWaitHandler(std::function<void()> handler);

// ---- input state ----
void noteKey(int virtualKey, bool down);
// The modifier keys held now, as an input message records them when queued
// (MSG::lKeys), and the state GetKeyState reports once such a message was taken.
DWORD modifierKeysNow();
void enterMessageKeys(DWORD keys);
// A key held or released without a message: now and as of the current message.
void setKeyStateNow(int virtualKey, bool down);
void noteCursor(POINT screen);
// Where the pointer was when Qt last reported it (a mouse event, GetCursorPos),
// without asking the window system again: what a queued message records.
POINT lastCursor();
void noteMouseOver(HWND hwnd);  // posts WM_MOUSELEAVE to the tracked window the pointer left
WPARAM mouseKeyState();
void clearInputState();
void clearFocus();  // drops the focus without messages (tests reset)

// ---- hooks the drawing area fills ----
// Turns a bitmap or a font handle into Qt's form; false when the handle is unknown.
std::function<bool(HBITMAP, QImage&)>& bitmapResolver();
std::function<bool(HFONT, QFont&)>& fontResolver();
// Loads a bitmap resource of an instance (SS_BITMAP statics named by a resource).
std::function<HBITMAP(HINSTANCE, LPCSTR)>& bitmapLoader();

// ---- hooks the other window areas fill ----
// BringWindowToTop and SetActiveWindow on a child window (an MDI child) ask
// this first; true when it activated the window.
std::function<bool(HWND)>& childActivationHook();
// Called for every window after its widget exists and before WM_NCCREATE
// (the menu area puts a top-level window's menu bar in place).
void addWindowCreatedHook(std::function<void(Window&)> hook);
void runWindowCreatedHooks(Window& w);

// ---- environment ----
bool headlessMode();
void setHeadlessMode(bool on);
// Cuts text into a caller's buffer without splitting a UTF-8 sequence; always terminated.
int copyTextToBuffer(const std::string& text, char* buffer, int capacity);

}  // namespace tubrix_platform

/*
 * Lets tests act as user and window system on a headless window layer with a virtual clock, then
 * inspect the outcome. Mouse actions become Qt events for the widget under the point, while
 * keyDown() and its relatives post window messages. pump() runs Qt's events and queued messages
 * until none is ready; click(), typeText() and similar actions end with it, but keyDown(), keyUp()
 * and the windowSystem functions leave their input queued. startHeadless() sets the modes the rest
 * builds on, and resetLayer() clears windows, queue, timers and harness state between tests.
 */
#include "platform/testing/harness.h"

#include "platform/window/internal_scroll.h"
#include "platform/window/internal_window.h"
#include "platform/window/internal_input.h"
#include "platform/testing/modal_script.h"
#include "platform/window/window_reclaim.h"
#include "platform/window/internal_input_hold.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>
#include <QStyleFactory>
#include <QWheelEvent>

#include <sstream>

using namespace tubrix_platform;

namespace tubrix_test {

namespace {
// What outlives a single pump(). Only resetLayer() clears the quit flag, so quitSeen() stays true
// through later pumps.
struct HarnessState {
    MessageFilter filter;
    bool quit = false;
    int quitCode = 0;
};
HarnessState& harness()
{
    static HarnessState s;
    return s;
}

QColor sysColor(int index)
{
    DWORD c = GetSysColor(index);
    // A COLORREF keeps red in its lowest byte: 0x00112233 gives red 0x33, green 0x22 and blue
    // 0x11.
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

void processQt()
{
    releaseHeldInput();
    QtProcessingScope scope;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// An unknown window fails the test, yet the caller still gets a Window to refer to, the static
// empty one. Callers therefore test widget before they use it.
Window& windowOrFail(HWND hwnd)
{
    Window* w = findWindow(hwnd);
    if (!w) {
        ADD_FAILURE() << "no such window: " << hwnd;
        static Window none;
        return none;
    }
    return *w;
}

Qt::MouseButton qtButton(int vk)
{
    return vk == VK_RBUTTON ? Qt::RightButton : vk == VK_MBUTTON ? Qt::MiddleButton : Qt::LeftButton;
}

// Reads the key state, so a modifier set with setKeyState() before a click turns it into, for
// example, a shift-click. The top bit of GetAsyncKeyState means down, which makes the value
// negative.
Qt::KeyboardModifiers currentModifiers()
{
    Qt::KeyboardModifiers m;
    if (GetAsyncKeyState(VK_SHIFT) < 0 || GetAsyncKeyState(VK_LSHIFT) < 0 || GetAsyncKeyState(VK_RSHIFT) < 0)
        m |= Qt::ShiftModifier;
    if (GetAsyncKeyState(VK_CONTROL) < 0)
        m |= Qt::ControlModifier;
    if (GetAsyncKeyState(VK_MENU) < 0)
        m |= Qt::AltModifier;
    return m;
}

Qt::MouseButtons heldButtons()
{
    Qt::MouseButtons b;
    if (GetAsyncKeyState(VK_LBUTTON) < 0)
        b |= Qt::LeftButton;
    if (GetAsyncKeyState(VK_RBUTTON) < 0)
        b |= Qt::RightButton;
    if (GetAsyncKeyState(VK_MBUTTON) < 0)
        b |= Qt::MiddleButton;
    return b;
}

// Delivers a mouse event where Qt would: to the widget under the client point
// (mouse-transparent widgets let it through to what lies below).
// Delivers now, or (queued) leaves it for Qt's next event processing.
void sendMouse(HWND hwnd, QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons,
               bool queued = false)
{
    Window& w = windowOrFail(hwnd);
    if (!w.widget)
        return;
    QWidget* root = w.widget;
    // Goes from client to root widget to target coordinates. With the client origin at (4, 20),
    // client point (10, 5) is (14, 25) in the root, and a child placed at (10, 20) receives (4,
    // 5).
    QPoint local = clientOriginInWidget(w) + QPoint(x, y);
    QWidget* target = root->childAt(local);
    if (!target)
        target = root;
    POINT screen = clientToScreen(w, POINT{x, y});
    QPoint global(screen.x, screen.y);
    QPoint targetLocal = target->mapFrom(root, local);
    QMouseEvent event(type, QPointF(targetLocal), QPointF(targetLocal), QPointF(global), button, buttons,
                      currentModifiers());
    // postEvent takes ownership and deletes the event later, so it needs a heap copy; sendEvent
    // returns before the local one goes away.
    if (queued)
        QCoreApplication::postEvent(target, event.clone());
    else
        QApplication::sendEvent(target, &event);
}

void postKey(int vk, bool down, DWORD character)
{
    // Without a focus window keys go to the active window, as in Windows.
    HWND target = GetFocus() ? GetFocus() : GetActiveWindow();
    if (!target) {
        ADD_FAILURE() << "a key with no focus window and no active window";
        return;
    }
    noteKey(vk, down);
    postKeyMessage(target, down, vk, character, false);
}
}  // namespace

void startHeadless()
{
    setHeadlessMode(true);
    setVirtualClock(true);
    // A fixed style, font and palette keep sizes and pixels independent of the desktop's settings;
    // the font size is in pixels so that screen resolution does not change it.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    QApplication::setFont(font);
    QPalette palette;
    palette.setColor(QPalette::Window, sysColor(COLOR_BTNFACE));
    palette.setColor(QPalette::Button, sysColor(COLOR_BTNFACE));
    palette.setColor(QPalette::Base, sysColor(COLOR_WINDOW));
    palette.setColor(QPalette::WindowText, sysColor(COLOR_WINDOWTEXT));
    palette.setColor(QPalette::Text, sysColor(COLOR_WINDOWTEXT));
    palette.setColor(QPalette::ButtonText, sysColor(COLOR_BTNTEXT));
    palette.setColor(QPalette::Disabled, QPalette::Text, sysColor(COLOR_GRAYTEXT));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, sysColor(COLOR_GRAYTEXT));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, sysColor(COLOR_GRAYTEXT));
    QApplication::setPalette(palette);
    // The quit message lets the waiting loop return; after the failure alone the test would still
    // hang.
    setIdleWaitHandler([] {
        ADD_FAILURE() << "a message loop waits for input that no test will give; ending it";
        PostQuitMessage(0);
    });
    installFailingModalHook();
}

void resetLayer()
{
    // Leftover windows go without running their procedures (the test's state is gone).
    for (HWND h : allWindows())
        if (Window* w = findWindow(h))
            w->proc = DefWindowProcA;
    for (HWND h : topLevelWindows())
        DestroyWindow(h);
    // The queue is cleared after the windows are gone, since destroying them can post messages.
    // The classes come later still, because Win32 does not unregister a class while a window of it
    // exists.
    clearQueue();
    clearTimers();
    clearFocus();
    clearInputState();
    unregisterProgramClasses();
    setVirtualClock(true);
    setPumpFilter({});
    harness().quit = false;
    harness().quitCode = 0;
    safePoint();
    modalTranscript().clear();
    installFailingModalHook();
}

void setPumpFilter(MessageFilter filter) { harness().filter = std::move(filter); }

// Qt runs before each message is taken, because its events can post more. The count returned
// includes messages the filter consumed but not WM_QUIT, which ends the pump and leaves anything
// behind it queued.
int pump()
{
    constexpr int limit = 100000;
    int handled = 0;
    for (;;) {
        safePoint();
        processQt();
        MSG m{};
        if (!takeReadyMessage(m, nullptr, 0, 0, true))
            break;
        if (m.message == WM_QUIT) {
            harness().quit = true;
            harness().quitCode = static_cast<int>(m.wParam);
            break;
        }
        ++handled;
        // Windows that keep posting to each other would otherwise spin forever. The message that
        // passes the limit is counted but not dispatched.
        if (handled > limit) {
            ADD_FAILURE() << "messages never settle (last: " << m.message << " to " << m.hwnd << ")";
            break;
        }
        // A filter returning true has dealt with the message itself, as IsDialogMessage does in a
        // program's loop, so it is neither translated nor dispatched.
        if (harness().filter && harness().filter(m))
            continue;
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    safePoint();
    return handled;
}

// Steps from timer to timer, so that each runs at its due time. At 1000, advance(100) with a timer
// due at 1040, then 1080, then 1120 stops and pumps at 1040 and 1080, finds 1120 beyond the target
// 1100 and moves the last 20 ms in one go.
void advance(std::uint64_t ms)
{
    std::uint64_t target = currentTimeMs() + ms;
    // Messages already waiting run at the old time, and timers they start are seen by the loop.
    pump();
    for (;;) {
        std::uint64_t due = 0;
        if (!nextTimerDue(due) || due > target)
            break;
        if (due > currentTimeMs())
            advanceVirtualClock(due - currentTimeMs());
        pump();
        std::uint64_t next = 0;
        if (nextTimerDue(next) && next <= currentTimeMs())
            break;  // a timer that is due again at once would never let time move on
    }
    // Covers the time after the last timer, or all that remains when the loop stopped early. The
    // difference is unsigned and would wrap if a handler had already moved the clock past the
    // target.
    if (target > currentTimeMs())
        advanceVirtualClock(target - currentTimeMs());
    pump();
}

std::uint64_t now() { return currentTimeMs(); }
bool quitSeen() { return harness().quit; }
int quitCode() { return harness().quitCode; }

void mouseMove(HWND hwnd, int x, int y)
{
    sendMouse(hwnd, QEvent::MouseMove, x, y, Qt::NoButton, heldButtons());
    pump();
}

void mouseDown(HWND hwnd, int x, int y, int button)
{
    // The button is noted first, so that heldButtons() includes it in the press; mouseUp()
    // likewise clears it before the release, which matches what Qt reports.
    noteKey(button, true);
    sendMouse(hwnd, QEvent::MouseButtonPress, x, y, qtButton(button), heldButtons());
    pump();
}

void mouseUp(HWND hwnd, int x, int y, int button)
{
    noteKey(button, false);
    sendMouse(hwnd, QEvent::MouseButtonRelease, x, y, qtButton(button), heldButtons());
    pump();
}

void click(HWND hwnd, int x, int y, int button)
{
    mouseDown(hwnd, x, y, button);
    // The press may have destroyed the window, and a release would then fail the test in
    // windowOrFail().
    if (findWindow(hwnd))
        mouseUp(hwnd, x, y, button);
}

void clickCenter(HWND hwnd)
{
    RECT c{};
    GetClientRect(hwnd, &c);
    // A client rectangle starts at (0, 0), so right and bottom are its size: 101 x 21 is clicked
    // at (50, 10).
    click(hwnd, c.right / 2, c.bottom / 2);
}

void wheel(HWND hwnd, int x, int y, int delta)
{
    Window& w = windowOrFail(hwnd);
    if (!w.widget)
        return;
    QWidget* root = w.widget;
    QPoint local = clientOriginInWidget(w) + QPoint(x, y);
    QWidget* target = root->childAt(local) ? root->childAt(local) : root;
    POINT screen = clientToScreen(w, POINT{x, y});
    // Qt and Windows both count 120 per wheel notch, so delta passes through unchanged as the
    // vertical angle.
    QWheelEvent event(QPointF(target->mapFrom(root, local)), QPointF(screen.x, screen.y), QPoint(), QPoint(0, delta),
                      heldButtons(), currentModifiers(), Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
    pump();
}

void mouseLeave(HWND hwnd)
{
    Window& w = windowOrFail(hwnd);
    if (!w.widget)
        return;
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(w.widget, &event);
    pump();
}

// Takes the path through Qt's event queue instead of posting a window message, and does not pump.
// The keys wait for whichever loop next processes Qt's events, such as a modal one the test is
// about to start.
void windowSystemKey(HWND hwnd, int vk, bool shift)
{
    Window& w = windowOrFail(hwnd);
    if (!w.widget)
        return;
    int key = vk;  // letters and digits share their codes
    QString text = QString(QChar(vk)).toLower();
    switch (vk) {
    case VK_ESCAPE: key = Qt::Key_Escape; text = QString(QChar(0x1B)); break;
    // Qt reports Shift+Tab as a key of its own, Key_Backtab.
    case VK_TAB: key = shift ? Qt::Key_Backtab : Qt::Key_Tab; text = QStringLiteral("\t"); break;
    case VK_RETURN: key = Qt::Key_Return; text = QStringLiteral("\r"); break;
    case VK_OEM_PERIOD: key = Qt::Key_Period; text = QStringLiteral("."); break;
    default: break;
    }
    const Qt::KeyboardModifiers mods = shift ? Qt::ShiftModifier : Qt::NoModifier;
    QCoreApplication::postEvent(w.widget, new QKeyEvent(QEvent::KeyPress, key, mods, text));
    QCoreApplication::postEvent(w.widget, new QKeyEvent(QEvent::KeyRelease, key, mods, text));
}

// The target widget is found now and not at delivery. The held buttons are passed explicitly, left
// for the press and none for the release, because the key state is not touched.
void windowSystemClick(HWND hwnd, int x, int y)
{
    sendMouse(hwnd, QEvent::MouseButtonPress, x, y, Qt::LeftButton, Qt::LeftButton, true);
    sendMouse(hwnd, QEvent::MouseButtonRelease, x, y, Qt::LeftButton, Qt::NoButton, true);
}

void keyDown(int vk) { postKey(vk, true, 0); }
void keyUp(int vk) { postKey(vk, false, 0); }

void pressKey(int vk)
{
    keyDown(vk);
    keyUp(vk);
    pump();
}

void pressKeys(std::initializer_list<int> chord)
{
    for (int vk : chord)
        keyDown(vk);
    // Releases in reverse order, as a hand would: Control and S give Control down, S down, S up,
    // Control up.
    for (auto it = std::rbegin(chord); it != std::rend(chord); ++it)
        keyUp(*it);
    pump();
}

// Letters, digits and the space get their virtual key, which for 'a' is the code of 'A'; other
// characters go with key 0 and only their character value. Shift is not pressed for capitals.
// Pumping after each character lets the next one follow a focus change.
void typeText(const std::string& utf8)
{
    for (char32_t c : QString::fromUtf8(utf8.c_str()).toStdU32String()) {
        int vk = 0;
        if (c >= 'a' && c <= 'z')
            vk = static_cast<int>(c - 'a' + 'A');
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ')
            vk = static_cast<int>(c);
        postKey(vk, true, static_cast<DWORD>(c));
        postKey(vk, false, 0);
        pump();
    }
}

void setKeyState(int vk, bool down) { setKeyStateNow(vk, down); }

void focus(HWND hwnd)
{
    SetFocus(hwnd);
    pump();
}

namespace {
QScrollBar* barOf(HWND hwnd, int bar)
{
    ScrollState* s = scrollStateOf(hwnd, bar);
    if (!s || !s->bar) {
        ADD_FAILURE() << "window " << hwnd << " has no scroll bar " << bar;
        return nullptr;
    }
    return s->bar;
}
}  // namespace

void scrollAction(HWND hwnd, int bar, int code)
{
    QScrollBar* b = barOf(hwnd, bar);
    if (!b)
        return;
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    switch (code) {
    case SB_LINEUP: action = QAbstractSlider::SliderSingleStepSub; break;
    case SB_LINEDOWN: action = QAbstractSlider::SliderSingleStepAdd; break;
    case SB_PAGEUP: action = QAbstractSlider::SliderPageStepSub; break;
    case SB_PAGEDOWN: action = QAbstractSlider::SliderPageStepAdd; break;
    case SB_TOP: action = QAbstractSlider::SliderToMinimum; break;
    case SB_BOTTOM: action = QAbstractSlider::SliderToMaximum; break;
    default: ADD_FAILURE() << "no user action makes scroll code " << code; return;
    }
    // triggerAction moves the bar as a user's click would and emits actionTriggered, which
    // setValue does not. Thumb positions have no such action; dragThumb() covers them.
    b->triggerAction(action);
    pump();
}

void dragThumb(HWND hwnd, int bar, int position)
{
    QScrollBar* b = barOf(hwnd, bar);
    if (!b)
        return;
    // The order matters: QAbstractSlider emits sliderMoved only while the slider is down, between
    // sliderPressed and sliderReleased.
    b->setSliderDown(true);
    b->setSliderPosition(position);
    b->setSliderDown(false);
    pump();
}

// An unknown window gives a default WindowInfo without failing the test. visible comes from
// IsWindowVisible, so it is also false when a parent is hidden.
WindowInfo info(HWND hwnd)
{
    WindowInfo i;
    Window* w = findWindow(hwnd);
    if (!w)
        return i;
    i.className = w->cls->name;
    i.text = w->text;
    i.style = w->style;
    i.exStyle = w->exStyle;
    i.id = w->id;
    i.rect = w->rect;
    i.clientRect = clientRectOf(*w);
    i.visible = IsWindowVisible(hwnd);
    i.enabled = IsWindowEnabled(hwnd);
    i.parent = GetParent(hwnd);
    return i;
}

std::vector<HWND> topLevels() { return topLevelWindows(); }

// Returns a copy, so a caller may destroy windows while walking the list.
std::vector<HWND> children(HWND hwnd)
{
    Window* w = findWindow(hwnd);
    return w ? w->children : std::vector<HWND>{};
}

namespace {
void dump(std::ostringstream& out, HWND h, int depth)
{
    WindowInfo i = info(h);
    // A child one level down reads, for example, as two spaces and then: Button id=7 "OK" (10,20
    // 75x23) disabled.
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << i.className << " id=" << i.id << " \"" << i.text
        << "\" (" << i.rect.left << "," << i.rect.top << " " << (i.rect.right - i.rect.left) << "x"
        << (i.rect.bottom - i.rect.top) << ")" << (i.visible ? "" : " hidden") << (i.enabled ? "" : " disabled")
        << "\n";
    for (HWND c : children(h))
        dump(out, c, depth + 1);
}
}  // namespace

std::string windowTree(HWND root)
{
    std::ostringstream out;
    if (root)
        dump(out, root, 0);
    else
        for (HWND h : topLevels())
            dump(out, h, 0);
    return out.str();
}

std::string text(HWND hwnd)
{
    int n = GetWindowTextLengthA(hwnd);
    // The extra byte is for the terminator GetWindowTextA writes; for "OK" the buffer has 3 bytes
    // and is cut back to the 2 copied.
    std::string s(static_cast<std::size_t>(n) + 1, '\0');
    int got = GetWindowTextA(hwnd, s.data(), n + 1);
    s.resize(static_cast<std::size_t>(got));
    return s;
}

std::map<std::string, std::string> controlState(HWND hwnd)
{
    Window* w = findWindow(hwnd);
    if (!w || !w->adapter)
        return {};
    return w->adapter->describeState();
}

QImage pixels(HWND hwnd)
{
    Window* w = findWindow(hwnd);
    if (!w || !w->widget)
        return {};
    // grab() renders the widget and its children anew, whereas backing() returns the stored image
    // as it is.
    return w->widget->grab().toImage();
}

QImage backing(HWND hwnd)
{
    Window* w = findWindow(hwnd);
    return w ? w->backing : QImage();
}

bool needsPaint(HWND hwnd)
{
    Window* w = findWindow(hwnd);
    return w && windowNeedsPaint(*w);
}

}  // namespace tubrix_test

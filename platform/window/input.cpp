// Input state (pointer, buttons, keys), cursors, mouse leave tracking, and
// the routing of mouse and key input into the queue.
#include "platform/window/internal_input.h"
#include "platform/resource_registry.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>

#include <array>

namespace tubrix_platform {

namespace {
// Holds two views of the keyboard: keys is the live state, changed as input arrives, while
// messageKeys is the state recorded with the message being handled. GetAsyncKeyState reads the
// first and GetKeyState prefers the second.
struct InputState {
    POINT cursor{0, 0};
    // Indexed by virtual key code; the mouse buttons have their entries here too.
    std::array<bool, 256> keys{};
    // The window the pointer was last seen over, or null; it decides who is owed a WM_MOUSELEAVE.
    HWND lastMouseWindow = nullptr;
    HCURSOR cursorShape = nullptr;
    // True while this code has an override cursor on Qt's stack, which must be popped exactly
    // once.
    bool waitCursorApplied = false;
    bool replaying = false;
    DWORD messageKeys = 0;  // modifiers of the input message taken last (MESSAGE_KEYS_KNOWN once one was)
};

// The modifier keys MSG::lKeys records, one bit each.
constexpr int MODIFIER_KEYS[] = {VK_SHIFT, VK_LSHIFT, VK_RSHIFT, VK_CONTROL, VK_LCONTROL, VK_RCONTROL, VK_MENU};
// Tells a record with no modifier held from no record at all, which is 0. The modifiers use bits 0
// to 6, so bit 31 is free.
constexpr DWORD MESSAGE_KEYS_KNOWN = 0x80000000u;

// The position in MODIFIER_KEYS is the bit number, so VK_CONTROL gives 3; other keys give -1.
int modifierBit(int vk)
{
    for (int i = 0; i < static_cast<int>(std::size(MODIFIER_KEYS)); ++i)
        if (MODIFIER_KEYS[i] == vk)
            return i;
    return -1;
}
InputState& input()
{
    static InputState s;
    return s;
}
}  // namespace

namespace {
// A side-less key (VK_SHIFT) and its left and right keys stay consistent; a
// shift without a known side counts as the left one.
void noteFamily(int generic, int left, int right, int vk, bool down)
{
    auto& k = input().keys;
    if (vk == generic) {
        k[static_cast<std::size_t>(generic)] = down;
        // A release without a side lets go of both, since nothing tells which one it was.
        if (!down)
            k[static_cast<std::size_t>(left)] = k[static_cast<std::size_t>(right)] = false;
        else if (!k[static_cast<std::size_t>(left)] && !k[static_cast<std::size_t>(right)])
            k[static_cast<std::size_t>(left)] = true;
    } else {
        k[static_cast<std::size_t>(vk)] = down;
        // Releasing one side leaves the side-less key down while the other is held: with both
        // shifts down, letting go of the left keeps VK_SHIFT set through the right.
        k[static_cast<std::size_t>(generic)] = k[static_cast<std::size_t>(left)] || k[static_cast<std::size_t>(right)];
    }
}
}  // namespace

// Codes outside 1 to 255 are dropped, which keeps the index inside the table. Alt takes the plain
// branch, so its left and right codes are not tied to VK_MENU.
void noteKey(int vk, bool down)
{
    if (vk == VK_SHIFT || vk == VK_LSHIFT || vk == VK_RSHIFT)
        noteFamily(VK_SHIFT, VK_LSHIFT, VK_RSHIFT, vk, down);
    else if (vk == VK_CONTROL || vk == VK_LCONTROL || vk == VK_RCONTROL)
        noteFamily(VK_CONTROL, VK_LCONTROL, VK_RCONTROL, vk, down);
    else if (vk > 0 && vk < 256)
        input().keys[static_cast<std::size_t>(vk)] = down;
}

// Packs the live modifiers into the form messages carry. With only the left Shift held, bits 0 and
// 1 are set and the result is 0x80000003.
DWORD modifierKeysNow()
{
    DWORD keys = MESSAGE_KEYS_KNOWN;
    for (int i = 0; i < static_cast<int>(std::size(MODIFIER_KEYS)); ++i)
        if (input().keys[static_cast<std::size_t>(MODIFIER_KEYS[i])])
            keys |= 1u << i;
    return keys;
}

// A value without the known bit carries no record, so the previous one stays in force.
void enterMessageKeys(DWORD keys)
{
    if (keys & MESSAGE_KEYS_KNOWN)
        input().messageKeys = keys;
}

// Changes the live table and then retakes the message record, or GetKeyState would go on reporting
// the old modifier. Before the first record there is nothing to retake, because GetKeyState then
// reads the live table.
void setKeyStateNow(int vk, bool down)
{
    noteKey(vk, down);
    if (input().messageKeys & MESSAGE_KEYS_KNOWN)
        input().messageKeys = modifierKeysNow();
}

// Brings the table into line with the modifiers Qt reports, which corrects key events that never
// arrived. Qt's flags name no side, so a Shift or Control first noticed here is recorded as the
// left one.
void noteModifiers(Qt::KeyboardModifiers m)
{
    auto& k = input().keys;
    bool shift = m & Qt::ShiftModifier;
    if (k[VK_SHIFT] != shift)
        noteKey(VK_SHIFT, shift);
    bool control = m & Qt::ControlModifier;
    if (k[VK_CONTROL] != control)
        noteKey(VK_CONTROL, control);
    k[VK_MENU] = m & Qt::AltModifier;
}

void noteButtons(Qt::MouseButtons b)
{
    auto& k = input().keys;
    k[VK_LBUTTON] = b & Qt::LeftButton;
    k[VK_RBUTTON] = b & Qt::RightButton;
    k[VK_MBUTTON] = b & Qt::MiddleButton;
}

void noteCursor(POINT screen) { input().cursor = screen; }
POINT lastCursor() { return input().cursor; }

// Builds the wParam of a mouse message from the live table, not from the message record. The left
// button with Control gives 0x0001 | 0x0008 = 0x0009.
WPARAM mouseKeyState()
{
    auto& k = input().keys;
    WPARAM s = 0;
    if (k[VK_LBUTTON])
        s |= MK_LBUTTON;
    if (k[VK_RBUTTON])
        s |= MK_RBUTTON;
    if (k[VK_MBUTTON])
        s |= MK_MBUTTON;
    if (k[VK_SHIFT] || k[VK_LSHIFT] || k[VK_RSHIFT])
        s |= MK_SHIFT;
    if (k[VK_CONTROL] || k[VK_LCONTROL] || k[VK_RCONTROL])
        s |= MK_CONTROL;
    return s;
}

void clearInputState()
{
    InputState& s = input();
    s.keys.fill(false);
    s.messageKeys = 0;
    s.lastMouseWindow = nullptr;
    s.cursor = POINT{0, 0};
    // Qt keeps override cursors on a stack, so one is popped only if this code pushed it;
    // otherwise somebody else's would go.
    if (s.waitCursorApplied && qApp)
        QApplication::restoreOverrideCursor();
    s.waitCursorApplied = false;
    s.cursorShape = nullptr;
}

// Records the window under the pointer and tells the one it left, if that window asked. A request
// is good for one leave: the flag is cleared before the message is posted, and the window must
// call TrackMouseEvent again for the next.
void noteMouseOver(HWND hwnd)
{
    InputState& s = input();
    if (s.lastMouseWindow == hwnd)
        return;
    if (Window* old = findWindow(s.lastMouseWindow); old && old->trackingLeave) {
        old->trackingLeave = false;
        PostMessageA(old->handle, WM_MOUSELEAVE, 0, 0);
    }
    s.lastMouseWindow = hwnd;
}

void mouseLeftWindow(HWND hwnd)
{
    // If the pointer has already been noted over another window, that change has dealt with the
    // leave, and a late report must not wipe the newer entry.
    if (input().lastMouseWindow == hwnd)
        noteMouseOver(nullptr);
}

// Asks the clicked window whether the press should activate its top-level window, and returns
// whether the press itself is still to be delivered. The two questions are separate: MA_NOACTIVATE
// delivers without activating, MA_ACTIVATEANDEAT activates and swallows the press. An answer of 0
// counts as MA_ACTIVATE.
bool mouseActivate(HWND hwnd, UINT downMessage)
{
    HWND top = GetAncestor(hwnd, GA_ROOT);
    LRESULT r = SendMessageA(hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                             MAKELPARAM(static_cast<WORD>(HTCLIENT), static_cast<WORD>(downMessage)));
    if ((r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT || r == 0) && top && GetActiveWindow() != top)
        SetActiveWindow(top);
    return r != MA_ACTIVATEANDEAT && r != MA_NOACTIVATEANDEAT;
}

void postMouseMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG m{};
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    postInput(m);
}

void postKeyMessage(HWND hwnd, bool down, int vk, DWORD character, bool repeat)
{
    MSG m{};
    m.hwnd = hwnd;
    // Alt is read from the live table when the message is built, so the table must be up to date
    // before this call.
    bool alt = input().keys[VK_MENU];
    m.message = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
    m.wParam = static_cast<WPARAM>(vk);
    // Repeat count 1; bit 30 the previous state; bit 31 set for a release; bit 29 with Alt.
    LPARAM lp = 1;
    // A release implies the key was down before, so it sets bit 30 as well. A plain release gives
    // 0xC0000001, and a repeated press with Alt held 0x60000001.
    if (repeat || !down)
        lp |= 1L << 30;
    // The unsigned shift keeps the value positive when widened to a 64-bit LPARAM; a signed one
    // would fill the upper half with ones.
    if (!down)
        lp |= static_cast<LPARAM>(1u << 31);
    if (alt)
        lp |= 1L << 29;
    m.lParam = lp;
    // The character travels beside the virtual key, as the key code alone does not tell which text
    // was typed.
    m.lPrivate = character;
    postInput(m);
}

bool replayingInput() { return input().replaying; }

// Turns a queued key back into a Qt event and delivers it to the widget at once. A null target is
// ignored.
void replayKey(QWidget* target, int vk, DWORD character, bool down)
{
    if (!target)
        return;
    // The control sees the modifiers as they were when the key was pressed.
    Qt::KeyboardModifiers mods;
    if (GetKeyState(VK_SHIFT) < 0)
        mods |= Qt::ShiftModifier;
    if (GetKeyState(VK_CONTROL) < 0)
        mods |= Qt::ControlModifier;
    if (GetKeyState(VK_MENU) < 0)
        mods |= Qt::AltModifier;
    QString text;
    // The value is a single Unicode code point; 0 means the key produces no text.
    if (character)
        text = QString::fromUcs4(reinterpret_cast<const char32_t*>(&character), 1);
    int key = vk ? qtKeyOfVirtualKey(vk) : 0;
    QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, key, mods, text);
    // The old value is put back rather than false, so a replay started inside another does not end
    // the outer one's mark. The event is handled before sendEvent returns, so the flag covers all
    // of it.
    bool old = input().replaying;
    input().replaying = true;
    QApplication::sendEvent(target, &event);
    input().replaying = old;
}

// Letters, digits and function keys are mapped by their distance from the first of the run: Key_F5
// lies 4 past Key_F1 and gives 0x70 + 4 = 0x74. Keys without a counterpart give 0.
int virtualKeyOfQtKey(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Plus: return VK_OEM_PLUS;
    case Qt::Key_Comma: return VK_OEM_COMMA;
    case Qt::Key_Minus: return VK_OEM_MINUS;
    case Qt::Key_Period: return VK_OEM_PERIOD;
    case Qt::Key_Asterisk: return VK_MULTIPLY;
    case Qt::Key_Slash: return VK_DIVIDE;
    default: return 0;
    }
}

// The way back loses detail: Enter and Backtab return as Return and Tab, and the left and right
// modifiers share one Qt key. A key added to one switch needs its partner in the other, or it will
// not survive the queue and replay.
int qtKeyOfVirtualKey(int vk)
{
    if (vk >= 'A' && vk <= 'Z')
        return Qt::Key_A + (vk - 'A');
    if (vk >= '0' && vk <= '9')
        return Qt::Key_0 + (vk - '0');
    if (vk >= VK_F1 && vk <= VK_F1 + 23)
        return Qt::Key_F1 + (vk - VK_F1);
    switch (vk) {
    case VK_BACK: return Qt::Key_Backspace;
    case VK_TAB: return Qt::Key_Tab;
    case VK_RETURN: return Qt::Key_Return;
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT: return Qt::Key_Shift;
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL: return Qt::Key_Control;
    case VK_MENU: return Qt::Key_Alt;
    case VK_PAUSE: return Qt::Key_Pause;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_SPACE: return Qt::Key_Space;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_END: return Qt::Key_End;
    case VK_HOME: return Qt::Key_Home;
    case VK_LEFT: return Qt::Key_Left;
    case VK_UP: return Qt::Key_Up;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_DOWN: return Qt::Key_Down;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_DELETE: return Qt::Key_Delete;
    case VK_OEM_PLUS: return Qt::Key_Plus;
    case VK_OEM_COMMA: return Qt::Key_Comma;
    case VK_OEM_MINUS: return Qt::Key_Minus;
    case VK_OEM_PERIOD: return Qt::Key_Period;
    case VK_MULTIPLY: return Qt::Key_Asterisk;
    case VK_DIVIDE: return Qt::Key_Slash;
    default: return 0;
    }
}

}  // namespace tubrix_platform

using namespace tubrix_platform;

BOOL GetCursorPos(POINT* p)
{
    if (!p)
        return FALSE;
    // With a real screen the pointer is asked for afresh and the stored position updated, so
    // lastCursor() agrees; headless, the stored position is the only one.
    if (!headlessMode()) {
        QPoint q = QCursor::pos();
        input().cursor = POINT{q.x(), q.y()};
    }
    *p = input().cursor;
    return TRUE;
}

// Moving the pointer to where it already is only refreshes the cursor shape;
// it synthesises no mouse message.
BOOL SetCursorPos(int x, int y)
{
    input().cursor = POINT{x, y};
    if (!headlessMode())
        QCursor::setPos(x, y);
    return TRUE;
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track)
{
    if (!track)
        return FALSE;
    Window* w = findWindow(track->hwndTrack);
    if (!w)
        return FALSE;
    // Cancelling withdraws a leave request only when TME_LEAVE is named too; other flags are
    // accepted without effect.
    if (track->dwFlags & TME_CANCEL) {
        if (track->dwFlags & TME_LEAVE)
            w->trackingLeave = false;
        return TRUE;
    }
    if (track->dwFlags & TME_LEAVE) {
        if (input().lastMouseWindow != w->handle) {
            // The pointer is not over the window: the leave is due at once.
            PostMessageA(w->handle, WM_MOUSELEAVE, 0, 0);
            // The leave has just been posted, so a request still pending would produce a second
            // one.
            w->trackingLeave = false;
        } else {
            w->trackingLeave = true;
        }
    }
    return TRUE;
}

// Only the top bit is used, which makes the short negative; callers can test for a value below 0.
// Codes outside the table read as not pressed.
short GetAsyncKeyState(int vk)
{
    if (vk <= 0 || vk >= 256)
        return 0;
    return input().keys[static_cast<std::size_t>(vk)] ? static_cast<short>(0x8000) : 0;
}

// The state as of the input message taken last: a modifier released since
// that message was queued still counts as held while it is handled.
short GetKeyState(int vk)
{
    // With a record of 0x80000003, VK_SHIFT reads as held and VK_CONTROL, bit 3, as up, whatever
    // the live table says by now. Keys that are not modifiers come from the live table.
    const DWORD keys = input().messageKeys;
    const int bit = modifierBit(vk);
    if (bit < 0 || !(keys & MESSAGE_KEYS_KNOWN))
        return GetAsyncKeyState(vk);
    return (keys & (1u << bit)) ? static_cast<short>(0x8000) : 0;
}

// System cursors are their resource numbers; the program only uses those.
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name)
{
    // Only a system cursor given by a nonzero number is accepted; a module handle or a string name
    // gives null.
    if (instance || !IS_INTRESOURCE(name) || !name)
        return nullptr;
    // The number itself serves as the handle, which lets SetCursor recognise IDC_WAIT by plain
    // comparison; there is nothing to free.
    return reinterpret_cast<HCURSOR>(const_cast<char*>(name));
}

// Only the wait cursor changes what Qt shows from here; other shapes are just remembered for
// GetCursor.
HCURSOR SetCursor(HCURSOR cursor)
{
    InputState& s = input();
    HCURSOR old = s.cursorShape;
    s.cursorShape = cursor;
    bool wait = cursor == reinterpret_cast<HCURSOR>(const_cast<char*>(IDC_WAIT));
    // Acting only on a change keeps push and pop in pairs: setting IDC_WAIT twice pushes one
    // override, and the next other cursor removes it. Without an application object the flag stays
    // as it was, so a later call can catch up.
    if (qApp && wait != s.waitCursorApplied) {
        if (wait)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
        s.waitCursorApplied = wait;
    }
    return old;
}

HCURSOR GetCursor() { return input().cursorShape; }

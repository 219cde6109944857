// The default window procedure, subclassing and per-window values.
#include "platform/window/internal_focus.h"
#include "platform/window/internal_icons.h"
#include "platform/window/internal_menu_windows.h"
#include "platform/resource_registry.h"
#include "platform/window/window_dc_stub.h"
#include "platform/window/window_widget.h"

namespace tubrix_platform {

// The message is sent, not posted, so the parent has handled it when this returns, and its answer
// is the result. A control that is unknown or has no parent yields 0. The id is cut to 16 bits and
// packed below the code: id 5 with code 0x0300 gives wParam 0x03000005.
LRESULT notifyParent(HWND control, WORD code)
{
    Window* w = findWindow(control);
    if (!w || !w->parent)
        return 0;
    return SendMessageA(w->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(w->id), code),
                        reinterpret_cast<LPARAM>(control));
}

// The caller sets header.code and any fields that follow the header; the sender's handle and id
// are overwritten here. The header goes by address and the send is synchronous, so it may live on
// the caller's stack.
LRESULT notifyParent(HWND control, NMHDR& header)
{
    Window* w = findWindow(control);
    if (!w || !w->parent)
        return 0;
    header.hwndFrom = control;
    header.idFrom = static_cast<UINT_PTR>(w->id);
    return SendMessageA(w->parent, WM_NOTIFY, static_cast<WPARAM>(w->id), reinterpret_cast<LPARAM>(&header));
}

}  // namespace tubrix_platform

using namespace tubrix_platform;

namespace {
void setText(Window& w, LPCSTR text)
{
    // A null pointer or a resource number in place of a string empties the text; reading a number
    // as an address would crash.
    w.text = text && !IS_INTRESOURCE(text) ? text : "";
    if (!w.parent && w.widget)
        w.widget->setWindowTitle(QString::fromUtf8(w.text.c_str()));
}
}  // namespace

// Messages without a case, and handles that no longer name a window, give 0.
LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = findWindow(hwnd);
    if (!w)
        return 0;
    switch (message) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (cs)
            setText(*w, cs->lpszName);
        return TRUE;
    }
    case WM_SETTEXT:
        setText(*w, reinterpret_cast<LPCSTR>(lParam));
        return TRUE;
    case WM_GETTEXT:
        // The sender's wParam is the buffer's capacity and lParam its address.
        return copyTextToBuffer(w->text, reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
        // Counts UTF-8 bytes without the terminator, not characters: a single é counts as 2.
        return static_cast<LRESULT>(w->text.size());
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // Under the Win32 rules BeginPaint marks the update region as painted; without the pair a
        // procedure that paints nothing would be asked to paint again and again.
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        HBRUSH brush = w->cls->background;
        // With no class brush the 0 tells the sender that the background was not erased.
        if (!brush)
            return 0;
        RECT c = clientRectOf(*w);
        fillRectWithBrush(reinterpret_cast<HDC>(wParam), c, brush);
        return 1;
    }
    case WM_CLOSE:
        // The window record may be gone after this call, so w must not be used past it.
        DestroyWindow(hwnd);
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_MOUSEACTIVATE:
        // The parent decides first; its answer stands.
        if (w->parent) {
            LRESULT r = SendMessageA(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
            if (r)
                return r;
        }
        return MA_ACTIVATE;
    case WM_MOUSEWHEEL:
        // If the parent passes the wheel on as well, it climbs until an ancestor handles it or a
        // window without a parent ends the chain with 0.
        if (w->parent)
            return SendMessageA(w->parent, WM_MOUSEWHEEL, wParam, lParam);
        return 0;
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_SETFONT:
        w->font = reinterpret_cast<HFONT>(wParam);
        // The low word of lParam is the sender's redraw flag.
        if (LOWORD(static_cast<std::uintptr_t>(lParam)))
            invalidateWhole(*w, true, false);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(w->font);
    case WM_SETICON: {
        // The reference lets the old handle be read before the new one replaces it. It is
        // returned, not destroyed, so the sender can dispose of it. Every wParam other than
        // ICON_SMALL means the big icon.
        HICON& slot = wParam == ICON_SMALL ? w->iconSmall : w->iconBig;
        HICON old = slot;
        slot = reinterpret_cast<HICON>(lParam);
        applyWindowIcon(*w);
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON:
        return reinterpret_cast<LRESULT>(wParam == ICON_SMALL ? w->iconSmall : w->iconBig);
    // The low four bits of a system command are reserved for the system, so they are masked off:
    // 0xF063 still compares equal to SC_CLOSE, 0xF060.
    case WM_SYSCOMMAND:
        // A greyed Close in the system menu turns the close box and Alt+F4 off.
        if ((wParam & 0xFFF0) == SC_CLOSE && shellarea::systemCloseEnabled(hwnd))
            SendMessageA(hwnd, WM_CLOSE, 0, 0);
        return 0;
    case WM_SYSKEYDOWN:
        // Goes through WM_SYSCOMMAND and not straight to WM_CLOSE, so that the greyed Close entry
        // is honoured here too.
        if (wParam == static_cast<WPARAM>(VK_F4) && !w->parent)
            SendMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    // While SetFocus activates the root of its target, activatingForFocus() is true and this step
    // stays out; otherwise the root would take the focus before the intended child gets it.
    case WM_ACTIVATE:
        // An activated window takes the focus unless it already lies inside it.
        if (LOWORD(wParam) != WA_INACTIVE && !activatingForFocus()) {
            HWND f = GetFocus();
            if (f != hwnd && !IsChild(hwnd, f) && !w->minimized)
                SetFocus(hwnd);
        }
        return 0;
    default:
        return 0;
    }
}

// A subclass procedure passes the value SetWindowLongPtrA returned for GWLP_WNDPROC, and so
// reaches the procedure it replaced. Going through the window's current procedure would call the
// subclass again without end.
LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return callProcedure(proc, hwnd, message, wParam, lParam);
}

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index)
{
    Window* w = findWindow(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
    case GWLP_ID: return w->id;
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
    case GWLP_USERDATA: return w->userData;
    default: {
        // Negative indexes are reserved for the named values above. The others are keys of a
        // sparse map, so an index never written reads as 0, and the lookup adds no entry.
        if (index < 0)
            return 0;
        auto it = w->extra.find(index);
        return it == w->extra.end() ? 0 : it->second;
    }
    }
}

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value)
{
    Window* w = findWindow(hwnd);
    if (!w)
        return 0;
    // Read before anything is stored, because the old value is the result.
    LONG_PTR old = GetWindowLongPtrA(hwnd, index);
    switch (index) {
    case GWLP_WNDPROC:
        // A null procedure is ignored, since the window must stay callable.
        if (value)
            w->proc = reinterpret_cast<WNDPROC>(value);
        break;
    case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); break;
    case GWLP_HWNDPARENT:
        // Only a window without a parent can be given a new owner; for a child the value is
        // dropped.
        if (!w->parent)
            w->owner = reinterpret_cast<HWND>(value);
        break;
    case GWLP_ID:
        w->id = static_cast<int>(value);
        childrenChanged(w->parent);
        break;
    case GWL_STYLE: {
        // The old style supplies the two protected bits. With 0x10000000 (WS_VISIBLE) before and
        // 0x00800000 (WS_BORDER) passed in, the result is 0x10800000; the XOR then leaves
        // 0x00800000, a changed border, so the geometry is applied again.
        DWORD before = w->style;
        // Visibility and the enabled state change only through their calls.
        w->style = (static_cast<DWORD>(value) & ~(WS_VISIBLE | WS_DISABLED)) | (before & (WS_VISIBLE | WS_DISABLED));
        if ((before ^ w->style) & (WS_VSCROLL | WS_HSCROLL | WS_BORDER))
            applyGeometry(*w);
        break;
    }
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); break;
    case GWLP_USERDATA: w->userData = value; break;
    default:
        if (index < 0)
            return 0;
        w->extra[index] = value;
        break;
    }
    return old;
}

// Goes through WM_SETTEXT, so a window procedure that keeps its own text sees the change and
// decides the result.
BOOL SetWindowTextA(HWND hwnd, LPCSTR text)
{
    if (!findWindow(hwnd))
        return FALSE;
    return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowTextA(HWND hwnd, LPSTR buffer, int capacity)
{
    // Terminated first, so the caller holds an empty string even when the window is unknown or its
    // procedure writes nothing.
    if (buffer && capacity > 0)
        buffer[0] = '\0';
    if (!findWindow(hwnd))
        return 0;
    return static_cast<int>(SendMessageA(hwnd, WM_GETTEXT, static_cast<WPARAM>(capacity), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND hwnd) { return static_cast<int>(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

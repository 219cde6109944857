// Small system services: version, arithmetic, metrics, colours, rectangles.
#include "platform/window/internal_window.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstdlib>

namespace tubrix_platform {

namespace {
// Answers system queries with fixed or computed values: scaled arithmetic, colours, metrics and
// rectangle operations. It also holds the headless flag and three replaceable functions in
// function-local statics, handed out by reference so that setting one changes it for all callers.
// Rectangles include their left and top edges but not the right and bottom ones, and the functions
// that write one return FALSE when given a null pointer.
bool& headlessFlag()
{
    static bool on = false;
    return on;
}
}  // namespace

bool headlessMode() { return headlessFlag(); }
void setHeadlessMode(bool on) { headlessFlag() = on; }

// Assigning through the reference installs the function; until then it is empty and must not be
// called.
std::function<bool(HBITMAP, QImage&)>& bitmapResolver()
{
    static std::function<bool(HBITMAP, QImage&)> f;
    return f;
}
std::function<bool(HFONT, QFont&)>& fontResolver()
{
    static std::function<bool(HFONT, QFont&)> f;
    return f;
}
std::function<HBITMAP(HINSTANCE, LPCSTR)>& bitmapLoader()
{
    static std::function<HBITMAP(HINSTANCE, LPCSTR)> f;
    return f;
}

}  // namespace tubrix_platform

// Version 6.1: every branch the program keeps for old systems stays dead.
DWORD GetVersion() { return 6u | (1u << 8); }

int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    // Widened first, because the product of two ints can overflow an int but always fits 64 bits.
    long long product = static_cast<long long>(number) * numerator;
    // Division cuts towards zero and the remainder then decides the rounding. 7 * 1 / 2 gives 3
    // remainder 1, and twice 1 reaches 2, so the result is 4; -7 gives -4.
    long long q = product / denominator;
    long long r = product % denominator;
    // Round half away from zero.
    if (2 * std::llabs(r) >= std::llabs(static_cast<long long>(denominator)))
        q += ((product < 0) != (denominator < 0)) ? -1 : 1;
    // A result too large for an int returns -1, as does a zero denominator, so callers cannot tell
    // either from a true -1.
    if (q > 0x7FFFFFFFLL || q < -0x7FFFFFFFLL - 1)
        return -1;
    return static_cast<int>(q);
}

void InitCommonControls() {}
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX*) { return TRUE; }

namespace {
// Red sits in the lowest byte: rgb(1, 2, 3) is 0x030201.
constexpr DWORD rgb(int r, int g, int b)
{
    return static_cast<DWORD>(r) | (static_cast<DWORD>(g) << 8) | (static_cast<DWORD>(b) << 16);
}
}  // namespace

// Fixed colours, the same in tests and in the program, so pictures are repeatable.
DWORD GetSysColor(int index)
{
    switch (index) {
    case COLOR_SCROLLBAR: return rgb(200, 200, 200);
    case COLOR_BACKGROUND: return rgb(0, 0, 0);
    case COLOR_WINDOW: return rgb(255, 255, 255);
    case COLOR_WINDOWTEXT: return rgb(0, 0, 0);
    case COLOR_BTNFACE: return rgb(240, 240, 240);
    case COLOR_BTNSHADOW: return rgb(160, 160, 160);
    case COLOR_GRAYTEXT: return rgb(109, 109, 109);
    case COLOR_BTNTEXT: return rgb(0, 0, 0);
    case COLOR_BTNHIGHLIGHT: return rgb(255, 255, 255);
    case COLOR_3DDKSHADOW: return rgb(105, 105, 105);
    case COLOR_3DLIGHT: return rgb(227, 227, 227);
    // An index not listed gets the same grey as COLOR_BTNFACE.
    default: return rgb(240, 240, 240);
    }
}

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
        QScreen* s = QGuiApplication::primaryScreen();
        // Without a screen the size is 800 by 600, the same fallback that default window placement
        // uses.
        QSize size = s ? s->geometry().size() : QSize(800, 600);
        return index == SM_CXSCREEN ? size.width() : size.height();
    }
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 17;
    case SM_CYCAPTION: return 23;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CYMENU: return 20;
    case SM_CXICON:
    case SM_CYICON: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    // Zero for a metric not listed, so a caller cannot tell it from a real zero.
    default: return 0;
    }
}

BOOL SetRect(RECT* r, int left, int top, int right, int bottom)
{
    if (!r)
        return FALSE;
    *r = RECT{left, top, right, bottom};
    return TRUE;
}
BOOL SetRectEmpty(RECT* r) { return SetRect(r, 0, 0, 0, 0); }
// Null and inverted rectangles count as empty too.
BOOL IsRectEmpty(const RECT* r) { return !r || r->right <= r->left || r->bottom <= r->top; }
BOOL PtInRect(const RECT* r, POINT p)
{
    return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}
BOOL OffsetRect(RECT* r, int dx, int dy)
{
    if (!r)
        return FALSE;
    r->left += dx;
    r->right += dx;
    r->top += dy;
    r->bottom += dy;
    return TRUE;
}
// Each side moves, so the width changes by twice dx: 10 to 20 with dx 3 becomes 7 to 23. Negative
// values shrink, and can turn the rectangle inside out.
BOOL InflateRect(RECT* r, int dx, int dy)
{
    if (!r)
        return FALSE;
    r->left -= dx;
    r->right += dx;
    r->top -= dy;
    r->bottom += dy;
    return TRUE;
}
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b)
{
    if (!out || !a || !b)
        return FALSE;
    // Worked out in a local, so out may be the same rectangle as a or b. Spans 0 to 10 and 10 to
    // 20 only touch, giving 10 to 10, which is empty.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        SetRectEmpty(out);
        return FALSE;
    }
    *out = r;
    return TRUE;
}
BOOL UnionRect(RECT* out, const RECT* a, const RECT* b)
{
    if (!out || !a || !b)
        return FALSE;
    // An empty rectangle is ignored, so its position does not stretch the result. If both are
    // empty, out receives a copy of b and the call returns FALSE.
    if (IsRectEmpty(a)) {
        *out = *b;
    } else if (IsRectEmpty(b)) {
        *out = *a;
    } else {
        *out = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                    std::max(a->bottom, b->bottom)};
    }
    return !IsRectEmpty(out);
}
BOOL CopyRect(RECT* out, const RECT* in)
{
    if (!out || !in)
        return FALSE;
    *out = *in;
    return TRUE;
}
BOOL EqualRect(const RECT* a, const RECT* b)
{
    // A null on either side compares unequal, even when both are null.
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

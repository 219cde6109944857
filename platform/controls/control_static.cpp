// The static control: text, bitmaps, etched frames and owner drawing, painted
// by the layer on the window's backing image (so a device context obtained
// on a static draws where the static shows).
#include "platform/controls/controls.h"
#include "platform/resource_registry.h"
#include "platform/win_controls.h"
#include "platform/win_gdi.h"
#include "platform/window/window_dc_stub.h"
#include "platform/window/window_paint.h"

#include <QPainter>

namespace tubrix_platform {

namespace {
// Draws Static windows itself instead of giving them a Qt control: staticProc keeps the images in
// a StaticState and paintStatic draws on WM_PAINT by the type in the style. A new text, image or
// enabled state just invalidates the window, and the next WM_PAINT shows it. Frames, etched lines
// and texts have no background: they are made see-through at creation, skip erasing and are
// cleared before drawing. All three steps ask paintsNoBackground and must agree, or old pixels
// would stay or the background would cover what lies behind.
class StaticState : public WindowAdapter {
public:
    HBITMAP bitmap = nullptr;
    HICON icon = nullptr;
    bool takesFocusOnClick() const override { return false; }
    std::map<std::string, std::string> describeState() const override
    {
        return {{"bitmap", std::to_string(reinterpret_cast<std::uintptr_t>(bitmap))}};
    }
};

// The masked bits hold one type number, not separate flags, so types are compared with ==.
DWORD typeOf(const Window& w) { return w.style & SS_TYPEMASK; }

bool isTextType(DWORD type)
{
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP;
}

// Frames and etched lines draw only their edges: what lies inside them (the
// parent and the controls they frame) shows through. A text draws only its
// letters on what lies behind it, so a control that reaches into the label's
// box (a list beside a label, a view beside a trackbar's label) stays whole,
// as it does where the later of two overlapping siblings paints last.
bool paintsNoBackground(const Window& w)
{
    const DWORD type = typeOf(w);
    return type == SS_ETCHEDFRAME || type == SS_ETCHEDHORZ || type == SS_ETCHEDVERT || type == SS_BLACKFRAME ||
           isTextType(type);
}

QColor sys(int index)
{
    // A COLORREF keeps red in the lowest byte: 0x00D4D0C8 is red 200, green 208, blue 212.
    DWORD c = GetSysColor(index);
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

// Gives the window the bitmap's size and leaves it alone when there is no readable bitmap. With
// SS_CENTERIMAGE the window keeps its size too, since the image is centred inside it.
void resizeToBitmap(HWND hwnd)
{
    Window* w = findWindow(hwnd);
    auto* s = adapterOf<StaticState>(hwnd);
    QImage image;
    if (!w || !s || !s->bitmap || (w->style & SS_CENTERIMAGE) || !bitmapResolver() ||
        !bitmapResolver()(s->bitmap, image) || image.isNull())
        return;
    SetWindowPos(hwnd, nullptr, 0, 0, image.width(), image.height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void paintStatic(HWND hwnd, HDC dc, const RECT& client)
{
    Window* w = findWindow(hwnd);
    auto* s = adapterOf<StaticState>(hwnd);
    if (!w || !s)
        return;
    DWORD type = typeOf(*w);
    // Handled before anything is cleared or drawn, because the parent paints the whole control.
    if (type == SS_OWNERDRAW) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_STATIC;
        dis.CtlID = static_cast<UINT>(w->id);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = (w->style & WS_DISABLED) ? ODS_DISABLED : 0;
        dis.hwndItem = hwnd;
        dis.hDC = dc;
        dis.rcItem = client;
        // SendMessageA returns after the parent has drawn, so the structure can live on the stack
        // and the device context is still valid.
        if (w->parent)
            SendMessageA(w->parent, WM_DRAWITEM, static_cast<WPARAM>(w->id), reinterpret_cast<LPARAM>(&dis));
        return;
    }
    QPainter* p = painterOfDC(dc);
    if (!p)
        return;
    QRect r(0, 0, client.right, client.bottom);
    if (paintsNoBackground(*w)) {
        // Painting a transparent colour in the normal mode would change nothing, and a new text
        // would land on the old letters; the clear mode really empties the pixels. Save and
        // restore keep that mode from the drawing below.
        p->save();
        p->setCompositionMode(QPainter::CompositionMode_Clear);
        p->fillRect(r, Qt::transparent);
        p->restore();
    }
    switch (type) {
    case SS_BITMAP: {
        QImage image;
        if (s->bitmap && bitmapResolver() && bitmapResolver()(s->bitmap, image) && !image.isNull()) {
            // In a 100 by 40 client area the centre is (49, 19), so a 20 by 10 bitmap starts at
            // (39, 14). A bitmap larger than the area starts at a negative point and is cropped on
            // both sides.
            QPoint at = (w->style & SS_CENTERIMAGE) ? r.center() - QPoint(image.width() / 2, image.height() / 2)
                                                    : QPoint(0, 0);
            p->drawImage(at, image);
        }
        return;
    }
    case SS_ETCHEDFRAME:
        p->setPen(sys(COLOR_BTNSHADOW));
        // drawRect with a one-pixel pen covers one pixel more than the rectangle's width. In a 10
        // by 10 area the shadow runs from 0 to 8 and the highlight from 1 to 9, which gives the
        // etched look and stays inside.
        p->drawRect(r.adjusted(0, 0, -2, -2));
        p->setPen(sys(COLOR_BTNHIGHLIGHT));
        p->drawRect(r.adjusted(1, 1, -1, -1));
        return;
    case SS_ETCHEDHORZ:
        p->setPen(sys(COLOR_BTNSHADOW));
        p->drawLine(0, 0, r.right(), 0);
        p->setPen(sys(COLOR_BTNHIGHLIGHT));
        p->drawLine(0, 1, r.right(), 1);
        return;
    case SS_ETCHEDVERT:
        p->setPen(sys(COLOR_BTNSHADOW));
        p->drawLine(0, 0, 0, r.bottom());
        p->setPen(sys(COLOR_BTNHIGHLIGHT));
        p->drawLine(1, 0, 1, r.bottom());
        return;
    case SS_BLACKRECT:
        p->fillRect(r, Qt::black);
        return;
    case SS_WHITERECT:
        p->fillRect(r, Qt::white);
        return;
    case SS_BLACKFRAME:
        p->setPen(Qt::black);
        p->drawRect(r.adjusted(0, 0, -1, -1));
        return;
    case SS_ICON:
        return;
    default:
        break;
    }
    // The text goes through the drawing interface, so it breaks into lines
    // exactly where DrawText measures it.
    UINT format = type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : DT_LEFT;
    // The two excluded types stay on one line unless the text itself has line breaks.
    if (type != SS_SIMPLE && type != SS_LEFTNOWORDWRAP)
        format |= DT_WORDBREAK;
    // Without this flag DrawText takes an ampersand as the mark for underlining the next letter.
    if (w->style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    HGDIOBJ oldFont = w->font ? SelectObject(dc, w->font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor((w->style & WS_DISABLED) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    // DrawTextA takes a rectangle it may write to, so it gets a copy of the const client area.
    RECT box = client;
    DrawTextA(dc, w->text.c_str(), -1, &box, format);
    // The window's font must not stay selected in a device context that is handed back after
    // painting.
    if (oldFont)
        SelectObject(dc, oldFont);
}

LRESULT staticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = findWindow(hwnd);
    auto* s = adapterOf<StaticState>(hwnd);
    if (!w || !s)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_NCCREATE: {
        // Tells Qt what WM_NCHITTEST tells the window layer: without SS_NOTIFY the mouse goes to
        // what lies behind.
        if (w->widget)
            w->widget->setAttribute(Qt::WA_TransparentForMouseEvents, !(w->style & SS_NOTIFY));
        if (paintsNoBackground(*w))
            makeSeeThrough(*w);
        // lpszName may be a resource number in place of a pointer, so IS_INTRESOURCE has to be
        // tested before the first character is read. An empty title names no bitmap.
        auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        // A bitmap static names its bitmap resource in its title.
        if (typeOf(*w) == SS_BITMAP && cs && cs->lpszName && (IS_INTRESOURCE(cs->lpszName) || *cs->lpszName) &&
            bitmapLoader()) {
            s->bitmap = bitmapLoader()(cs->hInstance, cs->lpszName);
        }
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    case WM_CREATE:
        // The bitmap was loaded in WM_NCCREATE, which comes before this message, so its size can
        // be read now.
        if (typeOf(*w) == SS_BITMAP)
            resizeToBitmap(hwnd);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT client = clientRectOf(*w);
        paintStatic(hwnd, dc, client);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        if (paintsNoBackground(*w))
            return 1;  // no background: WM_PAINT clears the inside
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_SETTEXT: {
        LRESULT r = DefWindowProcA(hwnd, message, wParam, lParam);
        if ((w = findWindow(hwnd)))
            invalidateWhole(*w, true, false);
        return r;
    }
    case STM_SETIMAGE: {
        if (wParam != IMAGE_BITMAP && wParam != IMAGE_ICON)
            return 0;
        HGDIOBJ old;
        if (wParam == IMAGE_BITMAP) {
            old = s->bitmap;
            s->bitmap = reinterpret_cast<HBITMAP>(lParam);
            // Resizing comes before the invalidation so that the new area is repainted whole. It
            // sends messages of its own, so the window is looked up again afterwards.
            resizeToBitmap(hwnd);
        } else {
            old = s->icon;
            s->icon = reinterpret_cast<HICON>(lParam);
        }
        if ((w = findWindow(hwnd)))
            invalidateWhole(*w, true, false);
        return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETIMAGE:
        return reinterpret_cast<LRESULT>(wParam == IMAGE_ICON ? static_cast<void*>(s->icon) : static_cast<void*>(s->bitmap));
    case STM_SETICON: {
        HICON old = s->icon;
        s->icon = reinterpret_cast<HICON>(wParam);
        invalidateWhole(*w, true, false);
        return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON:
        return reinterpret_cast<LRESULT>(s->icon);
    case WM_NCHITTEST:
        // Statics without SS_NOTIFY let the mouse through to their parent.
        return (w->style & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_LBUTTONDOWN:
        if (w->style & SS_NOTIFY)
            notifyParent(hwnd, STN_CLICKED);
        return 0;
    case WM_ENABLE:
        // paintStatic picks grey or normal text from WS_DISABLED, so a change of that state needs
        // a repaint.
        invalidateWhole(*w, true, false);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}
}  // namespace

void registerStaticClass()
{
    WindowClass c;
    c.name = "Static";
    c.ordinal = 0x82;
    c.proc = staticProc;
    c.background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    c.makeWidget = [](Window& w, QWidget*) -> QWidget* {
        w.adapter = std::make_unique<StaticState>();
        return nullptr;  // the layer's host widget, painted through WM_PAINT
    };
    registerPredefinedClass(std::move(c));
}

}  // namespace tubrix_platform

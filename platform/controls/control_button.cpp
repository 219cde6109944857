// The button control on Qt's buttons: push and default push buttons, group
// boxes, check boxes (automatic, or checked only by the program), push-like
// check boxes and bitmap buttons. BM_SETCHECK changes the state silently; a
// click notifies the parent with BN_CLICKED.
#include "platform/controls/controls.h"
#include "platform/win_controls.h"
#include "platform/window/window_paint.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace tubrix_platform {

namespace {
// Backs each Button window with one Qt widget chosen from the type bits of its style, and answers
// messages from a ButtonState that the window owns as its adapter. makeButton builds both;
// buttonProc then serves the messages and hands them to DefWindowProcA while the window or its
// state is absent. A user's click, BM_CLICK and the space key all end in Qt's clicked signal,
// which runs clicked() to settle the check state and then notify the parent. The check field is
// the authority: showCheck copies it to the widget, and just the automatic kinds read it back.
DWORD kindOf(DWORD style) { return style & BS_TYPEMASK; }
// Radio buttons count as check kinds, so clicks and BM_SETCHECK treat them like check boxes. For
// push buttons and group boxes BM_SETCHECK does nothing.
bool isCheckKind(DWORD k)
{
    return k == BS_CHECKBOX || k == BS_AUTOCHECKBOX || k == BS_3STATE || k == BS_AUTO3STATE || k == BS_RADIOBUTTON ||
           k == BS_AUTORADIOBUTTON;
}
// On a click these kinds take the state Qt has moved to; the other check kinds get their old state
// put back.
bool isAutoKind(DWORD k) { return k == BS_AUTOCHECKBOX || k == BS_AUTO3STATE || k == BS_AUTORADIOBUTTON; }

class ButtonState : public WindowAdapter {
public:
    // makeButton sets either button or group, not both. A QPointer turns null when Qt destroys the
    // widget, hence the tests before use.
    QPointer<QAbstractButton> button;
    QPointer<QGroupBox> group;
    WPARAM check = BST_UNCHECKED;
    // The program's handle, not freed here: BM_SETIMAGE returns the previous one to the caller.
    HBITMAP image = nullptr;
    DWORD kind = BS_PUSHBUTTON;

    bool takesFocusOnClick() const override { return kind != BS_GROUPBOX; }
    QWidget* focusWidget() override { return button ? static_cast<QWidget*>(button.data()) : nullptr; }
    QWidget* widget() const { return button ? static_cast<QWidget*>(button.data()) : group.data(); }
    std::map<std::string, std::string> describeState() const override
    {
        std::map<std::string, std::string> s{{"checked", std::to_string(check)}, {"kind", std::to_string(kind)}};
        if (button) {
            s["text"] = button->text().toStdString();
            if (auto* push = qobject_cast<QPushButton*>(button.data()))
                s["default"] = std::string(push->isDefault() ? "1" : "0");  // assigning the bare literal trips GCC 12's -Wrestrict at -O3
        }
        if (group)
            s["text"] = group->title().toStdString();
        return s;
    }

    void showCheck()
    {
        if (!button)
            return;
        // Changing the state makes Qt emit toggled signals; blocking them keeps a change made by
        // the program silent.
        QSignalBlocker block(button.data());
        if (auto* box = qobject_cast<QCheckBox*>(button.data())) {
            box->setCheckState(check == BST_CHECKED       ? Qt::Checked
                               : check == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                            : Qt::Unchecked);
        } else {
            button->setChecked(check == BST_CHECKED);
        }
    }
};

void clicked(HWND hwnd)
{
    auto* s = adapterOf<ButtonState>(hwnd);
    if (!s || !s->button)
        return;
    // Qt has already toggled the widget when this runs. An unchecked BS_AUTOCHECKBOX now shows a
    // tick, so check goes from 0 to 1; a BS_CHECKBOX keeps check at 0 and showCheck takes the tick
    // away again.
    if (isCheckKind(s->kind)) {
        if (isAutoKind(s->kind)) {
            if (auto* box = qobject_cast<QCheckBox*>(s->button.data()))
                s->check = box->checkState() == Qt::Checked         ? BST_CHECKED
                           : box->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE
                                                                       : BST_UNCHECKED;
            else
                s->check = s->button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
        }
        s->showCheck();  // a check box that only the program checks keeps its state
    }
    // Sent after the state is settled, so a parent that asks BM_GETCHECK in its handler reads the
    // new value. It stays last because that handler may destroy the window, and s with it.
    notifyParent(hwnd, BN_CLICKED);
}

void showImage(ButtonState& s)
{
    if (!s.button)
        return;
    QImage image;
    if (s.image && bitmapResolver() && bitmapResolver()(s.image, image) && !image.isNull()) {
        s.button->setIcon(QIcon(QPixmap::fromImage(image)));
        // Without this Qt would fit the bitmap to the style's usual icon size, shrinking larger
        // ones.
        s.button->setIconSize(image.size());
    } else {
        s.button->setIcon(QIcon());
    }
}

void setDefaultLook(ButtonState& s, bool isDefault)
{
    if (auto* push = qobject_cast<QPushButton*>(s.button.data()))
        push->setDefault(isDefault);
}

QWidget* makeButton(Window& w, QWidget* parent)
{
    auto state = std::make_unique<ButtonState>();
    state->kind = kindOf(w.style);
    HWND hwnd = w.handle;
    QWidget* widget = nullptr;
    if (state->kind == BS_GROUPBOX) {
        auto* g = new QGroupBox(parent);
        // The controls a group box frames are its siblings, so a box lying above them would
        // otherwise catch their clicks.
        g->setAttribute(Qt::WA_TransparentForMouseEvents);
        g->setFocusPolicy(Qt::NoFocus);
        state->group = g;
        widget = g;
    } else {
        QAbstractButton* b = nullptr;
        // Tested before the radio kinds, so a push-like radio button also becomes a checkable push
        // button.
        if (isCheckKind(state->kind) && (w.style & BS_PUSHLIKE)) {
            auto* p = new QPushButton(parent);
            p->setCheckable(true);
            // Inside a QDialog, Qt turns this on by itself and moves the default look with the
            // focus; here the look follows the style and BM_SETSTYLE.
            p->setAutoDefault(false);
            b = p;
        } else if (state->kind == BS_RADIOBUTTON || state->kind == BS_AUTORADIOBUTTON) {
            auto* r = new QRadioButton(parent);
            // Qt makes radio buttons under one parent exclusive and then refuses to uncheck the
            // checked one, so clearing it with BM_SETCHECK would not show.
            r->setAutoExclusive(false);
            b = r;
        } else if (isCheckKind(state->kind)) {
            auto* c = new QCheckBox(parent);
            c->setTristate(state->kind == BS_3STATE || state->kind == BS_AUTO3STATE);
            b = c;
        } else {
            auto* p = new QPushButton(parent);
            p->setAutoDefault(false);
            p->setDefault(state->kind == BS_DEFPUSHBUTTON);
            b = p;
        }
        b->setFocusPolicy(Qt::StrongFocus);
        // The lambda holds the handle, not the state, and clicked() looks the state up anew, so a
        // click without a state does nothing.
        QObject::connect(b, &QAbstractButton::clicked, b, [hwnd](bool) { clicked(hwnd); });
        state->button = b;
        widget = b;
    }
    w.adapter = std::move(state);
    return widget;
}

void setText(HWND hwnd, const std::string& text)
{
    auto* s = adapterOf<ButtonState>(hwnd);
    if (!s)
        return;
    QString t = QString::fromUtf8(text.c_str());
    if (s->button)
        s->button->setText(t);
    if (s->group)
        s->group->setTitle(t);
}

LRESULT buttonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = findWindow(hwnd);
    auto* s = adapterOf<ButtonState>(hwnd);
    if (!w || !s)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_NCCREATE:
    case WM_SETTEXT: {
        // Default handling goes first because the caption is then read from w->text; the window is
        // looked up again in case it is gone by then.
        LRESULT r = DefWindowProcA(hwnd, message, wParam, lParam);
        if ((w = findWindow(hwnd))) {
            const MarksHeldOutOfView held(s->widget());
            setText(hwnd, w->text);
        }
        return r;
    }
    case BM_GETCHECK:
        return static_cast<LRESULT>(s->check);
    case BM_SETCHECK:
        if (isCheckKind(s->kind)) {
            const MarksHeldOutOfView held(s->widget());
            s->check = wParam;
            s->showCheck();
        }
        return 0;
    case BM_GETSTATE:
        // The pushed bit is added to the check value: a checked box held down gives 1 | 4 = 5.
        return static_cast<LRESULT>(s->check | (s->button && s->button->isDown() ? BST_PUSHED : 0));
    case BM_SETSTATE:
        if (s->button)
            s->button->setDown(wParam != 0);
        return 0;
    case BM_CLICK:
        if (s->button && IsWindowEnabled(hwnd))
            s->button->click();
        return 0;
    case BM_SETSTYLE: {
        // Push and default push share one Qt class, so they can change into each other in place. A
        // request that involves another kind is ignored, since it would need a different widget.
        DWORD kind = static_cast<DWORD>(wParam) & BS_TYPEMASK;
        if ((s->kind == BS_PUSHBUTTON || s->kind == BS_DEFPUSHBUTTON) &&
            (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON)) {
            const MarksHeldOutOfView held(s->widget());
            s->kind = kind;
            // Replaces the type bits and keeps the other style bits, so that style and kind stay
            // in step.
            w->style = (w->style & ~BS_TYPEMASK) | kind;
            setDefaultLook(*s, kind == BS_DEFPUSHBUTTON);
        }
        return 0;
    }
    case BM_SETIMAGE: {
        if (wParam != IMAGE_BITMAP)
            return 0;
        const MarksHeldOutOfView held(s->widget());
        HBITMAP old = s->image;
        s->image = reinterpret_cast<HBITMAP>(lParam);
        showImage(*s);
        return reinterpret_cast<LRESULT>(old);
    }
    case BM_GETIMAGE:
        return wParam == IMAGE_BITMAP ? reinterpret_cast<LRESULT>(s->image) : 0;
    // The dialog manager finds the default button by these codes. They come from kind, so the
    // answer changes after BM_SETSTYLE.
    case WM_GETDLGCODE:
        if (s->kind == BS_GROUPBOX)
            return DLGC_STATIC;
        if (s->kind == BS_RADIOBUTTON || s->kind == BS_AUTORADIOBUTTON)
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        if (s->kind == BS_DEFPUSHBUTTON)
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (s->kind == BS_PUSHBUTTON)
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        return DLGC_BUTTON;
    case WM_NCHITTEST:
        // A group box lets the mouse through to what it frames.
        return s->kind == BS_GROUPBOX ? HTTRANSPARENT : HTCLIENT;
    case WM_KEYUP:
        if (wParam == static_cast<WPARAM>(VK_SPACE) && s->button && IsWindowEnabled(hwnd))
            s->button->click();
        return 0;
    case WM_SETFONT:
        applyControlFont(s->button ? static_cast<QWidget*>(s->button.data()) : s->group.data(),
                         reinterpret_cast<HFONT>(wParam));
        return DefWindowProcA(hwnd, message, wParam, lParam);
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}
}  // namespace

void registerButtonClass()
{
    WindowClass c;
    c.name = "Button";
    c.ordinal = 0x80;
    c.proc = buttonProc;
    // A class background may be a system colour index plus one, which keeps index 0 distinct from
    // a null brush.
    c.background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    c.makeWidget = makeButton;
    registerPredefinedClass(std::move(c));
}

}  // namespace tubrix_platform

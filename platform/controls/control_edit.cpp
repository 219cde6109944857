// The edit control on Qt's line edit (single-line) and plain text edit
// (multi-line). EN_CHANGE follows every change of the text, WM_SETTEXT
// included; EN_KILLFOCUS every loss of the focus. EM_LIMITTEXT limits what the
// user types or pastes (in bytes of the text), never what WM_SETTEXT sets.
#include "platform/controls/controls.h"
#include "platform/win_controls.h"
#include "platform/window/window_paint.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace tubrix_platform {

namespace {
// Runs each Edit window on a QLineEdit or, with ES_MULTILINE, a QPlainTextEdit, and translates
// between messages and widget. Text set by the program goes through setTextSilently; what the user
// changes arrives by Qt's signals in userEdited, which applies the limit, copies the text to the
// window and sends EN_CHANGE. lastText holds the text last set or accepted and is what a refused
// input falls back to, so both paths must keep it current. Key and character messages are replayed
// into the widget and so join the user's path.
constexpr std::size_t defaultLimit = 30000;

class EditState : public WindowAdapter {
public:
    // makeEdit sets one of these two, and the code tells single-line from multi-line by which one
    // is not null.
    QPointer<QLineEdit> line;
    QPointer<QPlainTextEdit> multi;
    std::size_t limit = defaultLimit;
    QString lastText;

    QWidget* focusWidget() override
    {
        return line ? static_cast<QWidget*>(line.data()) : static_cast<QWidget*>(multi.data());
    }
    QString text() const { return line ? line->text() : multi ? multi->toPlainText() : QString(); }
    // Checks no limit, leaves w->text alone and sends no notification; a caller that owes the
    // parent an EN_CHANGE sends it itself.
    void setTextSilently(const QString& t)
    {
        if (line) {
            const MarksHeldOutOfView held(line.data());
            QSignalBlocker block(line.data());
            line->setText(t);
            // QLineEdit leaves the cursor at the end after setText, which would scroll a long text
            // to its tail.
            line->setCursorPosition(0);
        } else if (multi) {
            const MarksHeldOutOfView held(multi.data()), heldText(multi->viewport());
            // textChanged fires for program changes too. Unblocked, setPlainText would run
            // userEdited, and WM_SETTEXT would notify the parent twice.
            QSignalBlocker block(multi.data());
            multi->setPlainText(t);
        }
        lastText = t;
    }
    std::map<std::string, std::string> describeState() const override
    {
        return {{"text", text().toStdString()},
                {"limit", std::to_string(limit)},
                {"readonly", (line ? line->isReadOnly() : multi && multi->isReadOnly()) ? "1" : "0"}};
    }
};

// Limits and lengths count UTF-8 bytes, not QChars: "é" is one QChar but two bytes.
std::size_t bytes(const QString& s) { return static_cast<std::size_t>(s.toUtf8().size()); }

// The user changed the text (typing, pasting, deleting, undo).
void userEdited(HWND hwnd)
{
    auto* s = adapterOf<EditState>(hwnd);
    if (!s)
        return;
    QString now = s->text();
    // Input is refused only when the text is over the limit and has also grown, so a longer text
    // set by the program can still be shortened. With a limit of 5 and 8 bytes set, deleting one
    // leaves 7 and is accepted; typing one makes 9 and is refused.
    if (bytes(now) > s->limit && bytes(now) > bytes(s->lastText)) {
        // Steps the cursor back by the growth. Typing x after "ab" in a full "abcde" gives
        // "abxcde" with the cursor at 3; 3 - (6 - 5) = 2 is where it stood. It is worked out first
        // because restoring the text moves the cursor to 0.
        int cursor = s->line ? s->line->cursorPosition() - static_cast<int>(now.size() - s->lastText.size()) : 0;
        s->setTextSilently(s->lastText);
        if (s->line)
            s->line->setCursorPosition(std::max(cursor, 0));
        return;  // over the limit: the input is refused
    }
    // Both copies are updated before the parent hears of the change, so its handler finds the new
    // text.
    s->lastText = now;
    if (Window* w = findWindow(hwnd))
        w->text = now.toStdString();
    notifyParent(hwnd, EN_CHANGE);
}

QWidget* makeEdit(Window& w, QWidget* parent)
{
    auto state = std::make_unique<EditState>();
    HWND hwnd = w.handle;
    QWidget* widget = nullptr;
    if (w.style & ES_MULTILINE) {
        auto* m = new QPlainTextEdit(parent);
        m->setReadOnly(w.style & ES_READONLY);
        // Either horizontal scrolling style turns wrapping off; without them lines wrap at the
        // widget's width.
        m->setLineWrapMode((w.style & (ES_AUTOHSCROLL | WS_HSCROLL)) ? QPlainTextEdit::NoWrap
                                                                     : QPlainTextEdit::WidgetWidth);
        m->setVerticalScrollBarPolicy((w.style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        m->setHorizontalScrollBarPolicy((w.style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        m->setFrameShape((w.style & WS_BORDER) || (w.exStyle & WS_EX_CLIENTEDGE) ? QFrame::StyledPanel
                                                                                 : QFrame::NoFrame);
        QObject::connect(m, &QPlainTextEdit::textChanged, m, [hwnd] { userEdited(hwnd); });
        state->multi = m;
        widget = m;
    } else {
        auto* l = new QLineEdit(parent);
        l->setReadOnly(w.style & ES_READONLY);
        l->setFrame((w.style & WS_BORDER) || (w.exStyle & WS_EX_CLIENTEDGE));
        l->setAlignment((w.style & ES_CENTER) ? Qt::AlignHCenter : (w.style & ES_RIGHT) ? Qt::AlignRight : Qt::AlignLeft);
        if (w.style & ES_PASSWORD)
            l->setEchoMode(QLineEdit::Password);
        // Unlike textChanged, textEdited is not emitted by setText.
        QObject::connect(l, &QLineEdit::textEdited, l, [hwnd](const QString&) { userEdited(hwnd); });
        state->line = l;
        widget = l;
    }
    widget->setFocusPolicy(Qt::StrongFocus);
    w.adapter = std::move(state);
    return widget;
}

bool acceptsCharacter(const Window& w, DWORD c)
{
    if (c < 0x20 || c == 0x7F)
        return false;  // control characters act through their keys
    // The digit filter sits on typed characters, so text from WM_SETTEXT does not pass through it.
    if ((w.style & ES_NUMBER) && !(c >= '0' && c <= '9'))
        return false;
    return true;
}

LRESULT editProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = findWindow(hwnd);
    auto* s = adapterOf<EditState>(hwnd);
    if (!w || !s)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_NCCREATE: {
        // Default handling comes first, since the initial text is read from w->text. Unlike
        // WM_SETTEXT, creation sends no EN_CHANGE.
        LRESULT r = DefWindowProcA(hwnd, message, wParam, lParam);
        if ((w = findWindow(hwnd)))
            s->setTextSilently(QString::fromUtf8(w->text.c_str()));
        // Qt delivers a text edit's mouse events to its viewport, a child widget, so the filter
        // goes there.
        if (s->multi)
            installInputFilter(hwnd, s->multi->viewport());
        return r;
    }
    case WM_SETTEXT: {
        DefWindowProcA(hwnd, message, wParam, lParam);
        if (!(w = findWindow(hwnd)))
            return TRUE;
        s->setTextSilently(QString::fromUtf8(w->text.c_str()));
        notifyParent(hwnd, EN_CHANGE);
        return TRUE;
    }
    case WM_GETTEXT:
        return copyTextToBuffer(s->text().toStdString(), reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(bytes(s->text()));
    case EM_LIMITTEXT:
        // Zero asks for the largest limit, not for an edit that refuses all input. Text already
        // present is not cut.
        s->limit = wParam ? static_cast<std::size_t>(wParam) : 0x7FFFFFFE;
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(s->limit);
    case EM_SETSEL:
        if (s->line)
            selectEditRange(s->line, wParam, lParam);
        return 0;
    case EM_GETSEL: {
        int start = 0;
        int end = 0;
        if (s->line) {
            // Without a selection Qt reports -1 as its start, so the cursor position stands for
            // both ends.
            start = s->line->hasSelectedText() ? s->line->selectionStart() : s->line->cursorPosition();
            end = s->line->hasSelectedText() ? s->line->selectionEnd() : start;
        }
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
        // Each end gets 16 bits: 2 to 5 returns 0x00050002. The optional DWORDs carry positions
        // too large for that.
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end)));
    }
    case EM_REPLACESEL:
        if (s->line && lParam) {
            s->line->insert(QString::fromUtf8(reinterpret_cast<const char*>(lParam)));
            userEdited(hwnd);
        }
        return 0;
    case EM_SETREADONLY:
        if (s->line)
            s->line->setReadOnly(wParam != 0);
        if (s->multi)
            s->multi->setReadOnly(wParam != 0);
        w->style = wParam ? (w->style | ES_READONLY) : (w->style & ~ES_READONLY);
        return TRUE;
    case EM_GETMODIFY:
        return s->line && s->line->isModified() ? TRUE : FALSE;
    case EM_SETMODIFY:
        if (s->line)
            s->line->setModified(wParam != 0);
        return 0;
    case EM_GETLINECOUNT:
        return s->multi ? s->multi->blockCount() : 1;
    case WM_KEYDOWN:
        // The dialog manager owns Tab; everything else is the edit's own.
        if (wParam != static_cast<WPARAM>(VK_TAB))
            replayKey(s->focusWidget(), static_cast<int>(wParam), 0, true);
        return 0;
    case WM_CHAR:
        if (acceptsCharacter(*w, static_cast<DWORD>(wParam)))
            replayKey(s->focusWidget(), 0, static_cast<DWORD>(wParam), true);
        return 0;
    case WM_GETDLGCODE:
        // DLGC_WANTALLKEYS gives a multi-line edit the Enter key, which in a dialog would
        // otherwise press the default button.
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | ((w->style & ES_MULTILINE) ? DLGC_WANTALLKEYS : 0);
    case WM_SETFOCUS:
        notifyParent(hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        notifyParent(hwnd, EN_KILLFOCUS);
        return 0;
    case WM_SETFONT:
        applyControlFont(s->focusWidget(), reinterpret_cast<HFONT>(wParam));
        return DefWindowProcA(hwnd, message, wParam, lParam);
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}
}  // namespace

void selectEditRange(QLineEdit* line, WPARAM wParam, LPARAM lParam)
{
    if (!line)
        return;
    const int n = static_cast<int>(line->text().size());
    int start = static_cast<int>(static_cast<std::intptr_t>(wParam));
    int end = static_cast<int>(lParam);
    if (start < 0) {
        line->deselect();
        return;
    }
    // For a text of 5 characters, (2, -1) becomes end 5 and a selection of length 3 from 2. An end
    // before the start gives a negative length, which Qt selects backwards.
    if (end < 0 || end > n)
        end = n;
    // Qt rejects a start beyond the text, so it is brought back to the end.
    start = std::min(start, n);
    line->setSelection(start, end - start);
}

void registerEditClass()
{
    WindowClass c;
    c.name = "Edit";
    c.ordinal = 0x81;
    c.proc = editProc;
    c.background = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    c.makeWidget = makeEdit;
    registerPredefinedClass(std::move(c));
}

}  // namespace tubrix_platform

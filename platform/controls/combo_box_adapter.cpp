#include "platform/controls/combo_box_adapter.h"
#include "platform/controls/controls.h"
#include "platform/win_combo.h"
#include "platform/win_controls.h"
#include "platform/win_window.h"
#include "platform/window/window_paint.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalBlocker>

namespace tubrix_platform {

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

std::string textOf(LPARAM lParam)
{
    const char* text = reinterpret_cast<const char*>(lParam);
    return text ? std::string(text) : std::string();
}

LRESULT indexResult(int index) { return index < 0 ? CB_ERR : static_cast<LRESULT>(index); }

// The box and its edit part, held as one (see MarksHeldOutOfView).
struct ComboMarksHeld {
    explicit ComboMarksHeld(QComboBox* box) : box_(box), edit_(box ? box->lineEdit() : nullptr) {}
    MarksHeldOutOfView box_, edit_;
};

}  // namespace

QWidget* ComboBoxAdapter::focusWidget()
{
    if (!widget)
        return nullptr;
    if (widget->lineEdit())
        return widget->lineEdit();
    return widget;
}

std::string ComboBoxAdapter::shownText() const
{
    if (editable)
        return widget && widget->lineEdit() ? widget->lineEdit()->text().toStdString() : std::string();
    return model.valid(model.selection()) ? model.entry(model.selection()) : std::string();
}

void ComboBoxAdapter::setEditText(const std::string& text)
{
    if (!widget || !widget->lineEdit())
        return;
    const ComboMarksHeld held(widget);
    const QSignalBlocker block(widget);
    const QSignalBlocker blockEdit(widget->lineEdit());
    widget->lineEdit()->setText(qt(text));
}

void ComboBoxAdapter::mirrorModel()
{
    if (!widget)
        return;
    const ComboMarksHeld held(widget);
    const std::string text = shownText();
    {
        const QSignalBlocker block(widget);
        widget->clear();
        for (const std::string& entry : model.entries())
            widget->addItem(qt(entry));
        // Qt selects the first entry of a filled box by itself; the model decides.
        widget->setCurrentIndex(model.selection());
    }
    if (editable)
        setEditText(text);
}

// One entry added to or taken from the model, mirrored as that one change:
// a size list filled entry by entry would otherwise be rebuilt whole for
// every entry. A widget out of step with the model is filled again whole.
void ComboBoxAdapter::mirrorInserted(int at)
{
    if (!widget || at < 0)
        return;
    if (widget->count() != model.count() - 1) {
        mirrorModel();
        return;
    }
    const ComboMarksHeld held(widget);
    const std::string text = shownText();
    {
        const QSignalBlocker block(widget);
        widget->insertItem(at, qt(model.entry(at)));
        widget->setCurrentIndex(model.selection());
    }
    if (editable)
        setEditText(text);
}

void ComboBoxAdapter::mirrorRemoved(int at)
{
    if (!widget || at < 0)
        return;
    if (widget->count() != model.count() + 1) {
        mirrorModel();
        return;
    }
    const ComboMarksHeld held(widget);
    const std::string text = shownText();
    {
        const QSignalBlocker block(widget);
        widget->removeItem(at);
        widget->setCurrentIndex(model.selection());
    }
    if (editable)
        setEditText(text);
}

void ComboBoxAdapter::selectEntry(int index)
{
    model.select(index);
    const ComboMarksHeld held(widget);
    if (widget) {
        const QSignalBlocker block(widget);
        widget->setCurrentIndex(model.selection());
    }
    if (editable)
        setEditText(model.valid(index) ? model.entry(index) : std::string());
}

// Dropped while the list shows; an empty list, which Qt does not show,
// counts as dropped until it is closed.
bool ComboBoxAdapter::dropped() const
{
    if (!widget || !widget->listShown())
        return false;
    return widget->count() == 0 || (widget->view() && widget->view()->isVisible());
}

std::map<std::string, std::string> ComboBoxAdapter::describeState() const
{
    std::string items;
    for (const std::string& entry : model.entries()) {
        if (!items.empty())
            items += '\n';
        items += entry;
    }
    return {{"items", items},
            {"count", std::to_string(model.count())},
            {"selection", std::to_string(model.selection())},
            {"text", shownText()},
            {"dropped", dropped() ? "1" : "0"}};
}

void ComboBoxWidget::showPopup()
{
    // Qt shows no list for an empty box, so "dropped" may be only our word:
    // a new click then opens afresh.
    if (listShown_ && view() && view()->isVisible())
        return;
    HWND self = hwnd_;
    // The parent hears of it first; it may post CB_SHOWDROPDOWN(FALSE) to
    // close the list that is opening, which then arrives after the list shows.
    notifyParent(self, CBN_DROPDOWN);
    if (!IsWindow(self))
        return;
    listShown_ = true;
    QComboBox::showPopup();
}

void ComboBoxWidget::hidePopup()
{
    listShown_ = false;
    QComboBox::hidePopup();
}

namespace {

ComboBoxAdapter* comboOf(HWND hwnd) { return adapterOf<ComboBoxAdapter>(hwnd); }

LRESULT comboSetText(ComboBoxAdapter& combo, LPARAM lParam)
{
    const std::string text = textOf(lParam);
    if (combo.editable) {
        combo.setEditText(text);  // no CBN_EDITCHANGE: the user did not type it
        return TRUE;
    }
    // A list box shows only entries: the text selects the entry equal to it.
    int index = combo.model.findExact(-1, text);
    if (index < 0)
        return CB_ERR;
    combo.selectEntry(index);
    return TRUE;
}

LRESULT comboProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ComboBoxAdapter* combo = comboOf(hwnd);
    if (!combo)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    ComboListModel& model = combo->model;
    const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
    switch (message) {
    case CB_ADDSTRING: {
        int at = model.add(textOf(lParam));
        combo->mirrorInserted(at);
        return indexResult(at);
    }
    case CB_INSERTSTRING: {
        int at = model.insert(index, textOf(lParam));
        combo->mirrorInserted(at);
        return indexResult(at);
    }
    case CB_DELETESTRING: {
        const bool there = model.valid(index);
        int left = model.remove(index);
        if (there)
            combo->mirrorRemoved(index);
        return indexResult(left);
    }
    case CB_RESETCONTENT:
        model.clear();
        combo->mirrorModel();
        combo->setEditText(std::string());
        return CB_OKAY;
    case CB_GETCOUNT:
        return model.count();
    case CB_GETCURSEL:
        return indexResult(model.selection());
    case CB_SETCURSEL:
        combo->selectEntry(index);
        return indexResult(model.valid(index) ? index : -1);
    case CB_GETLBTEXT:
        if (!model.valid(index) || !lParam)
            return CB_ERR;
        return copyTextToBuffer(model.entry(index), reinterpret_cast<char*>(lParam), CB_GETLBTEXT_LIMIT);
    case CB_GETLBTEXTLEN:
        return model.valid(index) ? static_cast<LRESULT>(model.entry(index).size()) : CB_ERR;
    case CB_FINDSTRING:
        return indexResult(model.findPrefix(index, textOf(lParam)));
    case CB_FINDSTRINGEXACT:
        return indexResult(model.findExact(index, textOf(lParam)));
    case CB_SELECTSTRING: {
        // Selects without CBN_SELCHANGE; no match leaves everything as it was.
        int found = model.findPrefix(index, textOf(lParam));
        if (found >= 0)
            combo->selectEntry(found);
        return indexResult(found);
    }
    case CB_SHOWDROPDOWN:
        if (combo->widget) {
            if (wParam)
                combo->widget->showPopup();
            else if (combo->widget->listShown())
                combo->widget->hidePopup();
        }
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return combo->dropped() ? TRUE : FALSE;
    // The edit part of an editable box answers the dialog manager as an
    // edit does, so the keyboard's focus selects its text.
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_WANTARROWS | (combo->editable ? DLGC_HASSETSEL : 0);
    case EM_SETSEL:
        if (combo->editable && combo->widget)
            selectEditRange(combo->widget->lineEdit(), wParam, lParam);
        return 0;
    case WM_SETTEXT:
        return comboSetText(*combo, lParam);
    case WM_GETTEXT:
        return copyTextToBuffer(combo->shownText(), reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(combo->shownText().size());
    case WM_CREATE:
        // The edit part's keys and clicks go through the queue like the box's own.
        if (combo->widget && combo->widget->lineEdit())
            installInputFilter(hwnd, combo->widget->lineEdit());
        // The size asked for includes the list; the box takes its own height.
        if (const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam))
            SetWindowPos(hwnd, nullptr, 0, 0, create->cx, create->cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_SETFONT:
        applyControlFont(combo->widget, reinterpret_cast<HFONT>(wParam));
        return DefWindowProcA(hwnd, message, wParam, lParam);
    // Keys come through the queue; the Qt control gets them back here.
    case WM_KEYDOWN:
    case WM_KEYUP:
        replayKey(combo->focusWidget(), static_cast<int>(wParam), 0, message == WM_KEYDOWN);
        return 0;
    case WM_CHAR:
        if (wParam >= 0x20 && wParam != 0x7F)
            replayKey(combo->focusWidget(), 0, static_cast<DWORD>(wParam), true);
        return 0;
    case WM_WINDOWPOSCHANGING:
        // The height a template gives covers the dropped list; the box itself
        // keeps the height of its edit.
        if (auto* pos = reinterpret_cast<WINDOWPOS*>(lParam); pos && !(pos->flags & SWP_NOSIZE) && combo->widget) {
            const int boxHeight = combo->widget->sizeHint().height();
            if (pos->cy > boxHeight) {
                const int rowHeight = std::max(1, combo->widget->fontMetrics().height());
                combo->widget->setMaxVisibleItems(std::max(1, (pos->cy - boxHeight) / rowHeight));
                pos->cy = boxHeight;
            }
        }
        return DefWindowProcA(hwnd, message, wParam, lParam);
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

QWidget* makeComboWidget(Window& window, QWidget* parentWidget)
{
    const DWORD kind = window.style & 0x3;
    const bool editable = kind != CBS_DROPDOWNLIST;
    auto adapter = std::make_unique<ComboBoxAdapter>(window.handle, editable, (window.style & CBS_SORT) != 0);
    auto* widget = new ComboBoxWidget(window.handle, parentWidget);
    widget->setEditable(editable);
    widget->setInsertPolicy(QComboBox::NoInsert);  // typing never adds entries
    if (editable) {
        widget->setCompleter(nullptr);             // nor completes them
    }
    adapter->widget = widget;
    const HWND hwnd = window.handle;
    // The window may be gone by the time Qt speaks: look the state up each time.
    QObject::connect(widget, &QComboBox::activated, widget, [hwnd](int index) {
        ComboBoxAdapter* combo = comboOf(hwnd);
        if (!combo || !IsWindow(hwnd))
            return;
        combo->model.select(index);
        if (combo->editable)
            combo->setEditText(combo->model.valid(index) ? combo->model.entry(index) : std::string());
        notifyParent(hwnd, CBN_SELCHANGE);
    });
    if (editable) {
        QObject::connect(widget->lineEdit(), &QLineEdit::textEdited, widget, [hwnd](const QString&) {
            if (comboOf(hwnd) && IsWindow(hwnd))
                notifyParent(hwnd, CBN_EDITCHANGE);
        });
    }
    window.adapter = std::move(adapter);
    return widget;
}

}  // namespace

void registerComboBoxClass()
{
    WindowClass cls;
    cls.name = "ComboBox";
    cls.ordinal = 0x85;
    cls.proc = &comboProcedure;
    cls.makeWidget = &makeComboWidget;
    registerPredefinedClass(std::move(cls));
}

}  // namespace tubrix_platform

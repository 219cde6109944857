/*
 * Keeps a list of tabs with one selection and uses a QTabBar to draw them and report clicks.
 * texts_, params_ and the bar's tabs share one index and must change together. selected_ decides
 * which tab is current, and showSelection pushes it to the bar. A click runs through choose and
 * select, which asks the parent first; TCM_SETCURSEL uses select without asking. syncing_ mutes
 * the bar's signals while the code here changes the bar.
 */
#include "platform/controls/internal_tab_control.h"
#include "platform/system/internal_shell_text.h"

#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace tubrix_platform::shellarea {

namespace {
constexpr int frameInset = 2;  // the display area's border inside the control
}

TabControl::TabControl(bool buttons, QWidget* parent) : QWidget(parent), bar_(new QTabBar(this)), buttons_(buttons)
{
    bar_->setDrawBase(false);
    bar_->setExpanding(false);
    bar_->setFocusPolicy(Qt::NoFocus);
    // Qt reports a click beside the tabs as index -1, which is dropped here.
    QObject::connect(bar_, &QTabBar::tabBarClicked, bar_, [this](int index) {
        if (index >= 0 && !syncing_)
            choose(index);
    });
    // Qt moves its current tab by itself on a click; the selection is ours.
    QObject::connect(bar_, &QTabBar::currentChanged, bar_, [this](int) {
        // If the parent refuses a clicked tab, selected_ still holds the old one, and this puts
        // the bar back on it.
        if (!syncing_)
            showSelection();
    });
}

int TabControl::barHeight() const
{
    return bar_->count() > 0 ? bar_->sizeHint().height() : QTabBar().sizeHint().height();
}

void TabControl::resizeEvent(QResizeEvent*)
{
    bar_->setGeometry(0, 0, width(), barHeight());
}

void TabControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = QRect(0, barHeight(), width(), height() - barHeight());
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

// Leaves syncing_ false on return, so callers must finish their own guarded stretch before calling
// it. With no selection the bar's current tab is left alone.
void TabControl::showSelection()
{
    syncing_ = true;
    if (selected_ >= 0 && selected_ < bar_->count())
        bar_->setCurrentIndex(selected_);
    syncing_ = false;
}

LRESULT TabControl::notify(UINT code)
{
    // The header lives on this stack frame, so the parent can use it only during the send.
    NMHDR header{link.self, link.id, code};
    return link.send(WM_NOTIFY, link.id, reinterpret_cast<LPARAM>(&header));
}

// The order matters to a parent that asks for the selection while it is notified: during
// TCN_SELCHANGING it still reads the old index, during TCN_SELCHANGE the new one. An index out of
// range changes nothing and notifies nobody.
void TabControl::select(int index, bool notifyParent)
{
    if (index < 0 || index >= count())
        return;
    if (notifyParent && notify(TCN_SELCHANGING) != 0)
        return;  // the parent refused the change
    selected_ = index;
    showSelection();
    if (notifyParent)
        notify(TCN_SELCHANGE);
}

// A click on the tab already selected sends no notification.
void TabControl::choose(int index)
{
    if (index != selected_)
        select(index, true);
    else
        showSelection();
}

LRESULT TabControl::message(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled)
{
    handled = true;
    switch (msg) {
    case TCM_GETITEMCOUNT:
        return count();
    case TCM_INSERTITEMA: {
        auto* item = reinterpret_cast<const TCITEMA*>(lParam);
        if (!item)
            return -1;
        int at = static_cast<int>(wParam);
        if (at < 0)
            return -1;
        // An index past the end appends: 100 with three tabs becomes 3, which is also the value
        // returned.
        at = std::min(at, count());
        std::string text = (item->mask & TCIF_TEXT) && item->pszText ? item->pszText : "";
        texts_.insert(texts_.begin() + at, text);
        params_.insert(params_.begin() + at, (item->mask & TCIF_PARAM) ? item->lParam : 0);
        // QTabBar makes its first tab current and signals it, at a moment when selected_ is not
        // yet adjusted; the guard keeps that signal out.
        syncing_ = true;
        bar_->insertTab(at, QString::fromUtf8(text.c_str()));
        syncing_ = false;
        // The first item is selected; a later one before it shifts the selection.
        if (selected_ < 0)
            selected_ = 0;
        else if (at <= selected_)
            ++selected_;
        // With tab 1 selected, an insert at 0 or 1 makes it tab 2, and an insert at 2 leaves it at
        // 1.
        showSelection();
        // The bar's height depends on its tabs, and an insert brings no resize event, so the
        // geometry is set again here.
        bar_->setGeometry(0, 0, width(), barHeight());
        return at;
    }
    case TCM_DELETEITEM: {
        int at = static_cast<int>(wParam);
        if (at < 0 || at >= count())
            return FALSE;
        texts_.erase(texts_.begin() + at);
        params_.erase(params_.begin() + at);
        // Removing the current tab makes Qt pick another and signal it; selected_ is only
        // corrected below.
        syncing_ = true;
        bar_->removeTab(at);
        syncing_ = false;
        // Deleting the selected item leaves no selection.
        if (at == selected_)
            selected_ = -1;
        else if (at < selected_)
            --selected_;
        // With tab 2 selected, deleting tab 0 makes the selection 1.
        showSelection();
        return TRUE;
    }
    case TCM_DELETEALLITEMS:
        texts_.clear();
        params_.clear();
        syncing_ = true;
        while (bar_->count() > 0)
            bar_->removeTab(0);
        syncing_ = false;
        selected_ = -1;
        return TRUE;
    case TCM_GETITEMA:
    case TCM_SETITEMA: {
        int at = static_cast<int>(wParam);
        auto* item = reinterpret_cast<TCITEMA*>(lParam);
        if (!item || at < 0 || at >= count())
            return FALSE;
        if (msg == TCM_GETITEMA) {
            // The mask chooses the fields to fill; text also needs a buffer and a positive size.
            if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0)
                copyToBuffer(texts_[static_cast<std::size_t>(at)], item->pszText,
                             static_cast<std::size_t>(item->cchTextMax));
            if (item->mask & TCIF_PARAM)
                item->lParam = params_[static_cast<std::size_t>(at)];
            return TRUE;
        }
        if (item->mask & TCIF_TEXT) {
            texts_[static_cast<std::size_t>(at)] = item->pszText ? item->pszText : "";
            bar_->setTabText(at, QString::fromUtf8(texts_[static_cast<std::size_t>(at)].c_str()));
        }
        if (item->mask & TCIF_PARAM)
            params_[static_cast<std::size_t>(at)] = item->lParam;
        return TRUE;
    }
    case TCM_GETCURSEL:
        return selected_;
    case TCM_GETCURFOCUS:
        // TCM_SETCURFOCUS stores its index unchecked and deletions don't adjust it, so the range
        // is tested when it is read.
        return buttons_ ? (focus_ >= 0 && focus_ < count() ? focus_ : -1) : selected_;
    case TCM_SETCURSEL: {
        // The answer is the selection before the change, so -1 can mean either a bad index or that
        // nothing was selected.
        int previous = selected_;
        int at = static_cast<int>(wParam);
        if (at < 0 || at >= count())
            return -1;
        select(at, false);
        return previous;
    }
    case TCM_SETCURFOCUS:
        if (buttons_) {
            focus_ = static_cast<int>(wParam);
            return 0;
        }
        // Without the button style, focusing a tab selects it, with the
        // notifications a click would give.
        if (static_cast<int>(wParam) != selected_)
            select(static_cast<int>(wParam), true);
        return 0;
    case TCM_GETITEMRECT: {
        int at = static_cast<int>(wParam);
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect || at < 0 || at >= count())
            return FALSE;
        // The bar sits at the control's origin, so its tab rectangles need no offset.
        QRect r = bar_->tabRect(at);
        *rect = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        return TRUE;
    }
    case TCM_ADJUSTRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect)
            return 0;
        // With a bar 25 high, top is 27: a control of (0, 0, 200, 150) has the display area (2,
        // 27, 198, 148), and a non-zero wParam turns the second back into the first.
        int top = barHeight() + frameInset;
        if (wParam) {  // display area -> whole control
            rect->left -= frameInset;
            rect->top -= top;
            rect->right += frameInset;
            rect->bottom += frameInset;
        } else {
            rect->left += frameInset;
            rect->top += top;
            rect->right -= frameInset;
            rect->bottom -= frameInset;
        }
        return 0;
    }
    default:
        handled = false;
        return 0;
    }
}

}  // namespace tubrix_platform::shellarea

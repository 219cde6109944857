/*
 * Draws the menu model with Qt widgets. The bar is built from the top-level items, while each
 * submenu starts empty and is filled from the model whenever it is about to show. Choices and
 * popup openings go back to the owner through the two callbacks of MenuSink. A change to the
 * top-level items appears only after redraw, a change inside a submenu at its next opening.
 */
#include "platform/window/internal_menu_qt.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <algorithm>

namespace tubrix_platform::shellarea {

namespace {
void addItems(QMenu* target, HMENU source, const MenuSink& sink);

// A submenu that asks its window for upkeep, then rebuilds, each time it opens.
QMenu* makePopup(QWidget* parent, const QString& title, HMENU popup, const MenuSink& sink)
{
    auto* menu = new QMenu(title, parent);
    // The lambda outlives this call, so it keeps its own copies of the handle and the sink. With
    // menu as the context object, the connection ends when the menu is deleted.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, popup, sink] {
        HMENU parentMenu = nullptr;
        int position = positionInParent(popup, &parentMenu);
        // The callback must run before fillMenu: the window may enable, check or add items in it,
        // and the fill then reads the changed model. A popup without a parent is reported at
        // position 0.
        if (sink.initPopup)
            sink.initPopup(popup, position < 0 ? 0 : position);
        fillMenu(menu, popup, sink);
    });
    return menu;
}

void addItems(QMenu* target, HMENU source, const MenuSink& sink)
{
    Menu* model = findMenu(source);
    if (!model)
        return;
    for (const MenuItem& item : model->items) {
        if (item.flags & MF_SEPARATOR) {
            target->addSeparator();
            continue;
        }
        QString text = QString::fromUtf8(item.text.c_str());
        bool enabled = !(item.flags & (MF_GRAYED | MF_DISABLED));
        if (item.popup) {
            QMenu* sub = makePopup(target, text, item.popup, sink);
            sub->setEnabled(enabled);
            target->addMenu(sub);
            continue;
        }
        QAction* action = target->addAction(text);
        action->setEnabled(enabled);
        // Only checked items are checkable, so the others show no empty box. A click may toggle
        // the action in Qt, but the next opening takes the state from the model again.
        action->setCheckable(item.flags & MF_CHECKED);
        action->setChecked(item.flags & MF_CHECKED);
        UINT command = item.id;
        QObject::connect(action, &QAction::triggered, target, [sink, command] {
            if (sink.choose)
                sink.choose(command);
        });
    }
}
}  // namespace

void fillMenu(QMenu* target, HMENU source, const MenuSink& sink)
{
    // Submenus of the previous build die with their actions.
    for (QAction* action : target->actions()) {
        target->removeAction(action);
        if (QMenu* sub = action->menu())
            sub->deleteLater();
        // A submenu's action belongs to the submenu and goes with it, so only actions owned by
        // target are deleted here.
        if (action->parent() == target)
            action->deleteLater();
    }
    addItems(target, source, sink);
}

MenuBarBinding::MenuBarBinding(QMenuBar* bar, MenuSink sink) : bar_(bar), sink_(std::move(sink)) {}

MenuBarBinding::~MenuBarBinding() = default;

void MenuBarBinding::setMenu(HMENU menu)
{
    menu_ = menu;
    redraw();
}

void MenuBarBinding::redraw()
{
    if (!bar_)
        return;
    Menu* model = findMenu(menu_);
    // A dead or null handle counts as an empty list, which clears the bar.
    std::vector<MenuItem> items = model ? model->items : std::vector<MenuItem>();
    auto same = [](const MenuItem& a, const MenuItem& b) {
        return a.flags == b.flags && a.id == b.id && a.text == b.text && a.popup == b.popup;
    };
    // Skips the rebuild when nothing visible in the bar changed. Only the top level is compared,
    // which is enough because submenus refill themselves on opening. An empty list does not return
    // here, so the bar is cleared in that case.
    if (items.size() == shown_.size() && std::equal(items.begin(), items.end(), shown_.begin(), same) &&
        !items.empty())
        return;
    shown_ = items;
    bar_->clear();
    // clear() takes the actions off the bar but does not delete the submenus, which are children
    // of the bar; popups_ remembers them for this.
    for (QMenu* popup : popups_)
        popup->deleteLater();
    popups_.clear();
    for (const MenuItem& item : items) {
        QString text = QString::fromUtf8(item.text.c_str());
        bool enabled = !(item.flags & (MF_GRAYED | MF_DISABLED));
        if (item.flags & MF_SEPARATOR)
            continue;
        if (item.popup) {
            QMenu* sub = makePopup(bar_, text, item.popup, sink_);
            sub->setEnabled(enabled);
            bar_->addMenu(sub);
            popups_.push_back(sub);
        } else {
            QAction* action = bar_->addAction(text);
            action->setEnabled(enabled);
            UINT command = item.id;
            // A copy is captured instead of this, so a click does not depend on the binding still
            // existing.
            MenuSink sink = sink_;
            QObject::connect(action, &QAction::triggered, bar_, [sink, command] {
                if (sink.choose)
                    sink.choose(command);
            });
        }
    }
}

}  // namespace tubrix_platform::shellarea

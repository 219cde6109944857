#include "platform/testing/shell_driving.h"
#include "platform/testing/harness.h"
#include "platform/window/internal_mdi.h"
#include "platform/window/internal_menu_model.h"
#include "platform/controls/internal_tab_control.h"
#include "platform/controls/internal_toolbar_control.h"
#include "platform/controls/internal_updown_control.h"
#include "platform/window/internal_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>
#include <QToolButton>
#include <QUrl>

namespace tubrix_test {
using namespace tubrix_platform;

namespace {
QPointer<QMenu>& lastOpened()
{
    static QPointer<QMenu> menu;
    return menu;
}

QMenuBar* barOf(HWND window)
{
    Window* w = findWindow(window);
    return w && w->widget ? w->widget->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

std::vector<ShownMenuItem> shown(QMenu* menu)
{
    std::vector<ShownMenuItem> items;
    if (!menu)
        return items;
    for (QAction* action : menu->actions()) {
        ShownMenuItem item;
        item.text = action->text().toStdString();
        item.separator = action->isSeparator();
        item.popup = action->menu() != nullptr;
        item.enabled = action->isEnabled();
        item.checked = action->isChecked();
        items.push_back(item);
    }
    return items;
}

// The command of each shown item, read from the model (Qt keeps no ids).
void fillIds(std::vector<ShownMenuItem>& items, HMENU source)
{
    shellarea::Menu* model = shellarea::findMenu(source);
    if (!model)
        return;
    for (std::size_t i = 0; i < items.size() && i < model->items.size(); ++i)
        items[i].id = model->items[i].popup ? 0 : model->items[i].id;
}

std::vector<ShownMenuItem> open(QMenu* menu, HMENU source)
{
    lastOpened() = menu;
    if (!menu)
        return {};
    emit menu->aboutToShow();
    std::vector<ShownMenuItem> items = shown(menu);
    fillIds(items, source);
    return items;
}

HMENU& openedSource()
{
    static HMENU source = nullptr;
    return source;
}

template <class Control>
Control* controlOf(HWND hwnd)
{
    Window* w = findWindow(hwnd);
    return w && w->widget ? dynamic_cast<Control*>(w->widget.data()) : nullptr;
}
}  // namespace

std::vector<ShownMenuItem> openMenuBarPopup(HWND window, int index)
{
    QMenuBar* bar = barOf(window);
    HMENU popup = GetSubMenu(GetMenu(window), index);
    if (!bar || !popup || index < 0 || index >= bar->actions().size())
        return {};
    // The menu bar of a disabled window takes no click: nothing is open to choose from.
    if (!IsWindowEnabled(window)) {
        openedSource() = nullptr;
        return {};
    }
    openedSource() = popup;
    return open(bar->actions()[index]->menu(), popup);
}

std::vector<ShownMenuItem> openSubmenu(HWND, int position)
{
    QMenu* parent = lastOpened();
    HMENU popup = GetSubMenu(openedSource(), position);
    if (!parent || !popup || position < 0 || position >= parent->actions().size())
        return {};
    openedSource() = popup;
    return open(parent->actions()[position]->menu(), popup);
}

bool chooseShownItem(HWND, UINT command)
{
    QMenu* menu = lastOpened();
    shellarea::Menu* model = shellarea::findMenu(openedSource());
    if (!menu || !model)
        return false;
    QList<QAction*> actions = menu->actions();
    for (std::size_t i = 0; i < model->items.size() && i < static_cast<std::size_t>(actions.size()); ++i) {
        const shellarea::MenuItem& item = model->items[i];
        if (item.popup || (item.flags & MF_SEPARATOR) || item.id != command)
            continue;
        QAction* action = actions[static_cast<int>(i)];
        if (!action->isEnabled())
            return false;
        action->trigger();
        return true;
    }
    return false;
}

std::vector<std::string> menuBarTitles(HWND window)
{
    std::vector<std::string> titles;
    if (QMenuBar* bar = barOf(window))
        for (QAction* action : bar->actions())
            titles.push_back(action->text().toStdString());
    return titles;
}

void clickToolbarButton(HWND toolbar, int command)
{
    auto* control = controlOf<shellarea::ToolbarControl>(toolbar);
    if (!control)
        return;
    int index = control->indexOf(command);
    if (index >= 0 && control->buttons()[static_cast<std::size_t>(index)].widget)
        control->buttons()[static_cast<std::size_t>(index)].widget->click();
}

std::string toolbarTooltip(HWND toolbar, int command)
{
    auto* control = controlOf<shellarea::ToolbarControl>(toolbar);
    if (!control || control->indexOf(command) < 0)
        return std::string();
    return control->tooltip(static_cast<std::size_t>(control->indexOf(command)));
}

void clickTab(HWND tab, int index)
{
    auto* control = controlOf<shellarea::TabControl>(tab);
    if (!control || index < 0 || index >= control->bar()->count())
        return;
    QRect r = control->bar()->tabRect(index);
    QPointF at = r.center();
    QMouseEvent press(QEvent::MouseButtonPress, at, control->bar()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, control->bar()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control->bar(), &press);
    QApplication::sendEvent(control->bar(), &release);
}

void clickUpDown(HWND updown, bool up)
{
    auto* control = controlOf<shellarea::UpDownControl>(updown);
    if (!control)
        return;
    QList<QToolButton*> buttons = control->findChildren<QToolButton*>();
    for (QToolButton* button : buttons)
        if (button->arrowType() == (up ? Qt::UpArrow : Qt::DownArrow) ||
            button->arrowType() == (up ? Qt::RightArrow : Qt::LeftArrow))
            button->click();
}

namespace {
QWidget* captionOf(HWND child)
{
    Window* w = findWindow(child);
    return w && w->widget ? w->widget->findChild<QWidget*>("tubrixMdiCaption") : nullptr;
}
}  // namespace

void clickMdiClose(HWND child)
{
    if (QWidget* caption = captionOf(child)) {
        QList<QToolButton*> buttons = caption->findChildren<QToolButton*>();
        for (QToolButton* button : buttons)
            if (button->text() == QString::fromUtf8("\u00d7"))
                button->click();
    }
}

void clickMdiCaption(HWND child)
{
    QWidget* caption = captionOf(child);
    if (!caption)
        return;
    QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, caption->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, caption->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(caption, &press);
    QApplication::sendEvent(caption, &release);
}

void dropFiles(HWND window, const std::vector<std::string>& paths)
{
    Window* w = findWindow(window);
    if (!w || !w->widget)
        return;
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& path : paths)
        urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
    data.setUrls(urls);
    QPointF at(10, 10);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->widget, &enter);
    if (!enter.isAccepted())
        return;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->widget, &drop);
}

}  // namespace tubrix_test

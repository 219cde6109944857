// Message boxes on QMessageBox. The modal hook answers first (tests); without
// a hook the box runs a modal loop that keeps the program's messages, paints
// and timers going. While it is up its owner is disabled and no other window
// of the program takes input, and it stays in front of its owner.
#include "platform/window/internal_window.h"
#include "platform/modal_hook.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QWindow>

namespace {

// Room a title bar keeps beside its caption for the window's icon and buttons.
constexpr int TITLE_BAR_ROOM = 120;

// What a box answers when it is closed without a choice.
int cancelResult(UINT flags)
{
    switch (flags & MB_TYPEMASK) {
    case MB_OK: return IDOK;
    case MB_YESNO: return IDNO;
    default: return IDCANCEL;
    }
}

struct Choice {
    QMessageBox::StandardButton button;
    int result;
};

std::vector<Choice> choicesOf(UINT flags)
{
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNOCANCEL: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL: return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default: return {{QMessageBox::Ok, IDOK}};
    }
}

QMessageBox::Icon iconOf(UINT flags)
{
    switch (flags & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// A box sized to its text alone would cut a longer caption short.
void widenForCaption(QMessageBox& box, const QString& caption)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const int wanted = box.fontMetrics().horizontalAdvance(caption) + TITLE_BAR_ROOM;
    grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// The box stays in front of the window it belongs to (it is not that
// window's child: a disabled owner would disable it too).
void keepInFront(QMessageBox& box, HWND root)
{
    tubrix_platform::Window* w = tubrix_platform::findWindow(root);
    if (!w || !w->widget)
        return;
    box.winId();
    if (QWindow* own = box.windowHandle())
        own->setTransientParent(w->widget->windowHandle());
}

}  // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT flags)
{
    using namespace tubrix_platform;
    if (owner && !findWindow(owner))
        owner = nullptr;
    ModalEvent event;
    event.kind = "MessageBox";
    event.caption = caption ? caption : "Error";
    event.text = text ? text : "";
    event.flags = flags;
    event.owner = owner;
    if (modalHookInstalled()) {
        ModalAnswer answer;
        if (askModalHook(event, answer))
            return static_cast<int>(answer.result);
        return cancelResult(flags);
    }

    const QString title = QString::fromUtf8(event.caption.c_str());
    QMessageBox box(iconOf(flags), title, QString::fromUtf8(event.text.c_str()), QMessageBox::NoButton);
    box.setWindowModality(Qt::ApplicationModal);
    auto choices = choicesOf(flags);
    for (const Choice& c : choices)
        box.addButton(c.button);
    std::size_t defaultIndex = (flags & MB_DEFBUTTON3) ? 2 : (flags & MB_DEFBUTTON2) ? 1 : 0;
    if (defaultIndex < choices.size())
        box.setDefaultButton(choices[defaultIndex].button);
    int result = cancelResult(flags);
    bool finished = false;
    QObject::connect(&box, &QMessageBox::finished, &box, [&](int) {
        QAbstractButton* clicked = box.clickedButton();
        for (const Choice& c : choices)
            if (clicked && box.standardButton(clicked) == c.button)
                result = c.result;
        finished = true;
    });
    // A box given no owner belongs to the window the user is working in.
    HWND root = owner ? GetAncestor(owner, GA_ROOT) : GetActiveWindow();
    bool disabledOwner = root && IsWindowEnabled(root);
    if (disabledOwner)
        EnableWindow(root, FALSE);
    keepInFront(box, root);
    widenForCaption(box, title);
    box.show();  // open() would make it modal to its parent only, and it has none
    runModalLoop([&] { return finished; });
    if (disabledOwner && findWindow(root))
        EnableWindow(root, TRUE);
    return result;
}

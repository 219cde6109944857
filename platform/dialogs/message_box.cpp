// Message boxes on QMessageBox. The modal hook answers first (tests); without
// a hook the box runs a modal loop that keeps the program's messages, paints
// and timers going.
#include "platform/window/internal_window.h"
#include "platform/modal_hook.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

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

    QMessageBox box(iconOf(flags), QString::fromUtf8(event.caption.c_str()), QString::fromUtf8(event.text.c_str()),
                    QMessageBox::NoButton);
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
    HWND root = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
    bool disabledOwner = root && IsWindowEnabled(root);
    if (disabledOwner)
        EnableWindow(root, FALSE);
    box.open();
    runModalLoop([&] { return finished; });
    if (disabledOwner && findWindow(root))
        EnableWindow(root, TRUE);
    return result;
}

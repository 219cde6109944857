/*
 * Keeps a row of buttons whose state bytes decide what the QToolButtons show. TB_ADDBUTTONSA turns
 * records into buttons, layoutButtons places them from left to right, and TB_ADDBITMAP supplies
 * the icons, before or after the buttons that use them. Clicks and state messages change the byte
 * first; show() then copies it to the widget, over whatever Qt toggled by itself. A program whose
 * records differ in size from TBBUTTON must send TB_BUTTONSTRUCTSIZE before adding buttons.
 */
#include "platform/controls/internal_toolbar_control.h"
#include "platform/gdi/internal_gdi_objects.h"
#include "platform/window/internal_window.h"
#include "platform/win_kernel.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPixmap>
#include <QToolButton>
#include <QToolTip>

#include <cstring>

namespace tubrix_platform::shellarea {

namespace {
constexpr int buttonSize = 24;
constexpr int separatorWidth = 8;
constexpr int margin = 2;
}  // namespace

ToolbarControl::ToolbarControl(bool tooltips, QWidget* parent) : QWidget(parent), tooltips_(tooltips) {}

int ToolbarControl::dockedHeight()
{
    return buttonSize + 2 * margin;
}

// Separators are passed over, since their command number may equal a real button's. The first
// match wins, and -1 means none.
int ToolbarControl::indexOf(int command) const
{
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (!(buttons_[i].style & TBSTYLE_SEP) && buttons_[i].command == command)
            return static_cast<int>(i);
    return -1;
}

void ToolbarControl::show(std::size_t index)
{
    Button& button = buttons_[index];
    if (!button.widget)
        return;
    button.widget->setEnabled(button.state & TBSTATE_ENABLED);
    // Checked and pressed look the same on screen but stay separate bits. setChecked emits
    // toggled, not clicked, so this can't start another click().
    button.widget->setChecked(button.state & (TBSTATE_CHECKED | TBSTATE_PRESSED));
    button.widget->setVisible(!(button.state & TBSTATE_HIDDEN));
}

void ToolbarControl::layoutButtons()
{
    // Hidden buttons take no room but keep their index. A button, a separator and a button start
    // at x = 2, 26 and 34.
    int x = margin;
    for (Button& button : buttons_) {
        if (button.state & TBSTATE_HIDDEN)
            continue;
        if (!button.widget) {
            x += separatorWidth;
            continue;
        }
        button.widget->setGeometry(x, margin, buttonSize, buttonSize);
        x += buttonSize;
    }
}

// Checking one button of a group releases the others of the same run.
void ToolbarControl::checkInGroup(std::size_t index, bool check)
{
    Button& button = buttons_[index];
    if (!check) {
        button.state &= static_cast<BYTE>(~TBSTATE_CHECKED);
        show(index);
        return;
    }
    button.state |= TBSTATE_CHECKED;
    show(index);
    // TBSTYLE_CHECKGROUP is made of two bits, one of them shared with a plain check button, so the
    // whole mask must match.
    if ((button.style & TBSTYLE_CHECKGROUP) != TBSTYLE_CHECKGROUP)
        return;
    auto inGroup = [this](std::size_t i) {
        return (buttons_[i].style & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP && !(buttons_[i].style & TBSTYLE_SEP);
    };
    // The test comes before the decrement, so the unsigned index stops at 0. Both walks end at the
    // first separator or button outside the group: with group, group, separator, group, checking
    // button 1 releases button 0 but not button 3.
    for (std::size_t i = index; i-- > 0 && inGroup(i);) {
        buttons_[i].state &= static_cast<BYTE>(~TBSTATE_CHECKED);
        show(i);
    }
    for (std::size_t i = index + 1; i < buttons_.size() && inGroup(i); ++i) {
        buttons_[i].state &= static_cast<BYTE>(~TBSTATE_CHECKED);
        show(i);
    }
}

void ToolbarControl::click(std::size_t index)
{
    // Separators have no widget, so they are ignored here along with disabled buttons and bad
    // indexes.
    if (index >= buttons_.size() || !buttons_[index].widget || !(buttons_[index].state & TBSTATE_ENABLED))
        return;
    Button& button = buttons_[index];
    if ((button.style & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP)
        checkInGroup(index, true);  // a group button stays in once chosen
    else if (button.style & TBSTYLE_CHECK)
        checkInGroup(index, !(button.state & TBSTATE_CHECKED));
    else
        show(index);  // a plain button shows its own state again after Qt's toggle
    // The state is already updated, so a parent that sends TB_ISBUTTONCHECKED from its handler
    // reads the new value. Nothing may use `button` after the send: the handler can add buttons,
    // and that can move the vector's storage.
    int command = button.command;
    link.send(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(command), 0), reinterpret_cast<LPARAM>(link.self));
}

std::string ToolbarControl::tooltip(std::size_t index)
{
    if (!tooltips_ || index >= buttons_.size() || !buttons_[index].widget)
        return std::string();
    NMTTDISPINFOA info;
    // Zeroed fields stand for no answer: if the parent fills in nothing, lpszText is null, szText
    // is empty and the result is an empty string.
    std::memset(&info, 0, sizeof info);
    info.hdr.hwndFrom = link.self;
    info.hdr.idFrom = static_cast<UINT_PTR>(buttons_[index].command);
    info.hdr.code = TTN_NEEDTEXTA;
    link.send(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
    // The parent may point lpszText at its own text (and set hinst as
    // well): a pointer that is not a small resource number is text.
    auto pointer = reinterpret_cast<std::uintptr_t>(info.lpszText);
    // Resource numbers fit in 16 bits: 0x0123 shifted right by 16 is 0, while a text address
    // leaves a non-zero rest.
    if (pointer >> 16)
        return info.lpszText;
    if (pointer != 0) {  // a string resource of the instance the parent named
        char text[256];
        LoadStringA(info.hinst, static_cast<UINT>(pointer), text, sizeof text);
        return text;
    }
    // The parent may have filled szText to its last byte, so the end is forced before it is read
    // as a string.
    info.szText[sizeof info.szText - 1] = '\0';
    return info.szText;
}

bool ToolbarControl::event(QEvent* event)
{
    // The buttons carry no tooltip of their own, so Qt passes the event up to the toolbar with the
    // position in its coordinates. The parent is asked again on each event, so its text may change
    // with the program's state.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        for (std::size_t i = 0; i < buttons_.size(); ++i) {
            QToolButton* widget = buttons_[i].widget;
            // A hidden button keeps its old geometry, so without the visibility test it could
            // answer for the button now in its place.
            if (widget && widget->isVisible() && widget->geometry().contains(help->pos())) {
                std::string text = tooltip(i);
                if (!text.empty())
                    QToolTip::showText(help->globalPos(), QString::fromUtf8(text.c_str()), this);
                else
                    QToolTip::hideText();
                return true;
            }
        }
        QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

LRESULT ToolbarControl::message(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled)
{
    handled = true;
    switch (msg) {
    case TB_BUTTONSTRUCTSIZE:
        structSize_ = wParam;
        return 0;
    case TB_ADDBITMAP: {
        auto* source = reinterpret_cast<const TBADDBITMAP*>(lParam);
        // The index of the first new picture is returned; the iBitmap numbers of the buttons count
        // through images_ across all strips added.
        int first = static_cast<int>(images_.size());
        int count = static_cast<int>(wParam);
        if (!source || count <= 0)
            return -1;
        QImage strip;
        // The picture is copied now: the program may delete its bitmap.
        HBITMAP bitmap = reinterpret_cast<HBITMAP>(source->nID);
        bool loaded = source->hInst != nullptr;  // a resource of that instance
        if (loaded)
            bitmap = LoadBitmapA(source->hInst, reinterpret_cast<LPCSTR>(source->nID));
        strip = bitmapImage(bitmap);
        // Only a bitmap loaded here is deleted; a handle passed in nID stays the program's.
        if (loaded)
            DeleteObject(bitmap);
        // A bitmap of several images is a strip of square-ish tiles.
        int tileWidth = strip.isNull() ? 0 : strip.width() / count;
        // A strip 64 wide with a count of 4 gives tiles 16 wide at 0, 16, 32 and 48; columns left
        // over by the division are dropped. An unreadable strip still adds `count` empty images,
        // which keeps the numbering of later strips.
        for (int i = 0; i < count; ++i)
            images_.push_back(strip.isNull() ? QImage() : strip.copy(i * tileWidth, 0, tileWidth, strip.height()));
        // Buttons added before their pictures get their icons now.
        for (Button& button : buttons_)
            if (button.widget && button.image >= first && button.image < static_cast<int>(images_.size()))
                button.widget->setIcon(QPixmap::fromImage(images_[static_cast<std::size_t>(button.image)]));
        return first;
    }
    case TB_ADDBUTTONSA: {
        auto* bytes = reinterpret_cast<const unsigned char*>(lParam);
        std::size_t count = wParam;
        // The program tells the record size first; the layout of our TBBUTTON
        // is what it fills, so a smaller size is refused.
        if (!bytes || structSize_ < sizeof(TBBUTTON))
            return FALSE;
        for (std::size_t i = 0; i < count; ++i) {
            TBBUTTON source;
            // Records lie structSize_ bytes apart, which may be more than a TBBUTTON; only the
            // leading part is copied.
            std::memcpy(&source, bytes + i * structSize_, sizeof source);
            Button button;
            button.image = source.iBitmap;
            button.command = source.idCommand;
            button.state = source.fsState;
            button.style = source.fsStyle;
            if (!(button.style & TBSTYLE_SEP)) {
                button.widget = new QToolButton(this);
                button.widget->setCheckable(true);
                button.widget->setAutoRaise(true);
                button.widget->setFocusPolicy(Qt::NoFocus);
                button.widget->setIconSize(QSize(16, 16));
                if (button.image >= 0 && button.image < static_cast<int>(images_.size()))
                    button.widget->setIcon(QPixmap::fromImage(images_[static_cast<std::size_t>(button.image)]));
                // The handler keeps an index, not a pointer, because push_back can move the
                // buttons. That holds while buttons are only appended; removing or inserting one
                // would make the captured indexes wrong.
                std::size_t index = buttons_.size();
                QObject::connect(button.widget, &QToolButton::clicked, this, [this, index] { click(index); });
            }
            buttons_.push_back(button);
            // show() works on buttons_, so the button must be stored first. It also makes the
            // widget visible, which Qt does not do for a child added to a parent already shown.
            show(buttons_.size() - 1);
        }
        layoutButtons();
        return TRUE;
    }
    case TB_BUTTONCOUNT:
        return static_cast<LRESULT>(buttons_.size());
    case TB_COMMANDTOINDEX:
        return indexOf(static_cast<int>(wParam));
    case TB_ENABLEBUTTON:
    case TB_CHECKBUTTON:
    case TB_PRESSBUTTON:
    case TB_HIDEBUTTON:
    case TB_SETSTATE: {
        int index = indexOf(static_cast<int>(wParam));
        if (index < 0)
            return FALSE;
        auto i = static_cast<std::size_t>(index);
        Button& button = buttons_[i];
        bool on = LOWORD(static_cast<std::uintptr_t>(lParam)) != 0;
        auto setBit = [&button, on](BYTE bit) {
            button.state = on ? static_cast<BYTE>(button.state | bit) : static_cast<BYTE>(button.state & ~bit);
        };
        // Checking goes through checkInGroup so that the neighbours in a group are released.
        if (msg == TB_CHECKBUTTON) {
            checkInGroup(i, on);
            return TRUE;
        }
        if (msg == TB_ENABLEBUTTON)
            setBit(TBSTATE_ENABLED);
        else if (msg == TB_PRESSBUTTON)
            setBit(TBSTATE_PRESSED);
        else if (msg == TB_HIDEBUTTON)
            setBit(TBSTATE_HIDDEN);
        else
            button.state = static_cast<BYTE>(LOWORD(static_cast<std::uintptr_t>(lParam)));
        show(i);
        // Only these two messages can change the hidden bit, and with it the positions.
        if (msg == TB_HIDEBUTTON || msg == TB_SETSTATE)
            layoutButtons();
        return TRUE;
    }
    case TB_GETSTATE: {
        int index = indexOf(static_cast<int>(wParam));
        return index < 0 ? -1 : buttons_[static_cast<std::size_t>(index)].state;
    }
    case TB_ISBUTTONENABLED:
    case TB_ISBUTTONCHECKED:
    case TB_ISBUTTONPRESSED: {
        int index = indexOf(static_cast<int>(wParam));
        if (index < 0)
            return 0;
        BYTE bit = msg == TB_ISBUTTONENABLED ? TBSTATE_ENABLED
                   : msg == TB_ISBUTTONCHECKED ? TBSTATE_CHECKED
                                               : TBSTATE_PRESSED;
        return (buttons_[static_cast<std::size_t>(index)].state & bit) ? 1 : 0;
    }
    case TB_AUTOSIZE:
        // The bar takes the parent's full width at a height of 28, which is 24 plus a margin of 2
        // on both sides.
        if (placeSelf && parentClientSize)
            placeSelf(0, 0, parentClientSize().width(), dockedHeight());
        layoutButtons();
        return 0;
    default:
        handled = false;
        return 0;
    }
}

}  // namespace tubrix_platform::shellarea

/*
 * Paints a row of sunken text parts and answers the messages that set and read them. The edges and
 * the texts are parallel vectors: SB_SETPARTS sizes both together, and painting relies on their
 * equal length. Painting, SB_GETRECT and the repaint after a text change take their rectangles
 * from partRect. WM_SIZE makes the bar work out its place from the parent's client size and hand
 * it to placeSelf.
 */
#include "platform/controls/internal_statusbar_control.h"
#include "platform/system/internal_shell_text.h"

#include <QPainter>
#include <QSizeGrip>
#include <QStyleOption>

#include <algorithm>

namespace tubrix_platform::shellarea {

namespace {
constexpr int maxParts = 256;
// text() returns a reference, so a part out of range needs a string that outlives the call.
const std::string noText;
}  // namespace

StatusBarControl::StatusBarControl(bool sizeGrip, QWidget* parent) : QWidget(parent)
{
    if (sizeGrip)
        grip_ = new QSizeGrip(this);
}

int StatusBarControl::dockedHeight()
{
    return 22;
}

const std::string& StatusBarControl::text(std::size_t part) const
{
    return part < texts_.size() ? texts_[part] : noText;
}

// Edges {100, 250, -1} in a bar 400 wide give parts 0-100, 100-250 and 250-400. At a width of 200
// the second part shrinks to 100-200 and the third is empty.
QRect StatusBarControl::partRect(std::size_t part) const
{
    if (part >= edges_.size())
        return QRect();
    // An edge is a client coordinate; only -1 runs to the end. An edge left
    // of the bar (a frame narrower than the parts it asks for) gives an
    // empty part, never one across the whole bar under the others.
    auto edge = [this](int x) { return x == -1 ? width() : std::clamp(x, 0, width()); };
    int left = part == 0 ? 0 : edge(edges_[part - 1]);
    int right = edge(edges_[part]);
    return QRect(left, 0, std::max(0, right - left), height());
}

void StatusBarControl::resizeEvent(QResizeEvent*)
{
    if (grip_) {
        QSize s = grip_->sizeHint();
        grip_->setGeometry(width() - s.width(), height() - s.height(), s.width(), s.height());
    }
}

void StatusBarControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    for (std::size_t part = 0; part < edges_.size(); ++part) {
        QRect r = partRect(part).adjusted(1, 2, -1, -1);
        // The margins take one pixel from each side, so a part two pixels wide or less draws
        // nothing.
        if (r.width() <= 0)
            continue;
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.rect = r;
        frame.state |= QStyle::State_Sunken;
        frame.lineWidth = 1;
        style()->drawPrimitive(QStyle::PE_FrameStatusBarItem, &frame, &painter, this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(r.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QString::fromUtf8(texts_[part].c_str()));
    }
}

void StatusBarControl::dock()
{
    // Without both callbacks WM_SIZE has no effect.
    if (!placeSelf || !parentClientSize)
        return;
    QSize client = parentClientSize();
    placeSelf(0, client.height() - dockedHeight(), client.width(), dockedHeight());
}

LRESULT StatusBarControl::message(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled)
{
    handled = true;
    if (msg == WM_SIZE) {
        dock();
        return 0;
    }
    switch (msg) {
    case SB_SETPARTS: {
        int count = static_cast<int>(wParam);
        auto* rights = reinterpret_cast<const int*>(lParam);
        if (count <= 0 || count > maxParts || !rights)
            return FALSE;
        edges_.assign(rights, rights + count);
        // Parts that remain keep their texts and new ones start empty.
        texts_.resize(static_cast<std::size_t>(count));
        update();
        return TRUE;
    }
    case SB_GETPARTS: {
        auto* rights = reinterpret_cast<int*>(lParam);
        if (rights)
            for (std::size_t i = 0; i < edges_.size() && i < wParam; ++i)
                rights[i] = edges_[i];
        return static_cast<LRESULT>(edges_.size());
    }
    case SB_SETTEXTA: {
        // The low byte of wParam is the part number; the bits above it are ignored.
        std::size_t part = LOWORD(wParam) & 0xFF;
        if (part >= texts_.size())
            return FALSE;
        std::string next = lParam ? reinterpret_cast<const char*>(lParam) : "";
        // Setting the same text again causes no repaint, and a change repaints its own part only.
        // A null pointer counts as empty text.
        if (texts_[part] != next) {
            texts_[part] = std::move(next);
            update(partRect(part));
        }
        return TRUE;
    }
    case SB_GETTEXTA:
    case SB_GETTEXTLENGTHA: {
        std::size_t part = LOWORD(wParam) & 0xFF;
        if (part >= texts_.size())
            return 0;
        const std::string& text = texts_[part];
        // The caller's buffer is taken to hold the whole text, as Windows does.
        if (msg == SB_GETTEXTA && lParam)
            copyToBuffer(text, reinterpret_cast<char*>(lParam), text.size() + 1);
        // The low word is the length without the terminator, capped at 65535; the high word is 0.
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(std::min<std::size_t>(text.size(), 0xFFFF)), 0));
    }
    case SB_GETRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        QRect r = partRect(wParam);
        // isNull needs width and height both zero, so it catches a part out of range. An empty
        // part of a bar with some height still succeeds, with left equal to right. QRect's right
        // and bottom are inclusive, hence the + 1 for RECT.
        if (!rect || r.isNull())
            return FALSE;
        *rect = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        return TRUE;
    }
    default:
        handled = false;
        return 0;
    }
}

}  // namespace tubrix_platform::shellarea

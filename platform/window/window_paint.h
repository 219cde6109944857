// Backing images of windows painted through the layer.
#pragma once

#include "platform/window/internal_window.h"

namespace tubrix_platform {

// Fits the window's backing image to the client size, keeping what it
// showed; a window that has not drawn yet has none until it does.
void resizeBacking(Window& w, int width, int height);
// Gives a window that has none a backing image of the client size, filled
// with its background: made when something first draws on or reads the window.
void ensureBacking(Window& w);
// What a window shows where it has drawn nothing: its class background.
QColor backingColor(const Window& w);
// The window paints only its own ink (a frame's edges, a label's letters):
// its backing keeps an alpha channel and Qt paints what lies beneath it.
void makeSeeThrough(Window& w);
// Whether nothing of the widget shows inside its ancestors (a control of a
// tall dialog scrolled out of view). Qt would paint nothing of it, while
// each widget marked for Qt to paint costs a walk over the widgets above it
// among its siblings and its ancestors' siblings: a dialog of many controls
// would pay it once per control. Such a widget is left unmarked; whatever
// brings it into view (a scroll, a move, a larger parent) marks what it exposes.
bool outOfView(const QWidget* widget);

// Holds back Qt's marks of a widget out of view while the layer changes what
// it shows (its text, entries, check, image, enabling): a dialog of many
// controls filled while shown would otherwise mark each one. Qt's update()
// does nothing for a widget whose updates are disabled; the flag is put back
// as it was, since enabling updates again would mark the widget after all.
// Held only across a change of content: a move into view while held would
// leave what it exposes unmarked.
class MarksHeldOutOfView {
public:
    explicit MarksHeldOutOfView(QWidget* widget);
    ~MarksHeldOutOfView();
    MarksHeldOutOfView(const MarksHeldOutOfView&) = delete;
    MarksHeldOutOfView& operator=(const MarksHeldOutOfView&) = delete;

private:
    QPointer<QWidget> held_;
};
// The colour a class brush (or a system colour index + 1) fills with.
QColor brushColor(HBRUSH brush);

}  // namespace tubrix_platform

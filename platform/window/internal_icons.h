// Icons: images behind HICON handles, loaded from an instance's icon tables
// (the same table type as bitmaps, registered as ResourceKind::Icon).
#pragma once

#include "platform/window/internal_window.h"

#include <QImage>

namespace tubrix_platform {

HICON createIconFromImage(const QImage& image);
QImage iconImage(HICON icon);  // null image for an unknown or destroyed handle
// Loads an icon resource, scaled to width x height when both are positive.
HICON loadIconResource(HINSTANCE instance, LPCSTR name, int width, int height);
// Shows the window's icon (small, else big, else its class icon) on its
// top-level widget.
void applyWindowIcon(Window& window);

}  // namespace tubrix_platform

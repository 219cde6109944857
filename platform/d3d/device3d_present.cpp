// The window system's side of presenting: the back buffer stretched onto a
// window's client area, through a device context on the window's backing
// image, then shown.
#include "platform/d3d/internal_device3d_objects.h"
#include "platform/window/internal_window.h"
#include "platform/window/window_dc_stub.h"

#include <QImage>
#include <QPainter>

namespace tubrix_platform::device3d {

// Gives up silently when the window, its client area or the buffer is unusable; the caller gets no
// error. The image is stretched to the client size without keeping its proportions.
void presentToWindow(HWND window, const BackBuffer& buffer)
{
    Window* w = findWindow(window);
    if (!w || buffer.width <= 0 || buffer.height <= 0) return;
    const RECT client = clientRectOf(*w);
    if (client.right <= 0 || client.bottom <= 0) return;
    HDC dc = acquireWindowDC(window, QRegion(0, 0, client.right, client.bottom));
    if (!dc) return;
    if (QPainter* painter = painterOfDC(dc); painter && painter->isActive()) {
        // QImage wraps the buffer's memory without copying it, so the buffer must outlive this
        // block. RGB32 matches the 0xFFRRGGBB pixels.
        const QImage frame(reinterpret_cast<const uchar*>(buffer.color.data()), buffer.width, buffer.height,
                           buffer.width * 4, QImage::Format_RGB32);
        // Save and restore keep the smoothing hint from leaking into later drawing with this
        // painter.
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter->drawImage(QRect(0, 0, client.right, client.bottom), frame);
        painter->restore();
    }
    releaseWindowDC(dc);
    // Only schedules a repaint; Qt shows the new content when it handles the paint event.
    if (w->widget) w->widget->update();
}

bool windowClientSize(HWND window, int& width, int& height)
{
    RECT rc{};
    if (!GetClientRect(window, &rc)) {
        width = height = 0;
        return false;
    }
    width = rc.right - rc.left;
    height = rc.bottom - rc.top;
    return true;
}

bool isLiveWindow(HWND window) { return IsWindow(window) != FALSE; }

}  // namespace tubrix_platform::device3d

/*
 * Keeps icons as images in one table keyed by handle and gives them to Qt as window icons. Loading
 * fetches a resource image, scales it if a size is asked for and stores it; applying looks the
 * handle up again. An entry lives until DestroyIcon removes it.
 */
#include "platform/window/internal_icons.h"

#include "platform/gdi/internal_gdi_objects.h"
#include "platform/resource_bitmap.h"

#include <QIcon>
#include <QPixmap>

#include <map>

namespace tubrix_platform {

namespace {
// Handles count up from a private range and are never reused, so a stale
// icon handle finds nothing.
std::uintptr_t& nextHandle()
{
    static std::uintptr_t next = 0x7A000000;
    return next;
}

std::map<HICON, QImage>& icons()
{
    static std::map<HICON, QImage> table;
    return table;
}
}  // namespace

HICON createIconFromImage(const QImage& image)
{
    if (image.isNull())
        return nullptr;
    // The counter moves before use, so the first handle is 0x7A000004.
    HICON handle = reinterpret_cast<HICON>(nextHandle() += 4);
    icons()[handle] = image;
    return handle;
}

QImage iconImage(HICON icon)
{
    auto it = icons().find(icon);
    return it == icons().end() ? QImage() : it->second;
}

HICON loadIconResource(HINSTANCE instance, LPCSTR name, int width, int height)
{
    QImage image = resourceImage(instance, ResourceKind::Icon, name);
    if (image.isNull())
        return nullptr;
    if (width > 0 && height > 0 && image.size() != QSize(width, height))
        image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return createIconFromImage(image);
}

void applyWindowIcon(Window& window)
{
    if (window.parent || !window.widget)
        return;
    // The small icon wins over the big one, and the class icon is the last resort. A stale handle
    // does not fall through to the next choice: its empty image clears the window's icon.
    HICON icon = window.iconSmall ? window.iconSmall : window.iconBig;
    if (!icon && window.cls)
        icon = window.cls->icon;
    QImage image = iconImage(icon);
    window.widget->setWindowIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
}

}  // namespace tubrix_platform

using namespace tubrix_platform;

HICON LoadIconA(HINSTANCE instance, LPCSTR name)
{
    return loadIconResource(instance, name, 0, 0);
}

// A window already showing the icon keeps its own pixmap.
BOOL DestroyIcon(HICON icon)
{
    return icons().erase(icon) ? TRUE : FALSE;
}

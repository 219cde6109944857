/*
 * Hands out drawing handles for windows and the screen, and turns each into a QPainter on demand.
 * A handle is a key into one shared table; its painter is made on first use and draws into the
 * window's backing image, or into a small scratch image for the screen. Replacing a backing image
 * drops the painters but keeps the handles usable, while invalidating a window's handles kills
 * them until they are released.
 */
#include "platform/window_dc_stub.h"

#include "platform/window_paint.h"

#include <QPainter>

#include <map>

namespace tubrix_platform {

namespace {
struct DcRecord {
    HWND hwnd = nullptr;
    bool screen = false;
    bool dead = false;
    QRegion clip;
    std::unique_ptr<QPainter> painter;
};
struct DcTable {
    std::uintptr_t next = 0x40000;
    std::map<std::uintptr_t, DcRecord> records;
    QImage scratch{16, 16, QImage::Format_ARGB32_Premultiplied};
};
DcTable& dcs()
{
    static DcTable t;
    return t;
}
// The pointer stays good while other records come and go, as std::map doesn't move its elements;
// erasing this record ends it.
DcRecord* find(HDC dc)
{
    auto it = dcs().records.find(reinterpret_cast<std::uintptr_t>(dc));
    return it == dcs().records.end() ? nullptr : &it->second;
}
}  // namespace

HDC acquireWindowDC(HWND hwnd, const QRegion& clip)
{
    Window* w = nullptr;
    if (hwnd) {
        w = findWindow(hwnd);
        if (!w)
            return nullptr;
        if (w->backing.isNull()) {
            RECT c = clientRectOf(*w);
            resizeBacking(*w, c.right, c.bottom);
        }
    }
    DcTable& t = dcs();
    // Counts up before use and never back, so the first handle is 0x40010 and a released value
    // isn't handed out again.
    t.next += 0x10;
    DcRecord& r = t.records[t.next];
    r.hwnd = hwnd;
    r.screen = !hwnd;
    r.clip = clip;
    return reinterpret_cast<HDC>(t.next);
}

void releaseWindowDC(HDC dc) { dcs().records.erase(reinterpret_cast<std::uintptr_t>(dc)); }

HWND windowOfDC(HDC dc)
{
    DcRecord* r = find(dc);
    return r && !r->dead ? r->hwnd : nullptr;
}

QPainter* painterOfDC(HDC dc)
{
    DcRecord* r = find(dc);
    if (!r || r->dead)
        return nullptr;
    if (!r->painter) {
        QImage* target = &dcs().scratch;
        if (!r->screen) {
            Window* w = findWindow(r->hwnd);
            if (!w || w->backing.isNull())
                return nullptr;
            target = &w->backing;
        }
        if (target->isNull())
            return nullptr;
        r->painter = std::make_unique<QPainter>(target);
        // Set on each new painter, so the clip outlasts a replaced backing image; other painter
        // state does not.
        if (!r->screen)
            r->painter->setClipRegion(r->clip);
    }
    return r->painter.get();
}

void fillRectWithBrush(HDC dc, const RECT& rect, HBRUSH brush)
{
    QPainter* p = painterOfDC(dc);
    if (!p || !brush)
        return;
    // Right and bottom are exclusive: 10,10,30,20 fills 20 by 10 pixels.
    p->fillRect(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top), brushColor(brush));
}

void backingImageReplaced(HWND hwnd)
{
    for (auto& [key, r] : dcs().records)
        if (r.hwnd == hwnd)
            r.painter.reset();
}

void windowDCsInvalidated(HWND hwnd)
{
    for (auto& [key, r] : dcs().records)
        if (r.hwnd == hwnd && !r.screen) {
            r.painter.reset();
            // The record stays, so later lookups find it dead and return null.
            r.dead = true;
        }
}

}  // namespace tubrix_platform

// Device contexts on windows (BeginPaint, GetDC): the full GDI model drawing
// on the window's persistent backing image, so drawing outside WM_PAINT
// shows too. A window context belongs to its window: DeleteDC refuses it,
// and once released or ended its handle is dead for good.
#include "platform/gdi/internal_gdi_dc.h"
#include "platform/gdi/internal_gdi_fonts.h"
#include "platform/window/window_dc_stub.h"
#include "platform/window/window_paint.h"

#include <QFontDatabase>
#include <QPainter>

#include <map>

namespace tubrix_platform {

namespace {
class WindowContext;

// Contexts per window, so a resized or destroyed window can reach them.
std::multimap<HWND, WindowContext*>& contextsByWindow()
{
    static std::multimap<HWND, WindowContext*> table;
    return table;
}

bool recordingWindows = false;

std::map<HWND, std::vector<DrawRecord>>& recordedWindows()
{
    static std::map<HWND, std::vector<DrawRecord>> table;
    return table;
}

// One painter on the window's backing image for as long as the context
// draws: begun at its first drawing call, ended when the context is
// released, when another context of the window begins to draw, and before
// anything reads, copies or replaces the image (finishWindowPainting).
class WindowImageTarget : public PaintTarget {
public:
    explicit WindowImageTarget(WindowContext* dc) : dc_(dc) {}
    QPainter* begin() override;
    void end() override;
    QImage* pixels() override;
    bool keepsPainter() const override { return true; }
    int painterRun() const override { return run_; }
    void finish()
    {
        if (painter_) {
            painter_->end();
            painter_.reset();
        }
    }

private:
    WindowContext* dc_;
    std::optional<QPainter> painter_;
    int run_ = 0;
    QImage composed_;
};

class WindowContext : public DeviceContext {
public:
    WindowContext(HWND window, bool screen) : DeviceContext(screen ? DcKind::Information : DcKind::Window), hwnd(window)
    {
        callerOwned = false;
        if (!screen) {
            target = std::make_unique<WindowImageTarget>(this);
            contextsByWindow().emplace(hwnd, this);
            if (recordingWindows)
                records = &recordedWindows()[hwnd];
        }
    }
    ~WindowContext() override
    {
        if (target)
            finishPainting();
        forget();
    }

    void forget()
    {
        auto range = contextsByWindow().equal_range(hwnd);
        for (auto it = range.first; it != range.second; ++it)
            if (it->second == this) {
                contextsByWindow().erase(it);
                break;
            }
    }

    Window* window() const { return dead ? nullptr : findWindow(hwnd); }

    void finishPainting() { static_cast<WindowImageTarget&>(*target).finish(); }

    void endLegacyPainter()
    {
        if (legacyPainter) {
            legacyPainter->end();
            legacyPainter.reset();
        }
    }

    HWND hwnd;
    bool dead = false;
    // The painter handed to layer code that paints with Qt directly; it ends
    // before the next GDI call of this context draws.
    std::unique_ptr<QPainter> legacyPainter;
};

QPainter* WindowImageTarget::begin()
{
    dc_->endLegacyPainter();
    if (painter_)
        return &*painter_;
    Window* w = dc_->window();
    if (!w)
        return nullptr;
    ensureBacking(*w);
    if (w->backing.isNull())
        return nullptr;
    // An image takes one painter at a time: another context's ends first.
    finishWindowPainting(dc_->hwnd);
    painter_.emplace(&w->backing);
    if (!painter_->isActive()) {
        painter_.reset();
        return nullptr;
    }
    ++run_;
    return &*painter_;
}

void WindowImageTarget::end()
{
    if (!painter_)
        return;
    Window* w = dc_->window();
    // Drawing outside WM_PAINT must show: ask the widget to repaint what
    // changed. Inside a paint, EndPaint shows the whole painted area at once.
    if (w && w->widget && !w->inPaint)
        w->widget->update(dc_->lastDrawRect.translated(clientOriginInWidget(*w)).adjusted(-2, -2, 2, 2));
}

QImage* WindowImageTarget::pixels()
{
    Window* w = dc_->window();
    if (!w)
        return nullptr;
    ensureBacking(*w);
    finishWindowPainting(dc_->hwnd);
    // What the screen shows: the window's own drawing with its child windows on top.
    if (w->widget && !w->children.empty()) {
        RECT c = clientRectOf(*w);
        composed_ = w->widget->grab(QRect(clientOriginInWidget(*w), QSize(c.right, c.bottom))).toImage();
        return &composed_;
    }
    return w->backing.isNull() ? nullptr : &w->backing;
}

WindowContext* findWindowContext(HDC dc)
{
    auto object = findObject(dc);
    if (!object || object->kind != GdiKind::Dc)
        return nullptr;
    auto* context = static_cast<DeviceContext*>(object.get());
    if (context->dcKind != DcKind::Window && context->dcKind != DcKind::Information)
        return nullptr;
    return dynamic_cast<WindowContext*>(context);
}
}  // namespace

void setWindowRecording(bool on)
{
    recordingWindows = on;
    if (!on)
        for (auto& [window, context] : contextsByWindow())
            context->records = nullptr;
}

const std::vector<DrawRecord>* windowRecords(HWND window)
{
    auto it = recordedWindows().find(window);
    return it == recordedWindows().end() ? nullptr : &it->second;
}

void clearWindowRecords()
{
    for (auto& [window, records] : recordedWindows())
        records.clear();
}

HDC acquireWindowDC(HWND hwnd, const QRegion& clip)
{
    if (!hwnd)
        return registerDc(std::make_shared<WindowContext>(nullptr, true));
    Window* w = findWindow(hwnd);
    if (!w)
        return nullptr;
    // The window's image is made when the context first draws or is read.
    RECT c = clientRectOf(*w);
    auto dc = std::make_shared<WindowContext>(hwnd, false);
    dc->deviceSize = QSize(c.right, c.bottom);
    dc->systemClip = clip;
    return registerDc(dc);
}

void releaseWindowDC(HDC dc)
{
    if (WindowContext* context = findWindowContext(dc)) {
        if (context->target)
            context->finishPainting();
        context->endLegacyPainter();
        takeDc(dc);  // the handle dies here and is never handed out again
    }
}

HWND windowOfDC(HDC dc)
{
    WindowContext* context = findWindowContext(dc);
    return context && context->window() ? context->hwnd : nullptr;
}

QPainter* painterOfDC(HDC dc)
{
    WindowContext* context = findWindowContext(dc);
    Window* w = context ? context->window() : nullptr;
    if (!w)
        return nullptr;
    ensureBacking(*w);
    if (w->backing.isNull())
        return nullptr;
    if (!context->legacyPainter) {
        finishWindowPainting(context->hwnd);
        context->legacyPainter = std::make_unique<QPainter>(&w->backing);
        if (context->systemClip)
            context->legacyPainter->setClipRegion(*context->systemClip);
    }
    return context->legacyPainter.get();
}

void fillRectWithBrush(HDC dc, const RECT& rect, HBRUSH brush)
{
    if (!brush)
        return;
    // A window that has drawn nothing shows its class background: filling
    // it with that (a system colour) changes nothing, and makes no image.
    const WindowContext* context = findWindowContext(dc);
    const Window* w = context ? context->window() : nullptr;
    const auto index = reinterpret_cast<std::uintptr_t>(brush);
    if (w && w->backing.isNull() && !context->records && index >= 1 && index <= 31 &&
        brushColor(brush) == backingColor(*w))
        return;
    FillRect(dc, &rect, brush);
}

void finishWindowPainting(HWND hwnd)
{
    auto range = contextsByWindow().equal_range(hwnd);
    for (auto it = range.first; it != range.second; ++it)
        it->second->finishPainting();
}

void backingImageReplaced(HWND hwnd)
{
    auto range = contextsByWindow().equal_range(hwnd);
    for (auto it = range.first; it != range.second; ++it) {
        it->second->finishPainting();
        it->second->endLegacyPainter();
        if (Window* w = findWindow(hwnd)) {
            RECT c = clientRectOf(*w);
            it->second->deviceSize = QSize(c.right, c.bottom);
        }
    }
}

void windowDCsInvalidated(HWND hwnd)
{
    auto range = contextsByWindow().equal_range(hwnd);
    for (auto it = range.first; it != range.second; ++it) {
        it->second->finishPainting();
        it->second->endLegacyPainter();
        it->second->dead = true;
    }
}

namespace {
// Qt's form of a GDI font for the controls: the same face file as our text
// drawing, at the requested size in screen pixels.
bool resolveFont(HFONT handle, QFont& out)
{
    auto font = findObjectAs<FontObject>(handle, GdiKind::Font);
    if (!font)
        return false;
    const LOGFONTA& request = font->request;
    static std::map<QString, QString> families;
    QString file = fontFileFor(request);
    auto it = families.find(file);
    if (it == families.end()) {
        int id = QFontDatabase::addApplicationFont(file);
        QStringList names = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        it = families.emplace(file, names.isEmpty() ? QString() : names.first()).first;
    }
    if (!it->second.isEmpty())
        out.setFamily(it->second);
    // A cell height includes the internal leading; a character height does not.
    int height = request.lfHeight == 0 ? 13 : std::abs(static_cast<int>(request.lfHeight));
    out.setPixelSize(std::max(1, request.lfHeight > 0 ? height * 87 / 100 : height));
    out.setWeight(request.lfWeight >= FW_SEMIBOLD ? QFont::Bold : QFont::Normal);
    out.setItalic(request.lfItalic != 0);
    out.setUnderline(request.lfUnderline != 0);
    out.setStrikeOut(request.lfStrikeOut != 0);
    return true;
}

// The controls of the window core ask these for bitmaps and fonts.
const bool hooksInstalled = [] {
    bitmapResolver() = [](HBITMAP bitmap, QImage& out) {
        out = bitmapImage(bitmap);
        return !out.isNull();
    };
    fontResolver() = resolveFont;
    bitmapLoader() = [](HINSTANCE instance, LPCSTR name) { return LoadBitmapA(instance, name); };
    return true;
}();
}  // namespace

}  // namespace tubrix_platform

// The font warm-up thread: the font configuration read, then the database
// filled from it and the application font's engine and fallbacks found.
#include "platform/gdi/font_warm_up.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>

#include <fontconfig/fontconfig.h>

namespace tubrix_platform {

FontWarmUp::FontWarmUp() : thread_([this] { run(); }) {}

FontWarmUp::~FontWarmUp() { finish(); }

void FontWarmUp::run()
{
    // Reading the configuration is the larger part, and Qt's database reads
    // the same one (fontconfig keeps it once per process).
    FcInit();
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return font_ || done_; });
    if (done_)
        return;
    const QFont font = *font_;
    lock.unlock();
    QFontDatabase::families();
    // What the database learns finding this face (its fallbacks) is shared;
    // the engine itself stays with this thread.
    QFontMetrics(font).height();
}

void FontWarmUp::applicationMade()
{
    if (!QGuiApplication::instance())
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!done_ && !font_)
        font_ = std::make_unique<QFont>(QGuiApplication::font());  // read on the thread that owns it
    changed_.notify_all();
}

void FontWarmUp::finish()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
    font_.reset();
}

}  // namespace tubrix_platform

// The font warm-up thread: the database read from the system's font
// configuration, and the application font's engine and fallbacks found.
#include "platform/gdi/font_warm_up.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QThread>

namespace tubrix_platform {

FontWarmUp::FontWarmUp()
{
    if (!QGuiApplication::instance())
        return;
    // Read here, on the thread that owns the application.
    const QFont font = QGuiApplication::font();
    thread_.reset(QThread::create([font] {
        QFontDatabase::families();
        // What the database learns finding this face (its fallbacks) is
        // shared; the engine itself stays with this thread.
        QFontMetrics(font).height();
    }));
    thread_->start();
}

FontWarmUp::~FontWarmUp()
{
    if (thread_)
        thread_->wait();
}

}  // namespace tubrix_platform

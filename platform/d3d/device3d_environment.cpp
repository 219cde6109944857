/*
 * Holds the one shared environment that steers and watches the 3D objects: failures to inject,
 * live counts, a call log and the display mode to report. Device code reads it through
 * environment(), logs through recordCall and asks readDisplayMode for the screen. The functions
 * take no lock, so concurrent use needs outside ordering.
 */
#include "platform/d3d/internal_device3d_environment.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace tubrix_platform::device3d {

Environment& environment()
{
    static Environment env;
    return env;
}

void resetEnvironment()
{
    Environment& env = environment();
    // Live counts describe objects that still exist; they survive a reset.
    const std::uint64_t livePixels = env.livePixels;
    const int liveObjects = env.liveObjects;
    // Clears the log, the scripts and the failure counts in one assignment.
    env = Environment();
    env.livePixels = livePixels;
    env.liveObjects = liveObjects;
}

void recordCall(const char* format, ...)
{
    Environment& env = environment();
    if (!env.recordCalls) return;
    char text[256];
    va_list args;
    va_start(args, format);
    // Entries longer than 255 characters are cut to fit the buffer.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    env.calls.emplace_back(text);
}

bool readDisplayMode(D3DDISPLAYMODE& mode)
{
    Environment& env = environment();
    if (env.displayModeFailures != 0) {
        // A positive count runs down to 0; a negative one is never changed, so every read fails.
        if (env.displayModeFailures > 0) --env.displayModeFailures;
        return false;
    }
    mode.RefreshRate = 60;
    mode.Format = env.displayFormat;
    if (env.displayOverride) {
        mode.Width = env.displayWidth;
        mode.Height = env.displayHeight;
        return mode.Width > 0 && mode.Height > 0;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return false;
    const QSize size = screen->size();
    const qreal ratio = screen->devicePixelRatio();
    // Qt gives logical sizes, so the ratio turns them into device pixels: 1536 at 1.25 is 1920.
    mode.Width = static_cast<UINT>(std::lround(size.width() * ratio));
    mode.Height = static_cast<UINT>(std::lround(size.height() * ratio));
    return mode.Width > 0 && mode.Height > 0;
}

}  // namespace tubrix_platform::device3d

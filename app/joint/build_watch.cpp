// The watch over a long build: how often it looks at the keyboard, and the
// stop it throws.
#include "app/joint/build_watch.h"

#include "platform/win.h"

namespace {

struct Watch {
    int depth = 0;
    DWORD lastLook = 0;
    unsigned polls = 0;
    BuildStopQuestion question = nullptr;
};

Watch& watch()
{
    static Watch w;
    return w;
}

// Reading the clock costs more than a point: it is read every few polls.
constexpr unsigned POLLS_PER_CLOCK = 64;

}  // namespace

BuildWatch::BuildWatch()
{
    Watch& w = watch();
    if (w.depth++ > 0)
        return;
    w.polls = 0;
    w.lastLook = GetTickCount() - LOOK_EVERY_MS;  // the first look is due at once
}

BuildWatch::~BuildWatch()
{
    --watch().depth;
}

void buildwatch_poll()
{
    Watch& w = watch();
    if (w.depth == 0)
        return;
    if (w.question) {
        if (w.question())
            throw BuildStopped{};
        return;
    }
    if (++w.polls % POLLS_PER_CLOCK != 0)
        return;
    const DWORD now = GetTickCount();
    if (now - w.lastLook < LOOK_EVERY_MS)
        return;
    w.lastLook = now;
    if (PeekEscapeKey())
        throw BuildStopped{};
}

void buildwatch_setquestion(BuildStopQuestion question)
{
    watch().question = question;
}

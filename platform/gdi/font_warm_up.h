// Readies Qt's font database on a thread of its own while the program starts,
// so that the first text a window measures does not wait for it.
#pragma once

#include <memory>

class QThread;

namespace tubrix_platform {

// Made once, right after the application object, and kept for the run; its
// end waits for the thread. Qt's font database serialises every use, so a
// window that measures text before the thread is done waits only for the
// rest of its work.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

private:
    std::unique_ptr<QThread> thread_;
};

}  // namespace tubrix_platform

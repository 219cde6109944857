// Readies the fonts on a thread of its own while the program starts, so that
// the first text a window measures does not wait for them: the system's font
// configuration first (it needs no application object), then Qt's font
// database and the application font.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class QFont;

namespace tubrix_platform {

// Made at the very start of main, before the application object;
// applicationMade() once that exists, finish() before it goes. Qt's font
// database serialises every use, so a window that measures text before the
// thread is done waits only for the rest of its work.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();  // finishes
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // The thread goes on to Qt's font database and the application font.
    void applicationMade();
    // Waits for the thread; Qt is not touched by it afterwards.
    void finish();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::unique_ptr<QFont> font_;  // set by applicationMade()
    bool done_ = false;            // no more to wait for: the thread stops
    std::thread thread_;
};

}  // namespace tubrix_platform

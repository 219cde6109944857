// The CPU time a thread has used: what a guard against a hang measures. A busy
// machine stretches wall time by however many other programs share its cores;
// it hardly changes the CPU time the work itself takes, so a bound on it holds
// under any load while a runaway loop still passes it.
#pragma once

#include <pthread.h>
#include <time.h>

namespace tubrix_test {

// Far beyond what any guarded piece of work takes in an optimised build (each
// takes a second or less) and in a sanitizer or unoptimised one (many times
// slower); far below the minutes a hang or a quadratic walk runs for.
inline constexpr double HANG_CPU_SECONDS =
#if defined(__SANITIZE_ADDRESS__) || !defined(__OPTIMIZE__)
    300.0;
#else
    30.0;
#endif

// CPU seconds the thread has used so far; the calling thread by default.
inline double thread_cpu_seconds(pthread_t thread = pthread_self())
{
    clockid_t clock{};
    timespec used{};
    if (pthread_getcpuclockid(thread, &clock) != 0 || clock_gettime(clock, &used) != 0)
        return 0.0;
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}

// CPU seconds of the calling thread since the stopwatch was made.
class CpuStopwatch {
public:
    double seconds() const { return thread_cpu_seconds() - start_; }

private:
    double start_ = thread_cpu_seconds();
};

}  // namespace tubrix_test

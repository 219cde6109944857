// The rasterizer's worker pool: threads started on first use and kept until
// the program ends, each taking the next task number of the job in hand.
// The pool is never torn down (its threads end with the process), and a
// process forked from the one that started it has no workers: it runs its
// jobs on its own thread.
#include "platform/d3d/raster_threads.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <unistd.h>

namespace tubrix_platform::raster {

namespace {

constexpr int kMaxThreads = 8;

std::atomic<int> chosenThreads{0};

// A job is done when its last task has finished and no helper is still
// inside it; a helper that wakes after that finds nothing left and stays
// out, so a worker the system has not yet scheduled never holds a job up.
class Pool {
public:
    bool ownProcess() const { return owner_ == ::getpid(); }

    void run(int count, int threads, const std::function<void(int)>& task)
    {
        std::lock_guard<std::mutex> jobLock(jobMutex_);  // one job at a time
        grow(threads - 1);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            task_ = &task;
            count_ = count;
            helpers_ = threads - 1;
            next_.store(0);
            completed_.store(0);
            ++generation_;
        }
        wake_.notify_all();
        work();
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return completed_.load() == count_ && active_ == 0; });
        task_ = nullptr;
        count_ = 0;
    }

private:
    void grow(int wanted)
    {
        while (static_cast<int>(workers_.size()) < wanted) {
            const int index = static_cast<int>(workers_.size());
            workers_.emplace_back([this, index] { loop(index); });
        }
    }

    void work()
    {
        for (int i = next_.fetch_add(1); i < count_; i = next_.fetch_add(1)) {
            (*task_)(i);
            if (completed_.fetch_add(1) + 1 == count_) {
                std::lock_guard<std::mutex> lock(mutex_);
                done_.notify_all();
            }
        }
    }

    void loop(int index)
    {
        unsigned seen = 0;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return generation_ != seen; });
            seen = generation_;
            if (index >= helpers_ || next_.load() >= count_) continue;  // not wanted, or nothing left
            ++active_;
            lock.unlock();
            work();
            lock.lock();
            if (--active_ == 0) done_.notify_all();
        }
    }

    std::mutex jobMutex_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<std::thread> workers_;
    const std::function<void(int)>* task_ = nullptr;
    int count_ = 0;  // read by helpers only while the job holds them (active_)
    int helpers_ = 0;
    std::atomic<int> next_{0};
    std::atomic<int> completed_{0};
    int active_ = 0;
    unsigned generation_ = 0;
    const pid_t owner_ = ::getpid();
};

Pool& pool()
{
    static Pool* const instance = new Pool;
    return *instance;
}

}  // namespace

int rasterThreadCount()
{
    const int chosen = chosenThreads.load();
    if (chosen > 0) return std::min(chosen, kMaxThreads);
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int>(cores), 1, kMaxThreads);
}

void setRasterThreadCount(int threads)
{
    chosenThreads.store(std::max(threads, 0));
}

void parallelTasks(int count, const std::function<void(int)>& task)
{
    const int threads = std::min(rasterThreadCount(), count);
    if (threads <= 1 || !pool().ownProcess()) {
        for (int i = 0; i < count; ++i) task(i);
        return;
    }
    pool().run(count, threads, task);
}

}  // namespace tubrix_platform::raster

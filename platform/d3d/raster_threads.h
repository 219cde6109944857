// The rasterizer's worker threads: a small pool that runs the numbered tasks
// of one job across the machine's cores and returns when all are done. The
// job's caller takes part, so one thread means the tasks run in order on it.
#pragma once

#include <functional>

namespace tubrix_platform::raster {

// Threads a job may use: the count set, or the machine's cores (at most 8)
// when it is 0.
int rasterThreadCount();
// 0 returns to the machine's cores; 1 draws on the calling thread alone.
void setRasterThreadCount(int threads);

// Runs task(0) .. task(count - 1), each once, on up to rasterThreadCount()
// threads; returns when every task has finished. Tasks must not touch the
// same memory unless they only read it.
void parallelTasks(int count, const std::function<void(int)>& task);

}  // namespace tubrix_platform::raster

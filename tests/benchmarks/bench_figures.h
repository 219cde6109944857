// Timing helpers of the side-by-side benchmarks: a run of a piece of work,
// the median of repeated runs, and the line that prints a figure beside its
// reference with their ratio.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace bench {

template <typename Work>
double millisecondsOf(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// "name: 12.3 ms, reference 4.1 ms, ratio 3.00 (goal <= 2)"
inline void printRatio(const char* name, double ours, double reference, const char* unit, double goal)
{
    std::printf("%-40s %10.3f %s   reference %10.3f %s   ratio %6.2f   (goal <= %.1f)\n", name, ours, unit, reference,
                unit, reference > 0 ? ours / reference : 0.0, goal);
}

inline void printFigure(const char* name, double ours, const char* unit, double goal)
{
    std::printf("%-40s %10.3f %s   (goal <= %.1f %s)\n", name, ours, unit, goal, unit);
}

}  // namespace bench

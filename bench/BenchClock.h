#pragma once

#include <algorithm>
#include <chrono>

// Wall-clock timing outside the benchmark library: one cold run, or the best of many.
class BenchClock {
public:
    template <typename Work> static double secondsOf(Work&& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // The fastest of at least minRuns runs that together take at least minTotalSeconds.
    template <typename Work>
    static double bestSecondsOf(Work&& work, int minRuns = 5, double minTotalSeconds = 0.3) {
        double best = 1e30, total = 0;
        for (int run = 0; run < minRuns || total < minTotalSeconds; ++run) {
            const double seconds = secondsOf(work);
            best = std::min(best, seconds);
            total += seconds;
        }
        return best;
    }
};

#pragma once

#include <algorithm>
#include <chrono>

// The end of a wait of at most N milliseconds, for polls that may be woken early and go on.
class IoDeadline {
public:
    explicit IoDeadline(int waitMs)
        : end_(std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(waitMs, 0))) {}

    // Milliseconds left, rounded up so that a poll does not wake just before the end; 0 once
    // the end has passed.
    int remainingMs() const {
        const auto left = end_ - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero())
            return 0;
        return int(std::chrono::ceil<std::chrono::milliseconds>(left).count());
    }

private:
    std::chrono::steady_clock::time_point end_;
};

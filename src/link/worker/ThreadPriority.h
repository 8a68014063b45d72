#pragma once

#include <algorithm>
#include <cerrno>
#include <sys/resource.h>
#include <unistd.h>

// Lowers the calling thread's priority by steps, as the worker threads start below normal so
// that they never take time from the windows. Linux keeps a nice value per thread and raising
// it needs no rights; a failure leaves the priority as it was.
inline void lowerCurrentThreadPriority(int steps) {
    const pid_t thread = ::gettid();
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, id_t(thread));
    if (errno == 0)
        ::setpriority(PRIO_PROCESS, id_t(thread), std::min(nice + steps, 19));
}

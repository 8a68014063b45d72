#pragma once

#include <cstdint>
#include <optional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// The bytes the process holds on the heap now, as the C library's allocator counts them (blocks
// in use, large mapped blocks included). None where that count does not tell: other C
// libraries, and the sanitizer builds, whose allocator is the sanitizer's own.
inline std::optional<int64_t> heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return std::nullopt;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return std::nullopt;
#endif
#endif
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    return int64_t(info.uordblks + info.hblkhd);
#else
    return std::nullopt;
#endif
}

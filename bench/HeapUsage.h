#pragma once

#include <cstddef>
#include <malloc.h>

// Bytes the C heap has handed out and not had back, including the big blocks glibc serves
// with mmap: those are not in uordblks, and a log's 256 KiB row blocks are among them.
class HeapUsage {
public:
    static size_t bytesInUse() {
        const struct mallinfo2 info = mallinfo2();
        return info.uordblks + info.hblkhd;
    }
};

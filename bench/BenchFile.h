#pragma once

#include <QByteArray>
#include <cstdio>
#include <string>
#include <sys/mman.h>

// Whole-file reads and writes through stdio, the plain path that the archive benchmarks
// compare with. Data goes to the page cache only (no fsync) on both sides of a comparison.
class BenchFile {
public:
    static bool write(const std::string& path, const char* data, size_t size) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file)
            return false;
        const bool written = std::fwrite(data, 1, size, file) == size;
        return std::fclose(file) == 0 && written;
    }

    // The file's bytes in a buffer sized to the file; empty when it cannot be read.
    static QByteArray read(const std::string& path) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (!file)
            return {};
        QByteArray bytes;
        if (std::fseek(file, 0, SEEK_END) == 0) {
            const long size = std::ftell(file);
            if (size > 0 && std::fseek(file, 0, SEEK_SET) == 0) {
                bytes.resize(qsizetype(size));
                if (std::fread(bytes.data(), 1, size_t(size), file) != size_t(size))
                    bytes.clear();
            }
        }
        std::fclose(file);
        return bytes;
    }

    // Reads the file into memory the process has never touched, as the first open after start
    // does: every page of the buffer is faulted in. Returns the bytes read, -1 on failure.
    static long readIntoFreshPages(const std::string& path) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (!file)
            return -1;
        long read = -1;
        if (std::fseek(file, 0, SEEK_END) == 0) {
            const long size = std::ftell(file);
            void* pages = size > 0 ? mmap(nullptr, size_t(size), PROT_READ | PROT_WRITE,
                                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                                   : MAP_FAILED;
            if (pages != MAP_FAILED) {
                if (std::fseek(file, 0, SEEK_SET) == 0)
                    read = long(std::fread(pages, 1, size_t(size), file));
                munmap(pages, size_t(size));
            }
        }
        std::fclose(file);
        return read;
    }
};

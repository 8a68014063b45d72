#pragma once

#include <algorithm>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

// A growable array that grows by whole chunks of ChunkSize elements and never moves what it
// already holds: a million-row log grows without copying and without touching old pages, and
// pointers to elements stay valid until clear(). Growth that fails leaves the array as it was
// and reports false.
template <typename T, int ChunkSize = 1000> class ChunkedArray {
public:
    static constexpr int kChunkSize = ChunkSize;

    int count() const { return count_; }
    int room() const { return int(chunks_.size()) * ChunkSize; }

    T& operator[](int i) { return chunks_[size_t(i / ChunkSize)].get()[i % ChunkSize]; }
    const T& operator[](int i) const { return chunks_[size_t(i / ChunkSize)].get()[i % ChunkSize]; }

    // Makes room for one more element and returns it, or none when the growth failed. The
    // element may hold what an earlier fill left there: the caller sets all of it.
    T* appendSlot() {
        if (next_ == chunkEnd_ && !nextChunk())
            return nullptr;
        ++count_;
        return next_++;
    }

    bool append(const T& value) {
        T* slot = appendSlot();
        if (slot)
            *slot = value;
        return slot != nullptr;
    }

    // The elements of chunk c (0 .. room() / ChunkSize - 1), side by side.
    const T* chunk(int c) const { return chunks_[size_t(c)].get(); }
    T* chunk(int c) { return chunks_[size_t(c)].get(); }

    // Calls f(element, index) for the elements first to last, chunk by chunk.
    template <typename F> void forRange(int first, int last, F f) const {
        for (int i = first; i <= last;) {
            const T* chunk = chunks_[i / ChunkSize].get();
            const int chunkLast = std::min(last, (i / ChunkSize + 1) * ChunkSize - 1);
            for (; i <= chunkLast; ++i)
                f(chunk[i % ChunkSize], i);
        }
    }

    // Takes back the element appendSlot() gave last.
    void dropLast() {
        --count_;
        --next_;
    }

    // Drops every element; the first chunk stays as room for the next fill.
    void clear() {
        if (chunks_.size() > 1)
            chunks_.resize(1);
        count_ = 0;
        next_ = chunkEnd_ = nullptr;
    }

private:
    bool nextChunk() {
        const size_t chunk = size_t(count_ / ChunkSize);
        if (chunk == chunks_.size()) {
            try {
                // Raw storage: every element is written by its appender before it is read,
                // so zeroing a fresh chunk first would only write it twice.
                chunks_.emplace_back(
                    reinterpret_cast<T*>(new unsigned char[sizeof(T) * ChunkSize]));
            } catch (const std::bad_alloc&) {
                return false;
            }
        }
        next_ = chunks_[chunk].get();
        chunkEnd_ = next_ + ChunkSize;
        return true;
    }

    struct Release {
        void operator()(T* chunk) const { delete[] reinterpret_cast<unsigned char*>(chunk); }
    };
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "chunks are raw storage");
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

    std::vector<std::unique_ptr<T, Release>> chunks_;
    int count_ = 0;
    T* next_ = nullptr;
    T* chunkEnd_ = nullptr;
};

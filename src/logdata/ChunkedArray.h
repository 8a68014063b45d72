#pragma once

#include <memory>
#include <new>
#include <vector>

// A growable array that grows by whole chunks of ChunkSize elements and never moves what it
// already holds: a million-row log grows without copying and without touching old pages.
// Growth that fails leaves the array as it was and reports false.
template <typename T, int ChunkSize = 1000> class ChunkedArray {
public:
    static constexpr int kChunkSize = ChunkSize;

    int count() const { return count_; }
    int room() const { return int(chunks_.size()) * ChunkSize; }

    T& operator[](int i) { return chunks_[i / ChunkSize][i % ChunkSize]; }
    const T& operator[](int i) const { return chunks_[i / ChunkSize][i % ChunkSize]; }

    // Makes room for one more element and returns it (default-valued), or none when the
    // growth failed.
    T* appendSlot() {
        if (count_ == room() && !grow())
            return nullptr;
        T& slot = (*this)[count_++];
        slot = T();
        return &slot;
    }

    bool append(const T& value) {
        T* slot = appendSlot();
        if (slot)
            *slot = value;
        return slot != nullptr;
    }

    // Drops every element; the first chunk stays as room for the next fill.
    void clear() {
        if (chunks_.size() > 1)
            chunks_.resize(1);
        count_ = 0;
    }

private:
    bool grow() {
        try {
            chunks_.push_back(std::make_unique<T[]>(ChunkSize));
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }

    std::vector<std::unique_ptr<T[]>> chunks_;
    int count_ = 0;
};

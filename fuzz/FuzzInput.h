#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

// A fuzz input read as a list of operations and their arguments. Past its end every byte reads
// as 0 and every run of bytes as empty, so an input cut anywhere is still a whole list.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return position_ >= size_; }
    uint8_t byte() { return position_ < size_ ? data_[position_++] : 0; }
    void bytes(uint8_t* out, int count) {
        for (int i = 0; i < count; ++i)
            out[i] = byte();
    }
    // A run of bytes after its length byte (up to maxLength), shorter where the input ends.
    std::span<const uint8_t> run(size_t maxLength) {
        // The length byte first: the room left is what follows it.
        const size_t wanted = byte() % (maxLength + 1);
        const size_t length = std::min(wanted, size_ - position_);
        const std::span<const uint8_t> taken(data_ + position_, length);
        position_ += length;
        return taken;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

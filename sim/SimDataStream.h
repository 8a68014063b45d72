#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>

// The logger's side of a data download: after a data request it sends the file from the
// requested byte offset in blocks of at most 93 bytes, one block per round trip: the next
// block goes out when the host has confirmed the one before. Caught up with a file that is
// still being written, it waits for new rows. A block whose confirmation does not come is sent
// again a few times, then the download is given up. A logger may cut its blocks shorter than
// the most a block holds: to a smaller size, or at row ends.
class SimDataStream {
public:
    static constexpr int kMaxBlockBytes = 93;

    // maxBytes 1 to kMaxBlockBytes; rowsPerBlock 0 cuts at no row end.
    void setBlockShape(int maxBytes, int rowsPerBlock) {
        maxBytes_ = maxBytes;
        rowsPerBlock_ = rowsPerBlock;
    }
    // Longer than the link takes to deliver a message with all its retries.
    static constexpr uint32_t kConfirmationWaitMs = 10000;
    static constexpr int kMaxResends = 3;

    struct Block {
        uint32_t offset = 0;
        QByteArray bytes;
    };

    void start(int fileIndex, uint32_t offset);
    void stop();

    bool isActive() const { return active_; }
    int fileIndex() const { return fileIndex_; }
    bool isAwaitingConfirmation() const { return awaiting_; }
    uint32_t nextOffset() const { return next_; }
    // Every byte of a file of this size has been sent and confirmed.
    bool isCaughtUp(qsizetype fileSize) const {
        return active_ && !awaiting_ && qsizetype(next_) >= fileSize;
    }

    // How long until nextBlock() has a block to send, 0 when it has one now; none while no block
    // will come without new bytes in the file or a new request.
    std::optional<uint32_t> millisecondsUntilNextBlock(const QByteArray& file,
                                                       uint32_t nowMs) const;
    // The block to send now from the file, if any. nowMs is the link clock.
    std::optional<Block> nextBlock(const QByteArray& file, uint32_t nowMs);
    // The host's confirmation; one for another block than the last one sent changes nothing.
    void confirm(uint32_t offset, uint8_t count);

private:
    Block blockAt(const QByteArray& file, uint32_t offset, uint32_t nowMs);
    qsizetype blockCount(const QByteArray& file, uint32_t offset) const;

    bool active_ = false;
    bool awaiting_ = false;
    int fileIndex_ = -1;
    uint32_t next_ = 0;
    uint32_t sentOffset_ = 0;
    uint32_t sentCount_ = 0;
    uint32_t sentAt_ = 0;
    int resends_ = 0;
    int maxBytes_ = kMaxBlockBytes;
    int rowsPerBlock_ = 0;
};

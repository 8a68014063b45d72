#include "SimDataStream.h"

#include <algorithm>

void SimDataStream::start(int fileIndex, uint32_t offset) {
    active_ = true;
    awaiting_ = false;
    fileIndex_ = fileIndex;
    next_ = offset;
    resends_ = 0;
}

void SimDataStream::stop() {
    active_ = false;
    awaiting_ = false;
    fileIndex_ = -1;
}

std::optional<SimDataStream::Block> SimDataStream::nextBlock(const QByteArray& file,
                                                             uint32_t nowMs) {
    if (!active_)
        return std::nullopt;
    if (awaiting_) {
        if (nowMs - sentAt_ <= kConfirmationWaitMs)
            return std::nullopt;
        if (resends_ >= kMaxResends) {
            stop();
            return std::nullopt;
        }
        ++resends_;
        return blockAt(file, sentOffset_, nowMs);
    }
    if (qsizetype(next_) >= file.size())
        return std::nullopt;
    resends_ = 0;
    return blockAt(file, next_, nowMs);
}

std::optional<uint32_t> SimDataStream::millisecondsUntilNextBlock(const QByteArray& file,
                                                                  uint32_t nowMs) const {
    if (!active_)
        return std::nullopt;
    if (awaiting_) {
        const uint32_t waited = nowMs - sentAt_;
        return waited > kConfirmationWaitMs ? 0 : kConfirmationWaitMs + 1 - waited;
    }
    if (qsizetype(next_) >= file.size())
        return std::nullopt;
    return 0;
}

SimDataStream::Block SimDataStream::blockAt(const QByteArray& file, uint32_t offset,
                                            uint32_t nowMs) {
    const qsizetype count = blockCount(file, offset);
    awaiting_ = true;
    sentOffset_ = offset;
    sentCount_ = uint32_t(count);
    sentAt_ = nowMs;
    return {offset, file.mid(qsizetype(offset), count)};
}

qsizetype SimDataStream::blockCount(const QByteArray& file, uint32_t offset) const {
    const qsizetype count = std::clamp<qsizetype>(file.size() - qsizetype(offset), 0, maxBytes_);
    if (rowsPerBlock_ <= 0)
        return count;
    int rowEnds = 0;
    for (qsizetype i = 0; i < count; ++i)
        if (file[qsizetype(offset) + i] == '\n' && ++rowEnds == rowsPerBlock_)
            return i + 1;
    return count;
}

void SimDataStream::confirm(uint32_t offset, uint8_t count) {
    if (!active_ || !awaiting_ || offset != sentOffset_)
        return;
    awaiting_ = false;
    next_ = offset + std::min<uint32_t>(count, sentCount_);
}

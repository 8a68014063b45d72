#pragma once

#include "sim/SimLoopback.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// Bytes from hex pairs separated by blanks; "x9" after a pair repeats it (00 x9 = nine zeros).
inline Bytes hex(const std::string& text) {
    Bytes bytes;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        if (word[0] == 'x') {
            const int repeat = std::stoi(word.substr(1));
            const uint8_t last = bytes.back();
            bytes.insert(bytes.end(), size_t(repeat - 1), last);
        } else {
            bytes.push_back(uint8_t(std::stoi(word, nullptr, 16)));
        }
    }
    return bytes;
}

inline Bytes operator+(Bytes left, const Bytes& right) {
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

inline Bytes ascii(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

inline Bytes utf16(std::u16string_view text) {
    Bytes bytes;
    for (const char16_t c : text) {
        bytes.push_back(uint8_t(c));
        bytes.push_back(uint8_t(c >> 8));
    }
    return bytes;
}

inline Bytes zeros(size_t count) {
    return Bytes(count, 0);
}

inline bool isStatus(const Bytes& message) {
    return message.size() >= 2 && message[0] == 0x50 && message[1] == 0x07;
}

inline QByteArray toQByteArray(const Bytes& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// A logger whose readings stand still, on a clock that hardly moves, so that its answers can
// be written down byte for byte.
inline SimLoggerConfig steadyConfig(const QString& model) {
    SimLoggerConfig config;
    config.model = model;
    config.name = QStringLiteral("Cold Room 2");
    config.serialNumber = QStringLiteral("QM05-2403-0117");
    config.password = 1234;
    config.intervalSeconds = 300;
    config.speed = 1e-6;
    config.clock = {2024, 3, 5, 8, 0, 0};
    return config;
}

inline void holdReadings(SimLogger& logger, const std::vector<std::optional<int>>& tenths) {
    logger.setReadingSource([tenths](int channel, int64_t) {
        return size_t(channel) < tenths.size() ? tenths[size_t(channel)] : std::nullopt;
    });
}

// The host's part of a live download, as the main window plays it: every data block is
// confirmed with its offset and count, and the bytes are kept in order.
class HostDownload {
public:
    explicit HostDownload(uint32_t offset) : start_(offset) {}

    // Takes what the host received; false on a block that does not continue the bytes.
    bool take(SimLoopback& loop) {
        for (const SimLoopback::Received& message : loop.takeReceived()) {
            const Bytes& m = message.bytes;
            if (m.size() >= 3 && m[0] == 0x50 && m[1] == 0x0A && m[2] == 1 && !ended_) {
                ended_ = true;
                sizeWhenEnded_ = bytes_.size();
            }
            if (m.size() < 7 || m[0] != 0x50 || m[1] != 0x09)
                continue;
            const uint32_t offset = uint32_t(m[2] | m[3] << 8 | m[4] << 16 | m[5] << 24);
            const int count = m[6];
            blockSizes_.push_back(count);
            if (offset == start_ + uint32_t(bytes_.size()))
                bytes_.append(reinterpret_cast<const char*>(m.data() + 7), count);
            else if (offset + uint32_t(count) > start_ + uint32_t(bytes_.size()))
                ok_ = false; // a gap, or bytes out of order
            if (!confirming_)
                continue;
            const Bytes confirmation = {0x40, 0x50, 0x09, m[2], m[3], m[4], m[5], uint8_t(count)};
            loop.send(confirmation, 1);
        }
        return ok_;
    }

    // Runs the loop, taking what arrives, until done() holds; false when a block broke the
    // order or the time ran out first.
    template <typename Done> bool runUntil(SimLoopback& loop, Done done, uint32_t maxMilliseconds) {
        for (uint32_t i = 0; i < maxMilliseconds; ++i) {
            loop.iterate();
            if (!take(loop))
                return false;
            if (done())
                return true;
        }
        return false;
    }

    const QByteArray& bytes() const { return bytes_; }
    // A host that stops confirming leaves the logger waiting.
    void setConfirming(bool confirming) { confirming_ = confirming; }
    const std::vector<int>& blockSizes() const { return blockSizes_; }
    bool ended() const { return ended_; }
    // How many bytes had come when the logging-ended report came.
    qsizetype sizeWhenEnded() const { return sizeWhenEnded_; }
    bool ok() const { return ok_; }

private:
    uint32_t start_;
    QByteArray bytes_;
    std::vector<int> blockSizes_;
    bool confirming_ = true;
    bool ended_ = false;
    qsizetype sizeWhenEnded_ = -1;
    bool ok_ = true;
};

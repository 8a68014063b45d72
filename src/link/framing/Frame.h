#pragma once

#include <array>
#include <cstdint>

// One frame of the device link: the 16 bytes that follow the report id 0 in a HID report.
// A data frame carries a chunk of up to 12 bytes of a message behind a 4-byte header
// (0xAA, sequence number, message length, chunk offset); an acknowledgement frame carries
// 0xAB, the sequence number and a 16-bit little-endian status, and zeros after it.
struct Frame {
    static constexpr int kSize = 16;
    static constexpr int kHeaderSize = 4;
    static constexpr int kChunkSize = kSize - kHeaderSize;
    static constexpr uint8_t kDataMark = 0xAA;
    static constexpr uint8_t kAcknowledgementMark = 0xAB;
    // Acknowledgement status: start again from the first chunk / the message is complete.
    static constexpr uint16_t kStatusRestart = 2;
    static constexpr uint16_t kStatusComplete = 3;

    std::array<uint8_t, kSize> bytes{};

    // The frame in the 16 bytes at `sixteenBytes` (report bytes 1 to 16).
    static Frame fromBytes(const uint8_t* sixteenBytes);
    // A data frame; a chunk longer than 12 bytes is cut to 12.
    static Frame data(uint8_t sequence, uint8_t messageLength, uint8_t offset, const uint8_t* chunk,
                      int chunkLength);
    static Frame acknowledgement(uint8_t sequence, uint16_t status);

    bool isData() const { return bytes[0] == kDataMark; }
    bool isAcknowledgement() const { return bytes[0] == kAcknowledgementMark; }
    uint8_t sequence() const { return bytes[1]; }
    // Data frames only.
    uint8_t messageLength() const { return bytes[2]; }
    uint8_t offset() const { return bytes[3]; }
    const uint8_t* chunk() const { return bytes.data() + kHeaderSize; }
    // Acknowledgement frames only.
    uint16_t status() const { return uint16_t(bytes[2] | bytes[3] << 8); }

    bool operator==(const Frame&) const = default;
};

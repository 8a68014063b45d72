#pragma once

#include "SimAlarmLimits.h"
#include "SimChannels.h"
#include "SimCsvWriter.h"
#include "SimDataStream.h"
#include "SimDeviceClock.h"
#include "SimLogMemory.h"
#include "SimLoggerConfig.h"
#include "SimResponses.h"
#include "link/framing/Clock.h"
#include "link/framing/FramedLink.h"
#include "protocol/messages/DecodedResponses.h"
#include "protocol/messages/DeviceName.h"
#include "protocol/messages/PhoneNumber.h"

#include <QString>
#include <array>
#include <deque>
#include <functional>
#include <optional>

class SimDrive;
class SimTransport;

// A logger of the family, device side: its framed link (the mirror of the host's), its
// settings, its clock, its sensors, its memory of CSV files and the answer to every request of
// the command set.
//
// It is driven from outside, like firmware by its main loop: every poll() reads the clock,
// lets device time pass (faster than real time by the configured speed), logs the records that
// have fallen due, and runs one turn of the link: one frame in from the transport, one link
// step and tick, the answers to whatever messages came in, one frame out. Nothing in it waits
// or reads the real time, so tests drive it on a manual clock.
//
// While a host is connected it sends its status response every 500 ms of the link clock. Its
// own messages go to the link one at a time, in this order of precedence: answers to requests,
// the status response, the next data block of a download, the logging-ended report.
class SimLogger {
public:
    // Tenths of the channel's first unit at a device time; none: the sensor gives no value.
    using ReadingSource = std::function<std::optional<int>(int channel, int64_t deviceSeconds)>;

    static constexpr uint32_t kStatusPeriodMs = 500;
    static constexpr int kStatusRetries = 0; // the next one comes anyway
    static constexpr int kAnswerRetries = 2;
    static constexpr int kBlockRetries = 2;
    static constexpr int kLoggingEndedRetries = 10;
    // Answers beyond this many waiting are not queued: a host that floods the logger with
    // requests loses answers, as it would with a device.
    static constexpr size_t kMaxWaitingAnswers = 64;

    // Throws std::invalid_argument when config.problem() is not empty. The drive, when given,
    // receives every byte the logger writes to its files and must outlive the logger.
    SimLogger(const Clock& clock, SimTransport& transport, const SimLoggerConfig& config,
              SimDrive* drive = nullptr);
    SimLogger(const SimLogger&) = delete;
    SimLogger& operator=(const SimLogger&) = delete;

    void poll();
    // How long the next poll() may wait for a frame from the host before it has work of its
    // own: a status, a record, a resend, a timer (0 when it has work now). A main loop sleeps that
    // long, or until a frame arrives, instead of polling every millisecond.
    uint32_t millisecondsUntilWork() const;
    // The longest of those waits: nothing in the logger needs a finer pace while it is idle.
    static constexpr uint32_t kLongestIdleWaitMs = 1000;

    // What happens to the logger outside the protocol.
    void setReadingSource(ReadingSource source) { readings_ = std::move(source); }
    void setChannelAvailable(int channel, bool available);
    void setBatteryTens(int tens);
    // The logger's own start and stop, as by its button or on a full memory.
    void startLogging();
    void stopLogging();

    // What the logger is and holds.
    int modelIndex() const { return modelIndex_; }
    const QString& modelName() const { return modelName_; }
    int protocolKind() const { return protocolKind_; }
    const SimChannels& channels() const { return channels_; }
    bool isConnected() const { return connected_; }
    bool isLogging() const { return logging_; }
    DeviceDateTime deviceTime() const { return deviceClock_.now(); }
    const SimLogMemory& memory() const { return memory_; }
    const SimDataStream& dataStream() const { return stream_; }
    uint16_t password() const { return password_; }
    const DeviceName& name() const { return name_; }
    QString serialNumber() const;
    uint32_t intervalSeconds() const { return interval_; }
    const SimAlarmLimits& alarmLimits() const { return limits_; }
    int unitSlot(int channel) const { return units_[size_t(channel & 3)]; }
    bool isTimedStartArmed() const { return timedStartArmed_; }
    const DeviceDateTime& timedStart() const { return timedStart_; }
    // Number 1 to 5 as stored; empty for others.
    QString phoneNumber(int number) const;
    bool isMemoryFull() const { return memory_.isFull(); }
    // The status response as it would be sent now.
    DeviceStatus status() const;
    const FramedLink& link() const { return link_; }

private:
    void prefill(int rows, bool stayLogging, int historyFiles);
    void writeHistory(int files, int64_t endBefore, int roomRecords);
    void writeFinishedLog(int64_t firstRecordSeconds, int rows);
    void followConnection(uint32_t now);
    void resetSession(uint32_t now);
    void runTimedStart();
    void recordDue(int64_t untilSeconds);
    void writeRecord(int64_t atSeconds);
    void startLogAt(int64_t firstRecordSeconds);
    void noteAlarm(int channel, int tenthsInUnit);
    std::optional<int> readingInUnit(int channel, int64_t seconds, int unitSlot) const;
    uint16_t statusAlarmBits() const;

    void handleMessages();
    void handleMessage(const MessageBuffer& message, int length);
    void handleRead(const MessageBuffer& message, int length);
    void handleWrite(const MessageBuffer& message, int length);
    void handleAction(uint8_t code);
    void handleBlockConfirmation(const MessageBuffer& message, int length);
    void setAlarmLimits(const MessageBuffer& message);
    void setPhoneNumbers(const MessageBuffer& message, int length);
    void setUnits(const MessageBuffer& message, int length);
    void setClock(const MessageBuffer& message, int length);
    void setTimedStart(const MessageBuffer& message, int length);
    void deleteRecords();
    void answer(SimMessage message);
    SimMessage alarmLimitsAnswer() const;
    SimMessage phoneNumbersAnswer(uint8_t segment) const;

    void scheduleStatus(uint32_t now);
    void feedLink(uint32_t now);
    std::optional<SimMessage> nextBlockMessage(uint32_t now);
    bool loggingEndedIsDue() const;
    bool hasMessageToSend(uint32_t now) const;
    const QByteArray* streamedFile() const;
    std::optional<uint32_t> millisecondsUntilNextBlock(uint32_t now) const;
    std::optional<uint32_t> millisecondsUntilDeviceWork() const;
    std::optional<uint32_t> millisecondsUntilLinkWork(uint32_t now) const;
    void replug(uint32_t now);

    const Clock& clock_;
    SimTransport& transport_;
    FramedLink link_;

    int modelIndex_ = -1;
    QString modelName_;
    int protocolKind_ = 2;
    SimChannels channels_;
    ReadingSource readings_;
    std::array<bool, 4> available_{true, true, true, true};
    std::array<int, 4> units_{}; // unit slot per channel
    int batteryTens_ = 9;

    SimDeviceClock deviceClock_;
    uint32_t lastPoll_ = 0;
    uint32_t interval_ = 60;
    uint16_t password_ = 0;
    DeviceName name_;
    std::array<uint8_t, 16> serial_{};
    SimAlarmLimits limits_;
    std::array<bool, 4> upperAlarms_{};
    std::array<bool, 4> lowerAlarms_{};
    std::array<PhoneNumber::Wire, PhoneNumber::kCount> phones_{};
    DeviceDateTime timedStart_{};
    bool timedStartArmed_ = false;

    SimLogMemory memory_;
    bool logging_ = false;
    int64_t nextRecordAt_ = 0;
    std::vector<SimCsvColumn> columns_;

    bool connected_ = false;
    bool replugPending_ = false;
    uint32_t nextStatusAt_ = 0;
    bool statusDue_ = false;
    std::deque<std::pair<SimMessage, int>> answers_;
    SimDataStream stream_;
    bool loggingEndedPending_ = false;
    int endedFileIndex_ = -1;
};

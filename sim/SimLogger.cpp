#include "SimLogger.h"

#include "SimReadings.h"
#include "SimTransport.h"
#include "logdata/model/ModelTable.h"
#include "protocol/messages/LittleEndian.h"
#include "protocol/messages/MessageCodes.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr uint16_t kTimedStartArmed = 0x8000;
constexpr int kKind1MemoryFullBit = 4;
constexpr int kKind2MemoryFullBit = 8;
constexpr int64_t kHistoryPauseSeconds = 3600;

const ModelRow& rowOf(const SimLoggerConfig& config) {
    const QString problem = config.problem();
    if (!problem.isEmpty())
        throw std::invalid_argument(problem.toStdString());
    return ModelTable::instance().row(ModelTable::instance().findModel(config.model));
}

DeviceDateTime dateTimeAt(const uint8_t* at) {
    return {LittleEndian::readU16(at), at[2], at[3], at[4], at[5], at[6]};
}

// Every write request has one length, the set-alarm request one per protocol kind and the phone
// numbers one per segment: a request of another length carries its values elsewhere than the
// logger reads them, so it is not one the logger knows. 0 for a code the logger does not know.
int writeRequestLength(const MessageBuffer& message, int protocolKind) {
    switch (message[1]) {
    case WriteCode::kLogInterval:
    case WriteCode::kUnits:
        return 6;
    case WriteCode::kAlarmLimits:
        return protocolKind == 1 ? 18 : 23;
    case WriteCode::kPassword:
        return 4;
    case WriteCode::kNameSegment:
        return 3 + int(DeviceName::kSegmentBytes);
    case WriteCode::kClock:
    case WriteCode::kTimedStart:
        return 9;
    case WriteCode::kRefuseDataBlock:
        return 3;
    case WriteCode::kPhoneNumbers:
        return 3 + PhoneNumber::numbersIn(PhoneSegment(message[2])) * int(PhoneNumber::kWireBytes);
    default:
        return 0;
    }
}

} // namespace

SimLogger::SimLogger(const Clock& clock, SimTransport& transport, const SimLoggerConfig& config,
                     SimDrive* drive)
    : clock_(clock), transport_(transport), link_(clock, FramedLink::StartUp::Ready),
      channels_(rowOf(config)), deviceClock_(config.clock, config.speed), limits_(channels_),
      memory_(drive) {
    modelIndex_ = ModelTable::instance().findModel(config.model);
    modelName_ = config.model;
    protocolKind_ = config.effectiveProtocolKind(modelIndex_);
    readings_ = [readings = SimReadings(channels_)](int channel, int64_t seconds) {
        return readings.tenths(channel, seconds);
    };
    batteryTens_ = config.batteryTens;
    for (int k = 0; k < channels_.count(); ++k)
        units_[size_t(k)] = config.fahrenheit && channels_[k].unitCount > 1 ? 1 : 0;
    interval_ = config.intervalSeconds;
    password_ = config.password;
    name_ = DeviceName::fromText(config.name);
    const QByteArray serial = config.effectiveSerialNumber().toLatin1();
    std::copy_n(serial.begin(), std::min<qsizetype>(serial.size(), 16), serial_.begin());
    stream_.setBlockShape(config.blockBytes, config.blockRows);
    lastPoll_ = clock_.milliseconds();
    prefill(std::min(config.rowsLogged, SimLogMemory::kCapacity), config.logging,
            config.historyFiles);
}

// The rows of a log already running end at the present moment, so the next one falls due one
// interval from now; a log already finished ended one interval ago. The older logs come first,
// as the memory numbers its files in the order they were begun.
void SimLogger::prefill(int rows, bool stayLogging, int historyFiles) {
    const int64_t now = deviceClock_.seconds();
    const int64_t span = rows > 0 ? int64_t(rows - 1) * interval_ : 0;
    const int64_t firstRecord =
        rows == 0 ? now + interval_ : (stayLogging ? now - span : now - span - interval_);
    const bool current = rows > 0 || stayLogging;
    writeHistory(historyFiles, current ? firstRecord : now, SimLogMemory::kCapacity - rows);
    if (!current)
        return;
    startLogAt(firstRecord);
    if (rows > 0)
        recordDue(firstRecord + span);
    if (!stayLogging)
        stopLogging();
}

// Logs of earlier runs, each stopped by hand a pause before the next began, of a few hundred
// records each and no more than the memory has room for. None reaches back before 1970.
void SimLogger::writeHistory(int files, int64_t endBefore, int roomRecords) {
    static constexpr int kRowsNewestFirst[] = {360, 240, 480};
    const int64_t pause = std::max<int64_t>(kHistoryPauseSeconds, interval_);
    std::vector<std::pair<int64_t, int>> logs; // first record and rows, newest first
    int64_t end = endBefore;
    for (int k = 0; k < files && roomRecords > 0; ++k) {
        const int rows =
            std::min(kRowsNewestFirst[size_t(k) % std::size(kRowsNewestFirst)], roomRecords);
        const int64_t first = end - pause - int64_t(rows - 1) * interval_;
        if (first < 0)
            break;
        logs.emplace_back(first, rows);
        roomRecords -= rows;
        end = first;
    }
    for (auto log = logs.rbegin(); log != logs.rend(); ++log)
        writeFinishedLog(log->first, log->second);
}

void SimLogger::writeFinishedLog(int64_t firstRecordSeconds, int rows) {
    startLogAt(firstRecordSeconds);
    recordDue(firstRecordSeconds + int64_t(rows - 1) * interval_);
    stopLogging();
}

void SimLogger::setChannelAvailable(int channel, bool available) {
    if (channel >= 0 && channel < 4)
        available_[size_t(channel)] = available;
}

void SimLogger::setBatteryTens(int tens) {
    batteryTens_ = std::clamp(tens, 0, 10);
}

QString SimLogger::serialNumber() const {
    const auto end = std::find(serial_.begin(), serial_.end(), 0);
    return QString::fromLatin1(reinterpret_cast<const char*>(serial_.data()),
                               qsizetype(end - serial_.begin()));
}

QString SimLogger::phoneNumber(int number) const {
    if (number < 1 || number > PhoneNumber::kCount)
        return {};
    return PhoneNumber::fromWire(phones_[size_t(number - 1)]);
}

// Logging ----------------------------------------------------------------------------------

void SimLogger::startLogging() {
    if (!logging_ && !memory_.isFull())
        startLogAt(deviceClock_.seconds());
}

void SimLogger::startLogAt(int64_t firstRecordSeconds) {
    columns_ = SimCsvWriter::columns(channels_, units_);
    memory_.startLog(SimCsvWriter::header(columns_));
    logging_ = true;
    timedStartArmed_ = false;
    nextRecordAt_ = firstRecordSeconds;
}

void SimLogger::stopLogging() {
    if (!logging_)
        return;
    const std::optional<int> index = memory_.liveIndex();
    memory_.finishLog(
        SimCsvWriter::properties(modelName_, serialNumber(), name_.text(), limits_, columns_));
    logging_ = false;
    if (connected_ && index) {
        loggingEndedPending_ = true;
        endedFileIndex_ = *index;
    }
}

void SimLogger::runTimedStart() {
    if (!timedStartArmed_)
        return;
    const int64_t at = SimDeviceClock::toSeconds(timedStart_);
    if (deviceClock_.seconds() < at)
        return;
    timedStartArmed_ = false;
    if (!logging_ && !memory_.isFull())
        startLogAt(at);
}

void SimLogger::recordDue(int64_t untilSeconds) {
    while (logging_ && nextRecordAt_ <= untilSeconds) {
        writeRecord(nextRecordAt_);
        nextRecordAt_ += interval_;
        if (memory_.isFull())
            stopLogging();
    }
}

void SimLogger::writeRecord(int64_t atSeconds) {
    std::vector<std::optional<int>> values;
    for (int k = 0; k < channels_.count(); ++k) {
        values.push_back(readingInUnit(k, atSeconds, columns_[size_t(k)].unitSlot));
        if (const std::optional<int> current = readingInUnit(k, atSeconds, units_[size_t(k)]))
            noteAlarm(k, *current);
    }
    memory_.appendRecord(SimCsvWriter::row(SimDeviceClock::fromSeconds(atSeconds), values));
}

std::optional<int> SimLogger::readingInUnit(int channel, int64_t seconds, int unitSlot) const {
    if (!available_[size_t(channel)])
        return std::nullopt;
    const std::optional<int> tenths = readings_ ? readings_(channel, seconds) : std::nullopt;
    if (!tenths)
        return std::nullopt;
    return channels_[channel].type == SimSensorType::Temperature
               ? SimChannels::toUnit(*tenths, unitSlot)
               : *tenths;
}

void SimLogger::noteAlarm(int channel, int tenthsInUnit) {
    switch (limits_.check(channel, units_[size_t(channel)], tenthsInUnit)) {
    case SimAlarmLimits::Crossing::Above:
        upperAlarms_[size_t(channel)] = true;
        break;
    case SimAlarmLimits::Crossing::Below:
        lowerAlarms_[size_t(channel)] = true;
        break;
    case SimAlarmLimits::Crossing::None:
        break;
    }
}

// Status -----------------------------------------------------------------------------------

DeviceStatus SimLogger::status() const {
    DeviceStatus status;
    status.protocolKind = protocolKind_;
    status.layoutKnown = true;
    status.channelsInLayout = protocolKind_ == 1 ? 2 : 4;
    const int64_t now = deviceClock_.seconds();
    for (int k = 0; k < 4; ++k) {
        ChannelReading& reading = status.channels[size_t(k)];
        if (k >= channels_.count())
            continue;
        const int slot = units_[size_t(k)];
        reading.unit = uint8_t(protocolKind_ == 1 ? slot : channels_.unitIndex(k, slot));
        const std::optional<int> tenths = readingInUnit(k, now, slot);
        reading.hasValue = tenths.has_value();
        reading.tenths = int16_t(tenths.value_or(0));
    }
    status.clock = deviceClock_.now();
    status.alarmBits = statusAlarmBits();
    status.batteryTens = uint8_t(batteryTens_);
    status.logging = logging_;
    return status;
}

uint16_t SimLogger::statusAlarmBits() const {
    const int channelsInLayout = protocolKind_ == 1 ? 2 : 4;
    uint16_t bits = 0;
    for (int k = 0; k < channelsInLayout; ++k) {
        bits |= uint16_t(upperAlarms_[size_t(k)] ? 1u << (2 * k) : 0);
        bits |= uint16_t(lowerAlarms_[size_t(k)] ? 1u << (2 * k + 1) : 0);
    }
    if (memory_.isFull())
        bits |= uint16_t(1u << (protocolKind_ == 1 ? kKind1MemoryFullBit : kKind2MemoryFullBit));
    return bits;
}

// The pump ---------------------------------------------------------------------------------

void SimLogger::poll() {
    const uint32_t now = clock_.milliseconds();
    deviceClock_.advance(now - lastPoll_);
    lastPoll_ = now;
    runTimedStart();
    recordDue(deviceClock_.seconds());
    followConnection(now);
    if (!connected_)
        return;
    Frame frame;
    if (transport_.receiveFrame(frame))
        link_.putIncomingFrame(frame);
    link_.step();
    link_.tick();
    handleMessages();
    scheduleStatus(now);
    feedLink(now);
    if (link_.takeOutgoingFrame(frame))
        transport_.sendFrame(frame);
    if (replugPending_ && !link_.hasOutgoingFrame())
        replug(now);
}

void SimLogger::followConnection(uint32_t now) {
    const bool connected = transport_.isConnected();
    if (connected != connected_)
        resetSession(now);
    connected_ = connected;
}

// A new host, or none: the link starts afresh and nothing of the last conversation is kept.
void SimLogger::resetSession(uint32_t now) {
    link_.start();
    answers_.clear();
    stream_.stop();
    loggingEndedPending_ = false;
    replugPending_ = false;
    statusDue_ = false;
    nextStatusAt_ = now;
}

void SimLogger::replug(uint32_t now) {
    transport_.replug();
    resetSession(now);
    connected_ = transport_.isConnected();
}

void SimLogger::scheduleStatus(uint32_t now) {
    if (int32_t(now - nextStatusAt_) < 0)
        return;
    statusDue_ = true;
    // After a long stall the next one is due a full period later, not at once again.
    do
        nextStatusAt_ += kStatusPeriodMs;
    while (int32_t(now - nextStatusAt_) >= 0);
}

// The link sends one message at a time; the next one is chosen only when it is idle, so the
// status response that goes out is always a fresh one.
void SimLogger::feedLink(uint32_t now) {
    if (link_.isSending() || link_.isAwaiting())
        return;
    if (!answers_.empty()) {
        link_.sendMessage(answers_.front().first, answers_.front().second);
        answers_.pop_front();
    } else if (statusDue_) {
        statusDue_ = false;
        link_.sendMessage(SimResponses::status(status()), kStatusRetries);
    } else if (const std::optional<SimMessage> block = nextBlockMessage(now)) {
        link_.sendMessage(*block, kBlockRetries);
    } else if (loggingEndedIsDue()) {
        loggingEndedPending_ = false;
        stream_.stop();
        link_.sendMessage(SimResponses::loggingEnded(), kLoggingEndedRetries);
    }
}

const QByteArray* SimLogger::streamedFile() const {
    const int index = stream_.fileIndex();
    if (!stream_.isActive() || index < 0 || size_t(index) >= memory_.files().size())
        return nullptr;
    return &memory_.files()[size_t(index)].bytes;
}

// How long until the download has its next block to send; none while it has nothing to send.
std::optional<uint32_t> SimLogger::millisecondsUntilNextBlock(uint32_t now) const {
    const QByteArray* file = streamedFile();
    return file ? stream_.millisecondsUntilNextBlock(*file, now) : std::nullopt;
}

std::optional<SimMessage> SimLogger::nextBlockMessage(uint32_t now) {
    const QByteArray* file = streamedFile();
    if (!file)
        return std::nullopt;
    const std::optional<SimDataStream::Block> block = stream_.nextBlock(*file, now);
    if (!block)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const uint8_t*>(block->bytes.constData());
    return SimResponses::dataBlock(block->offset, {bytes, size_t(block->bytes.size())});
}

uint32_t SimLogger::millisecondsUntilWork() const {
    const uint32_t now = clock_.milliseconds();
    uint32_t wait = kLongestIdleWaitMs;
    for (const std::optional<uint32_t> due :
         {millisecondsUntilDeviceWork(), millisecondsUntilLinkWork(now)})
        if (due)
            wait = std::min(wait, *due);
    return wait;
}

// Records that fall due and a timed start: the device's own work, connected or not.
std::optional<uint32_t> SimLogger::millisecondsUntilDeviceWork() const {
    std::optional<int64_t> due;
    const auto consider = [&due](int64_t ms) { due = due ? std::min(*due, ms) : ms; };
    if (logging_)
        consider(deviceClock_.realMillisecondsUntil(nextRecordAt_));
    if (timedStartArmed_)
        consider(deviceClock_.realMillisecondsUntil(SimDeviceClock::toSeconds(timedStart_)));
    if (!due)
        return std::nullopt;
    return uint32_t(std::clamp<int64_t>(*due, 0, kLongestIdleWaitMs));
}

std::optional<uint32_t> SimLogger::millisecondsUntilLinkWork(uint32_t now) const {
    if (transport_.isConnected() != connected_)
        return 0;
    if (!connected_)
        return std::nullopt;
    if (transport_.hasWaitingFrame() || link_.hasPendingWork() || replugPending_ ||
        hasMessageToSend(now))
        return 0;
    uint32_t wait = uint32_t(std::max<int32_t>(int32_t(nextStatusAt_ - now), 0));
    if (const std::optional<uint32_t> timeout = link_.millisecondsUntilTimeout()) {
        const uint32_t sinceTick = now - lastPoll_;
        wait = std::min(wait, *timeout > sinceTick ? *timeout - sinceTick : 0);
    }
    if (const std::optional<uint32_t> block = millisecondsUntilNextBlock(now))
        wait = std::min(wait, *block);
    return wait;
}

// What feedLink() would hand the link now.
bool SimLogger::hasMessageToSend(uint32_t now) const {
    if (link_.isSending() || link_.isAwaiting())
        return false;
    if (!answers_.empty() || statusDue_ || int32_t(now - nextStatusAt_) >= 0 || loggingEndedIsDue())
        return true;
    const std::optional<uint32_t> block = millisecondsUntilNextBlock(now);
    return block && *block == 0;
}

// The host hears that logging has ended once it has every byte of the finished file, if it
// was downloading it.
bool SimLogger::loggingEndedIsDue() const {
    if (!loggingEndedPending_)
        return false;
    if (!stream_.isActive() || stream_.fileIndex() != endedFileIndex_)
        return true;
    return stream_.isCaughtUp(memory_.files()[size_t(endedFileIndex_)].bytes.size());
}

// Requests ---------------------------------------------------------------------------------

void SimLogger::handleMessages() {
    MessageBuffer message;
    int length = 0;
    while (link_.takeMessage(message, &length))
        handleMessage(message, length);
}

void SimLogger::handleMessage(const MessageBuffer& message, int length) {
    if (length < 2)
        return;
    switch (message[0]) {
    case MessageClass::kReadRequest:
        handleRead(message, length);
        break;
    case MessageClass::kWriteRequest:
        handleWrite(message, length);
        break;
    case MessageClass::kActionRequest:
        handleAction(message[1]);
        break;
    case MessageClass::kConfirmation:
        handleBlockConfirmation(message, length);
        break;
    default:
        break;
    }
}

void SimLogger::answer(SimMessage message) {
    if (answers_.size() < kMaxWaitingAnswers)
        answers_.emplace_back(std::move(message), kAnswerRetries);
}

void SimLogger::handleRead(const MessageBuffer& message, int length) {
    const uint8_t code = message[1];
    const uint8_t segment = length >= 3 ? message[2] : 0;
    switch (code) {
    case ReadCode::kIdentification:
        return answer(SimResponses::identification(modelName_));
    case ReadCode::kLogInterval:
        return answer(SimResponses::logInterval(interval_));
    case ReadCode::kAlarmLimits:
        return answer(alarmLimitsAnswer());
    case ReadCode::kPassword:
        return answer(SimResponses::password(password_));
    case ReadCode::kLiveFile:
        return answer(SimResponses::liveFile(logging_ ? memory_.liveFile()->name : QString()));
    case ReadCode::kNameSegment:
        if (length >= 3 && segment < 2)
            answer(SimResponses::nameSegment(segment, name_.segment(NameSegment(segment))));
        return;
    case ReadCode::kStatus:
        return answer(SimResponses::status(status()));
    case ReadCode::kFreeCapacity:
        return answer(SimResponses::freeCapacity(uint16_t(memory_.freeRecords() / 100)));
    case ReadCode::kData:
        if (length >= 6 && memory_.liveIndex())
            stream_.start(*memory_.liveIndex(), LittleEndian::readU32(&message[2]));
        return;
    case ReadCode::kSerialNumber:
        return answer(SimResponses::serialNumber(serial_));
    case ReadCode::kTimedStart:
        return answer(SimResponses::timedStart(timedStart_, timedStartArmed_));
    case ReadCode::kPhoneNumbers:
        if (length >= 3 && segment <= 2 && ModelTable::instance().isPhoneAlarmModel(modelIndex_))
            answer(phoneNumbersAnswer(segment));
        return;
    case ReadCode::kProtocolKind:
        return answer(SimResponses::protocolKind(uint16_t(protocolKind_)));
    default:
        return;
    }
}

SimMessage SimLogger::alarmLimitsAnswer() const {
    if (protocolKind_ == 1)
        return SimResponses::alarmLimits(AlarmLimitsKind1{limits_.kind1Values()});
    AlarmLimitsKind2 limits;
    for (int k = 0; k < 4; ++k) {
        if (k >= channels_.count())
            continue;
        const int slot = units_[size_t(k)];
        const SimAlarmLimits::Pair pair = limits_.limits(k, slot);
        limits.channels[size_t(k)] = {pair.upper, pair.lower,
                                      uint8_t(channels_.unitIndex(k, slot))};
    }
    return SimResponses::alarmLimits(limits);
}

SimMessage SimLogger::phoneNumbersAnswer(uint8_t segment) const {
    const size_t first = size_t(PhoneNumber::firstNumberOf(PhoneSegment(segment)) - 1);
    const PhoneNumber::Wire none{};
    return SimResponses::phoneNumbers(segment, phones_[first],
                                      first + 1 < phones_.size() ? phones_[first + 1] : none);
}

void SimLogger::handleWrite(const MessageBuffer& message, int length) {
    // Neither confirmed nor taken: the logger has no answer that refuses.
    if (length != writeRequestLength(message, protocolKind_))
        return;
    switch (message[1]) {
    case WriteCode::kLogInterval:
        if (length >= 6 && LittleEndian::readU32(&message[2]) >= 1) {
            const uint32_t interval = LittleEndian::readU32(&message[2]);
            nextRecordAt_ += int64_t(interval) - int64_t(interval_);
            interval_ = interval;
            answer(SimResponses::confirmation(WriteCode::kLogInterval));
        }
        return;
    case WriteCode::kAlarmLimits:
        return setAlarmLimits(message);
    case WriteCode::kPassword:
        if (length >= 4 && LittleEndian::readU16(&message[2]) <= 9999) {
            password_ = LittleEndian::readU16(&message[2]);
            answer(SimResponses::confirmation(WriteCode::kPassword));
        }
        return;
    case WriteCode::kNameSegment:
        if (length >= 3 + int(DeviceName::kSegmentBytes) && message[2] < 2) {
            name_.setSegment(NameSegment(message[2]),
                             std::span<const uint8_t, DeviceName::kSegmentBytes>(&message[3], 32));
            answer(SimResponses::segmentConfirmation(WriteCode::kNameSegment, message[2]));
        }
        return;
    case WriteCode::kClock:
        return setClock(message, length);
    case WriteCode::kRefuseDataBlock:
        return stream_.stop();
    case WriteCode::kTimedStart:
        return setTimedStart(message, length);
    case WriteCode::kPhoneNumbers:
        return setPhoneNumbers(message, length);
    case WriteCode::kUnits:
        return setUnits(message, length);
    default:
        return;
    }
}

void SimLogger::setAlarmLimits(const MessageBuffer& message) {
    if (protocolKind_ == 1) {
        std::array<int16_t, 8> values{};
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = LittleEndian::readI16(&message[2 + 2 * i]);
        limits_.setKind1Values(values);
    } else {
        for (int k = 0; k < channels_.count(); ++k) {
            const uint8_t* record = &message[2 + 5 * size_t(k)];
            const int slot = channels_.unitSlotOf(k, record[4], 2);
            if (slot >= 0)
                limits_.setInUnit(k, slot, LittleEndian::readI16(record),
                                  LittleEndian::readI16(record + 2));
        }
    }
    answer(SimResponses::confirmation(WriteCode::kAlarmLimits));
}

void SimLogger::setPhoneNumbers(const MessageBuffer& message, int length) {
    const uint8_t segment = message[2];
    if (!ModelTable::instance().isPhoneAlarmModel(modelIndex_) || segment > 2)
        return;
    const int count = PhoneNumber::numbersIn(PhoneSegment(segment));
    if (length < 3 + count * int(PhoneNumber::kWireBytes))
        return;
    const int first = PhoneNumber::firstNumberOf(PhoneSegment(segment)) - 1;
    for (int i = 0; i < count; ++i) {
        const std::span<const uint8_t, PhoneNumber::kWireBytes> wire(
            &message[3 + PhoneNumber::kWireBytes * size_t(i)], PhoneNumber::kWireBytes);
        // Kept as the host reads it back: the digits, zero-filled; anything else as no number.
        phones_[size_t(first + i)] =
            PhoneNumber::toWire(PhoneNumber::fromWire(wire)).value_or(PhoneNumber::Wire{});
    }
    answer(SimResponses::segmentConfirmation(WriteCode::kPhoneNumbers, segment));
}

// A logger keeps its units while it logs: a log has one unit per channel.
void SimLogger::setUnits(const MessageBuffer& message, int length) {
    if (length < 6 || logging_)
        return;
    for (int k = 0; k < channels_.count(); ++k) {
        if (channels_[k].unitCount < 2)
            continue;
        const int slot = channels_.unitSlotOf(k, message[2 + size_t(k)], protocolKind_);
        if (slot >= 0)
            units_[size_t(k)] = slot;
    }
}

void SimLogger::setClock(const MessageBuffer& message, int length) {
    if (length < 9 || !deviceClock_.set(dateTimeAt(&message[2])))
        return;
    // Rows follow the new clock from now on, rather than filling or skipping the time between.
    if (logging_)
        nextRecordAt_ = deviceClock_.seconds() + interval_;
    answer(SimResponses::clockConfirmation());
}

void SimLogger::setTimedStart(const MessageBuffer& message, int length) {
    if (length < 9)
        return;
    const DeviceDateTime at = dateTimeAt(&message[2]);
    if ((at.year & kTimedStartArmed) || !SimDeviceClock::isValid(at))
        return;
    timedStart_ = at;
    timedStartArmed_ = true;
}

void SimLogger::handleAction(uint8_t code) {
    switch (code) {
    case ActionCode::kDeleteAllRecords:
    case ActionCode::kDeleteData:
        return deleteRecords();
    case ActionCode::kClearErrors:
        upperAlarms_.fill(false);
        lowerAlarms_.fill(false);
        return;
    case ActionCode::kReconnect:
        replugPending_ = true;
        return;
    case ActionCode::kStartLoggingNow:
        return startLogging();
    case ActionCode::kStopLogging:
        // A logger that is not logging says so at once.
        if (!logging_)
            return answer(SimResponses::loggingEnded());
        return stopLogging();
    default:
        return;
    }
}

// The logger does not delete the log it is writing.
void SimLogger::deleteRecords() {
    if (logging_)
        return;
    memory_.clear();
    stream_.stop();
    loggingEndedPending_ = false;
}

void SimLogger::handleBlockConfirmation(const MessageBuffer& message, int length) {
    if (length >= 8 && message[1] == ConfirmationCode::kDataBlock &&
        message[2] == ResponseCode::kDataBlock)
        stream_.confirm(LittleEndian::readU32(&message[3]), message[7]);
}

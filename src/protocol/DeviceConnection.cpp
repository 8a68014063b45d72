#include "protocol/DeviceConnection.h"

#include "logdata/csv/CsvParser.h"
#include "logdata/csv/CsvRowForm.h"
#include "logdata/model/ModelTable.h"
#include "logdata/record/Log.h"
#include "logdata/record/LogList.h"
#include "logdata/values/TextTables.h"
#include "protocol/ConnectionObserver.h"
#include "protocol/ConnectionTexts.h"
#include "protocol/DeviceLoggingCategory.h"
#include "protocol/LiveLogLimits.h"
#include "protocol/LiveReadingsText.h"
#include "protocol/RequestSink.h"
#include "protocol/messages/Requests.h"
#include "protocol/messages/Responses.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <variant>

namespace {

const QString kCsvExtension = QStringLiteral(".CSV");

} // namespace

DeviceConnection::DeviceConnection(LogList& logs, RequestSink& requests,
                                   ConnectionObserver& observer)
    : logs_(logs), requests_(requests), observer_(observer) {}

void DeviceConnection::handleMessage(const MessageBuffer& message) {
    if (message[0] != MessageClass::kResponse)
        return;
    switch (message[1]) {
    case ResponseCode::kStatus:
        if (const auto status = Responses::status(message, protocolKind_))
            onStatus(*status);
        break;
    case ResponseCode::kIdentification:
        if (const auto identification = Responses::identification(message))
            onIdentification(*identification);
        break;
    case ResponseCode::kNameSegment:
        if (const auto segment = Responses::nameSegment(message))
            onNameSegment(*segment);
        break;
    case ResponseCode::kSerialNumber:
        if (const auto serial = Responses::serialNumber(message))
            onSerialNumber(*serial);
        break;
    case ResponseCode::kAlarmLimits:
        if (const auto limits = Responses::alarmLimits(message, protocolKind_))
            onAlarmLimits(*limits);
        break;
    case ResponseCode::kDataBlock:
        if (const auto block = Responses::dataBlock(message))
            onDataBlock(*block);
        break;
    case ResponseCode::kLiveFile:
        if (const auto file = Responses::liveFile(message))
            onLiveFile(*file);
        break;
    case ResponseCode::kLoggingEnded:
        if (Responses::loggingEnded(message))
            onLoggingEnded();
        break;
    case ResponseCode::kProtocolKind:
        if (const auto kind = Responses::protocolKind(message))
            protocolKind_ = kind->kind;
        break;
    default:
        break;
    }
}

void DeviceConnection::handleNotice(Notice notice) {
    switch (notice) {
    case Notice::LoggerOpened:
        accessDenied_ = false;
        showState(ConnectionTexts::kConnected.get());
        break;
    case Notice::NoLogger:
    case Notice::AccessDenied:
        // Also when another HID device went: what the logger told is asked for again from the
        // next status on. A logger that cannot be opened tells nothing at all.
        accessDenied_ = notice == Notice::AccessDenied;
        observer_.removeDriveLogs();
        showState(idleState().get());
        clearConnection();
        setCommandsEnabled(false);
        updateTitle();
        break;
    case Notice::NothingChanged:
        break;
    }
}

void DeviceConnection::clearConnection() {
    identified_ = false;
    identificationReceived_ = false;
    liveDownload_ = false;
    statusesWithoutBlock_ = 0;
    requestsUnanswered_ = 0;
    damagedBlocksInARow_ = 0;
    caughtUpOnce_ = false;
    catchUp_ = CatchUp::Behind;
    nameRequested_ = false;
    nameRead_ = false;
    nameBeingWritten_ = false;
    serialRead_ = false;
    loggerLimits_.reset();
    limitsRequested_ = false;
    modelName_.clear();
    modelIndex_ = -1;
    protocolKind_ = -1;
}

// Status ------------------------------------------------------------------------------------

void DeviceConnection::onStatus(const DeviceStatus& status) {
    takeStatusFields(status);
    sendNextRequest(status);
    watchDownload();
}

void DeviceConnection::takeStatusFields(const DeviceStatus& status) {
    if (!status.layoutKnown)
        return;
    if (status.protocolKind == 1) {
        unitFlags_ = {status.channels[0].unit != 0, status.channels[1].unit != 0};
    } else {
        for (size_t k = 0; k < unitIndexes_.size(); ++k)
            unitIndexes_[k] = status.channels[k].unit;
    }
    if (status.logging != logging_) {
        logging_ = status.logging;
        updateTitle();
        observer_.loggingChanged(logging_);
    }
}

void DeviceConnection::sendNextRequest(const DeviceStatus& status) {
    if (protocolKind_ == -1) {
        requests_.send(Requests::readProtocolKind());
    } else if (!identified_ && !identificationReceived_) {
        requests_.send(Requests::readIdentification());
        showState(ConnectionTexts::kDetecting.get());
    } else if (!nameRead_) {
        askForName();
    } else if (!serialRead_) {
        requests_.send(Requests::readSerialNumber());
    } else if (logging_ && !liveDownload_) {
        requests_.send(Requests::readLiveFile());
        showState(ConnectionTexts::kLogging.get());
    } else if (identified_) {
        showState(LiveReadingsText::build(status, ModelTable::instance().row(modelIndex_),
                                          Language::index()));
    }
    // Beside the chain, so that the live file and the readings do not wait for the limits.
    if (serialRead_ && askForLimitsNow())
        requests_.send(Requests::readAlarmLimits());
}

bool DeviceConnection::askForName() {
    if (nameRequested_ && ++statusesSinceNameRequest_ < kNameWaitStatuses)
        return false;
    nameRequested_ = true;
    statusesSinceNameRequest_ = 0;
    requests_.send(Requests::readNameSegment(NameSegment::First));
    return true;
}

// Identification, name and serial number ----------------------------------------------------

void DeviceConnection::onIdentification(const Identification& identification) {
    if (identified_)
        return;
    modelName_ = identification.modelName;
    identificationReceived_ = true;
    modelIndex_ = ModelTable::instance().findModel(modelName_);
    if (modelIndex_ == -1) {
        showState(ConnectionTexts::kUnknownDevice.get());
        return;
    }
    identified_ = true;
    updateTitle();
    observer_.scanDrive();
    setCommandsEnabled(true);
}

void DeviceConnection::onNameSegment(const NameSegmentResponse& segment) {
    deviceName_.setSegment(segment.segment, segment.bytes);
    if (segment.segment == NameSegment::First) {
        statusesSinceNameRequest_ = 0;
        requests_.send(Requests::readNameSegment(NameSegment::Second));
        return;
    }
    nameRead_ = true;
    nameRequested_ = false;
    requests_.send(Requests::readSerialNumber());
}

void DeviceConnection::onSerialNumber(const SerialNumber& serial) {
    serialNumber_ = serial.text;
    serialRead_ = true;
    requests_.send(Requests::readStatus());
}

void DeviceConnection::markNameRequested() {
    nameRequested_ = true;
    statusesSinceNameRequest_ = 0;
}

void DeviceConnection::setNameSegment(NameSegment segment,
                                      std::span<const uint8_t, DeviceName::kSegmentBytes> bytes) {
    deviceName_.setSegment(segment, bytes);
}

void DeviceConnection::markNameRead() {
    nameRead_ = true;
    nameRequested_ = false;
}

void DeviceConnection::setSerialNumber(const QString& serial) {
    serialNumber_ = serial;
    serialRead_ = true;
}

void DeviceConnection::forgetName() {
    nameBeingWritten_ = false;
    nameRead_ = false;
    nameRequested_ = false;
}

// Alarm limits ------------------------------------------------------------------------------

// Only a known model tells which values switch a limit off. An answer that does not come is
// asked for again after a while.
bool DeviceConnection::askForLimitsNow() {
    if (!identified_ || loggerLimits_)
        return false;
    if (limitsRequested_ && ++statusesSinceLimitsRequest_ < kLimitsWaitStatuses)
        return false;
    limitsRequested_ = true;
    statusesSinceLimitsRequest_ = 0;
    return true;
}

void DeviceConnection::onAlarmLimits(const AlarmLimits& limits) {
    if (!identified_ || std::holds_alternative<std::monostate>(limits.layout))
        return;
    loggerLimits_ = limits;
    limitsRequested_ = false;
    if (putLoggerLimitsOnLiveLog() && liveView_)
        observer_.liveLogLimitsChanged(*deviceLog_);
}

void DeviceConnection::readLimitsAgain() {
    loggerLimits_.reset();
    limitsRequested_ = false;
}

// The logger writes its limits into the live file only when logging ends; until then the live
// log takes them from what the logger said. Should the file's rows then say otherwise, they
// stay: they are what the logger recorded with this log, and what the file shows when it is
// opened later.
bool DeviceConnection::putLoggerLimitsOnLiveLog() {
    if (!loggerLimits_ || !liveDownload_ || !deviceLog_ || modelIndex_ < 0)
        return false;
    return LiveLogLimits::putOn(*deviceLog_, *loggerLimits_,
                                ModelTable::instance().row(modelIndex_));
}

void DeviceConnection::noteFileLimitsThatDiffer() {
    if (limitsDifferenceTold_ || !loggerLimits_ || !liveDownload_ || !deviceLog_ || modelIndex_ < 0)
        return;
    if (!LiveLogLimits::differ(*deviceLog_, *loggerLimits_,
                               ModelTable::instance().row(modelIndex_)))
        return;
    limitsDifferenceTold_ = true;
    qCWarning(lcDevice).nospace().noquote()
        << "the alarm limits in " << deviceLog_->title()
        << " differ from those the logger told: the file's are kept";
}

LoggerIdentity DeviceConnection::identity() const {
    return {modelName_, serialNumber_, deviceName_.text()};
}

// Live file and data blocks -----------------------------------------------------------------

void DeviceConnection::onLiveFile(const LiveFile& file) {
    if (!file.hasFile())
        return;
    // A length the logger cannot mean (no room for the extension, or a name longer than the
    // buffer) or an empty name names no file we could tell from another: no download starts,
    // and the next status asks again.
    if (!file.nameFits || file.name.isEmpty())
        return;
    liveDownload_ = true;
    limitsDifferenceTold_ = false;
    dataRequestOutstanding_ = false;
    catchUp_ = CatchUp::Behind;
    requestsUnanswered_ = 0;
    damagedBlocksInARow_ = 0;
    caughtUpOnce_ = false;
    showState(ConnectionTexts::kLogging.get() + QStringLiteral(" ") + file.name);
    liveFile_ = file.name.toUpper();
    if (!liveFile_.contains(kCsvExtension))
        liveFile_ += kCsvExtension;
    openLiveLog(liveFile_);
}

void DeviceConnection::openLiveLog(const QString& title) {
    Log* log = logs_.find(title);
    if (!log) {
        log = logs_.add(title);
        log->setLoaded(true);
        log->setDeviceLog(true);
        log->setFileKind(QStringLiteral("CSV"));
        deviceLog_ = log;
        observer_.addDeviceLogItem(*log);
        sendDataRequest();
        return;
    }
    if (log == logs_.current()) {
        if (!observer_.selectLogAgain(*log))
            logSelected(log);
    } else if (log == deviceLog_) {
        // The log we were downloading into before the logger went: go on from where it ends.
        sendDataRequest();
    }
}

void DeviceConnection::logSelected(Log* log) {
    liveView_ =
        log && !liveFile_.isEmpty() && log->title().compare(liveFile_, Qt::CaseInsensitive) == 0;
    if (liveView_) {
        deviceLog_ = log;
        if (log->isLoaded() && putLoggerLimitsOnLiveLog())
            observer_.liveLogLimitsChanged(*log);
        if (log->isLoaded() && !dataRequestOutstanding_)
            sendDataRequest();
    }
    updateTitle();
}

void DeviceConnection::forgetLog(const Log* log) {
    if (log && log == deviceLog_) {
        deviceLog_ = nullptr;
        liveView_ = false;
    }
}

void DeviceConnection::sendDataRequest() {
    if (!deviceLog_)
        return;
    requests_.send(Requests::dataRequest(uint32_t(deviceLog_->rawSize())));
    dataRequestOutstanding_ = true;
    statusesWithoutBlock_ = 0;
    ++requestsUnanswered_;
}

// Asks again from the log's end whenever a quiet spell passes without a block: a logger that has
// caught up answers with nothing, one that stalled goes on from there.
void DeviceConnection::watchDownload() {
    if (!liveDownload_ || !deviceLog_ || !deviceLog_->isLoaded()) {
        statusesWithoutBlock_ = 0;
        return;
    }
    if (++statusesWithoutBlock_ < quietSpell())
        return;
    if (requestsUnanswered_ >= kUnansweredRequestsForEnd) {
        catchUp_ = CatchUp::NothingAfterRequestAgain;
        caughtUpOnce_ = true;
    }
    qCInfo(lcDevice).nospace() << "no data block for " << statusesWithoutBlock_
                               << " statuses: asking again from byte " << deviceLog_->rawSize();
    sendDataRequest();
}

int DeviceConnection::quietSpell() const {
    if (catchUp_ != CatchUp::Behind || caughtUpOnce_ ||
        damagedBlocksInARow_ >= kMaxDamagedBlocksInARow)
        return kBlockWaitStatuses;
    return requestsUnanswered_ == 0 ? kQuietStatuses : kRequestAnswerStatuses;
}

void DeviceConnection::onDataBlock(const DataBlock& block) {
    if (!liveDownload_ || !deviceLog_) {
        requests_.send(Requests::refuseDataBlock());
        dataRequestOutstanding_ = false;
        return;
    }
    if (const BlockFault fault = faultOf(block); fault != BlockFault::None) {
        refuseDamagedBlock(block, fault);
        return;
    }
    damagedBlocksInARow_ = 0;
    const bool isNew = deviceLog_->rawSize() < int64_t(block.offset) + block.count;
    if (isNew && !storeBlock(block)) {
        requests_.send(Requests::refuseDataBlock());
        dataRequestOutstanding_ = false;
        return;
    }
    requests_.send(Requests::confirmDataBlock(block.offset, block.count));
    noteBlockTaken(isNew);
    if (!isNew)
        return;
    const bool fromStart = block.offset == 0;
    const LoggerIdentity logger = identity();
    CsvParser::parse(*deviceLog_, fromStart, BufferEnd::Growing, &logger);
    const bool limitsPut = putLoggerLimitsOnLiveLog();
    noteFileLimitsThatDiffer();
    if (liveView_) {
        if (fromStart)
            observer_.showMessage(ConnectionTexts::kCreatingWaveMessage);
        observer_.liveLogGrew(*deviceLog_, fromStart);
        // Rows already shown may turn out to be alarms.
        if (limitsPut && !fromStart)
            observer_.liveLogLimitsChanged(*deviceLog_);
    }
}

// The link carries no checksum, so what the bytes allow is checked: bytes after a gap would
// leave zeros where the missing ones belong; a control byte, a byte that differs from the same
// byte held, or a row unlike the log's own are damage.
DeviceConnection::BlockFault DeviceConnection::faultOf(const DataBlock& block) const {
    if (int64_t(block.offset) > deviceLog_->rawSize())
        return BlockFault::PastTheEnd;
    if (!block.holdsOnlyCsvText())
        return BlockFault::ControlBytes;
    if (!agreesWithHeld(block))
        return BlockFault::AtOddsWithHeld;
    if (!completesRowsOfTheLog(block))
        return BlockFault::NoRowsOfTheLog;
    return BlockFault::None;
}

bool DeviceConnection::agreesWithHeld(const DataBlock& block) const {
    const int64_t overlap = std::min<int64_t>(deviceLog_->rawSize() - block.offset, block.count);
    return std::equal(block.data.begin(), block.data.begin() + overlap,
                      deviceLog_->rawData() + block.offset,
                      [](uint8_t byte, char held) { return char(byte) == held; });
}

bool DeviceConnection::completesRowsOfTheLog(const DataBlock& block) const {
    const int64_t overlap = std::min<int64_t>(deviceLog_->rawSize() - block.offset, block.count);
    const std::string_view added(reinterpret_cast<const char*>(block.data.data()) + overlap,
                                 size_t(block.count - overlap));
    return added.empty() || CsvRowForm::completesOnlyRowsOfItsForm(*deviceLog_, added);
}

// The start of a row held until the rest of it came: when the row then fails, the damage may lie
// in those bytes as well as in the block's, so both are fetched again.
void DeviceConnection::dropUnfinishedRow() {
    const std::string_view held(deviceLog_->rawData(), size_t(deviceLog_->rawSize()));
    const size_t lastRowEnd = held.rfind('\r');
    const size_t keep =
        lastRowEnd == std::string_view::npos ? 0 : held.find_first_not_of('\n', lastRowEnd + 1);
    deviceLog_->dropRawFrom(keep == std::string_view::npos ? int(held.size()) : int(keep));
}

// Neither stored nor confirmed: the logger sends the block again when it is asked again from the
// log's end, as it would had the block been lost.
void DeviceConnection::refuseDamagedBlock(const DataBlock& block, BlockFault fault) {
    static constexpr const char* kWhy[] = {"", "past the log's end ", "damaged, the log ends at ",
                                           "at odds with the bytes held, the log ends at ",
                                           "no rows of the log, the log ends at "};
    qCWarning(lcDevice).nospace() << "data block at " << block.offset << " of " << block.count
                                  << " bytes not taken: " << kWhy[int(fault)]
                                  << deviceLog_->rawSize();
    if (fault == BlockFault::NoRowsOfTheLog)
        dropUnfinishedRow();
    ++damagedBlocksInARow_;
    catchUp_ = CatchUp::Behind;
    requestsUnanswered_ = 0;
    if (damagedBlocksInARow_ < kMaxDamagedBlocksInARow)
        sendDataRequest();
}

// Only new bytes answer a request: a repeat of bytes held says nothing of how far the logger is.
void DeviceConnection::noteBlockTaken(bool isNew) {
    statusesWithoutBlock_ = 0;
    if (!isNew)
        return;
    requestsUnanswered_ = 0;
    catchUp_ = CatchUp::Behind;
}

bool DeviceConnection::storeBlock(const DataBlock& block) {
    return deviceLog_->putBytes(block.offset, block.count,
                                reinterpret_cast<const char*>(block.data.data()));
}

// A logger ends logging only after the last block of the file it sends: a download that ran
// until then has all of it.
void DeviceConnection::onLoggingEnded() {
    if (liveDownload_ && deviceLog_)
        catchUp_ = CatchUp::LoggingEnded;
    liveFile_.clear();
    const bool wasLogging = std::exchange(logging_, false);
    if (identified_)
        setCommandsEnabled(true);
    liveDownload_ = false;
    liveView_ = false;
    updateTitle();
    if (wasLogging)
        observer_.loggingChanged(false);
}

// Commands ----------------------------------------------------------------------------------

bool DeviceConnection::deleteAllData() {
    if (logging_)
        return false;
    requests_.send(Requests::deleteAllRecords());
    return true;
}

bool DeviceConnection::deleteData() {
    if (logging_)
        return false;
    requests_.send(Requests::deleteData());
    return true;
}

void DeviceConnection::reconnect() {
    requests_.send(Requests::reconnect());
}

void DeviceConnection::languageChanged() {
    if ((identified_ || identificationReceived_) && modelIndex_ == -1)
        showState(ConnectionTexts::kUnknownDevice.get());
    else if (!identified_ && !identificationReceived_)
        showState(idleState().get());
    updateTitle();
}

// Window state ------------------------------------------------------------------------------

QString DeviceConnection::title() const {
    QString title = QStringLiteral("Data Logger ") + modelName_;
    const Log* current = logs_.current();
    if (current && !current->title().isEmpty())
        title += QStringLiteral(" -- ") + current->title();
    if (liveView_)
        title += stringTable(ConnectionTexts::kLoggingTitleMessage);
    return title;
}

void DeviceConnection::updateTitle() {
    observer_.showTitle(title());
}

void DeviceConnection::setCommandsEnabled(bool enabled) {
    commandsEnabled_ = enabled;
    observer_.setDeviceCommandsEnabled(
        enabled, enabled && ModelTable::instance().isPhoneAlarmModel(modelIndex_));
}

TextPair DeviceConnection::idleState() const {
    return accessDenied_ ? ConnectionTexts::kNoPermission : ConnectionTexts::kNotConnected;
}

void DeviceConnection::showState(const QString& text) {
    connectionState_ = text;
    observer_.showConnectionState(text);
}

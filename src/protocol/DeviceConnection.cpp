#include "DeviceConnection.h"

#include "ConnectionObserver.h"
#include "ConnectionTexts.h"
#include "DeviceLog.h"
#include "LiveReadingsText.h"
#include "RequestSink.h"
#include "Requests.h"
#include "Responses.h"
#include "logdata/CsvParser.h"
#include "logdata/KVFile.h"
#include "logdata/LogList.h"
#include "logdata/ModelTable.h"
#include "logdata/TextTables.h"

#include <utility>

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
    askedAgain_ = false;
    catchUp_ = CatchUp::Behind;
    nameRequested_ = false;
    nameRead_ = false;
    nameBeingWritten_ = false;
    serialRead_ = false;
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
    dataRequestOutstanding_ = false;
    catchUp_ = CatchUp::Behind;
    showState(ConnectionTexts::kLogging.get() + QStringLiteral(" ") + file.name);
    liveFile_ = file.name.toUpper();
    if (!liveFile_.contains(kCsvExtension))
        liveFile_ += kCsvExtension;
    openLiveLog(liveFile_);
}

void DeviceConnection::openLiveLog(const QString& title) {
    KVFile* log = logs_.find(title);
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

void DeviceConnection::logSelected(KVFile* log) {
    liveView_ =
        log && !liveFile_.isEmpty() && log->title().compare(liveFile_, Qt::CaseInsensitive) == 0;
    if (liveView_) {
        deviceLog_ = log;
        if (log->isLoaded() && !dataRequestOutstanding_)
            sendDataRequest();
    }
    updateTitle();
}

void DeviceConnection::forgetLog(const KVFile* log) {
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
}

// Asks again, at the pace of the quiet spells, for as long as no block comes: a logger that has
// caught up answers with nothing, one that stalled goes on from the log's end.
void DeviceConnection::watchDownload() {
    if (!liveDownload_ || !deviceLog_ || !deviceLog_->isLoaded()) {
        statusesWithoutBlock_ = 0;
        return;
    }
    if (++statusesWithoutBlock_ < kBlockWaitStatuses)
        return;
    if (askedAgain_)
        catchUp_ = CatchUp::NothingAfterRequestAgain;
    qCInfo(lcDevice).nospace() << "no data block for " << kBlockWaitStatuses
                               << " statuses: asking again from byte " << deviceLog_->rawSize();
    sendDataRequest();
    askedAgain_ = true;
}

void DeviceConnection::onDataBlock(const DataBlock& block) {
    if (!liveDownload_ || !deviceLog_) {
        requests_.send(Requests::refuseDataBlock());
        dataRequestOutstanding_ = false;
        return;
    }
    const int64_t end = int64_t(block.offset) + block.count;
    // Bytes after a gap would leave zeros in the log where the missing ones belong, and a
    // damaged block would put wrong bytes there: neither is stored or confirmed, and the file is
    // asked for again from where the log ends.
    if (int64_t(block.offset) > deviceLog_->rawSize() || !block.holdsOnlyCsvText()) {
        qCWarning(lcDevice).nospace()
            << "data block at " << block.offset << " of " << block.count << " bytes not taken: "
            << (block.holdsOnlyCsvText() ? "past the log's end " : "damaged, the log ends at ")
            << deviceLog_->rawSize();
        sendDataRequest();
        return;
    }
    const bool isNew = deviceLog_->rawSize() < end;
    if (isNew && !storeBlock(block)) {
        requests_.send(Requests::refuseDataBlock());
        dataRequestOutstanding_ = false;
        return;
    }
    requests_.send(Requests::confirmDataBlock(block.offset, block.count));
    noteBlockTaken(block);
    if (!isNew)
        return;
    const bool fromStart = block.offset == 0;
    const LoggerIdentity logger = identity();
    CsvParser::parse(*deviceLog_, fromStart, BufferEnd::Growing, &logger);
    if (liveView_) {
        if (fromStart)
            observer_.showMessage(ConnectionTexts::kCreatingWaveMessage);
        observer_.liveLogGrew(*deviceLog_, fromStart);
    }
}

void DeviceConnection::noteBlockTaken(const DataBlock& block) {
    statusesWithoutBlock_ = 0;
    askedAgain_ = false;
    // A repeat of bytes from before the log's end says nothing of how far the logger is.
    if (int64_t(block.offset) + block.count >= deviceLog_->rawSize())
        catchUp_ = block.isShort() ? CatchUp::LastBlockShort : CatchUp::Behind;
}

bool DeviceConnection::storeBlock(const DataBlock& block) {
    return deviceLog_->putBytes(block.offset, block.count,
                                reinterpret_cast<const char*>(block.data.data()));
}

void DeviceConnection::onLoggingEnded() {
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
    const KVFile* current = logs_.current();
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

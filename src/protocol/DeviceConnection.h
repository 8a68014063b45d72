#pragma once

#include "link/hid/Notice.h"
#include "logdata/record/LoggerIdentity.h"
#include "logdata/values/TextTables.h"
#include "protocol/messages/DecodedResponses.h"
#include "protocol/messages/DeviceName.h"
#include "protocol/messages/MessageCodes.h"

#include <QString>
#include <array>
#include <optional>
#include <span>

class ConnectionObserver;
class Log;
class LogList;
class RequestSink;

// The conversation with the connected logger and what it has told so far. The logger sends its
// status again and again; each status makes the connection ask for the next thing it lacks
// (protocol kind, identification, name, serial number, live file; the alarm limits beside
// them), and while the logger logs, the bytes of its live file are fetched block by block into
// the device log, which has the logger's alarm limits until the file's own rows give them.
class DeviceConnection {
public:
    // Status responses a name request may go unanswered before it is asked again: a lost answer
    // would otherwise hold the conversation at the name until the logger is removed.
    static constexpr int kNameWaitStatuses = 24; // about 12 s at two statuses a second
    // The same for the alarm limits, whose wait holds up nothing else.
    static constexpr int kLimitsWaitStatuses = 10;

    // Status responses a download that has caught up may go without a data block before the
    // data request is sent again from where the device log ends: about 10 s at two statuses a
    // second. A logger that gave up a block whose confirmation it never heard would otherwise
    // leave the download stalled.
    static constexpr int kBlockWaitStatuses = 20;
    // A logger may send blocks of any size up to the most a block holds, so no block tells that
    // it has no more. Until the download has first caught up, it asks again from the end it
    // holds after a short quiet spell (longer than the link takes to send a lost confirmation
    // again, which the logger waits for), and it has caught up once that many such requests in
    // a row brought no new byte, each within its spell of statuses. Afterwards it asks at the
    // pace above: a logger that goes on logging sends its new rows by itself.
    static constexpr int kQuietStatuses = 7;
    static constexpr int kRequestAnswerStatuses = 3;
    static constexpr int kUnansweredRequestsForEnd = 2;
    // Damaged blocks in a row after which the connection no longer asks again at once, but at the
    // pace of a download that has caught up: a logger whose blocks never arrive whole cannot
    // keep the conversation busy with them.
    static constexpr int kMaxDamagedBlocksInARow = 8;

    // How far the live download has come with the logger's file.
    enum class CatchUp {
        Behind,
        // Data requests from the end of the device log brought no new byte: the logger had no
        // more then.
        NothingAfterRequestAgain,
        // The logger ended logging after it had sent the last block of its file.
        LoggingEnded,
    };

    DeviceConnection(LogList& logs, RequestSink& requests, ConnectionObserver& observer);

    void handleMessage(const MessageBuffer& message);
    void handleNotice(Notice notice);
    // The tree's selection handling calls this on every selection: the live log selected becomes
    // the device log shown live, and its download continues from what it holds.
    void logSelected(Log* log);
    // The log is about to be destroyed.
    void forgetLog(const Log* log);
    // The label again in a new language.
    void languageChanged();

    // Device commands that act on the logger directly (after the user's confirmation). False
    // when the logger is logging and nothing was sent.
    bool deleteAllData();
    bool deleteData();
    void reconnect();

    QString title() const;

    int protocolKind() const { return protocolKind_; }
    bool identificationReceived() const { return identificationReceived_; }
    bool isIdentified() const { return identified_; }
    const QString& modelName() const { return modelName_; }
    int modelIndex() const { return modelIndex_; }
    const DeviceName& deviceName() const { return deviceName_; }
    bool isNameRead() const { return nameRead_; }
    const QString& serialNumber() const { return serialNumber_; }
    bool isSerialRead() const { return serialRead_; }
    // The logger's alarm limits as last read; none before they came or while the model is
    // unknown.
    const std::optional<AlarmLimits>& loggerLimits() const { return loggerLimits_; }
    // After the limits were written or the units switched: read again from the next status on.
    void readLimitsAgain();
    bool isLogging() const { return logging_; }
    const std::array<bool, 2>& unitFlags() const { return unitFlags_; }
    const std::array<uint8_t, 4>& unitIndexes() const { return unitIndexes_; }
    // The live file as its log is titled: upper case, with ".CSV".
    const QString& liveFile() const { return liveFile_; }
    bool isLiveDownload() const { return liveDownload_; }
    bool isLiveView() const { return liveView_; }
    bool isDataRequestOutstanding() const { return dataRequestOutstanding_; }
    CatchUp catchUp() const { return catchUp_; }
    // Blocks in a row that were neither stored nor confirmed because they were damaged.
    int damagedBlocksInARow() const { return damagedBlocksInARow_; }
    Log* deviceLog() const { return deviceLog_; }
    bool deviceCommandsEnabled() const { return commandsEnabled_; }
    const QString& connectionState() const { return connectionState_; }
    // The logger is plugged in but cannot be opened for lack of rights (the last notice said so).
    bool isAccessDenied() const { return accessDenied_; }
    LoggerIdentity identity() const;

    // The alarm dialog (AlarmDialog) keeps the units up to date: the unit index of each channel
    // from the alarm limits it reads (kind 2), the unit flags from the status responses it takes
    // before the main window (kind 1).
    void setUnitIndex(int channel, uint8_t unitIndex) {
        if (channel >= 0 && channel < int(unitIndexes_.size()))
            unitIndexes_[size_t(channel)] = unitIndex;
    }
    void setUnitFlags(const std::array<bool, 2>& flags) { unitFlags_ = flags; }
    // The properties dialog (PropertiesDialog) reads the name and serial number that are still
    // missing and renames the logger; it keeps the connection's state of both up to date, so
    // that the main window neither asks for them twice nor keeps a name the logger no longer has.
    bool isNameRequested() const { return nameRequested_; }
    bool isNameBeingWritten() const { return nameBeingWritten_; }
    void markNameRequested();
    void setNameSegment(NameSegment segment,
                        std::span<const uint8_t, DeviceName::kSegmentBytes> bytes);
    void markNameRead();
    void setSerialNumber(const QString& serial);
    void setNameBeingWritten(bool writing) { nameBeingWritten_ = writing; }
    // After a rename: the name is read again from the next status on.
    void forgetName();

private:
    void onStatus(const DeviceStatus& status);
    void takeStatusFields(const DeviceStatus& status);
    void sendNextRequest(const DeviceStatus& status);
    bool askForName();
    void onIdentification(const Identification& identification);
    void onNameSegment(const NameSegmentResponse& segment);
    void onSerialNumber(const SerialNumber& serial);
    bool askForLimitsNow();
    void onAlarmLimits(const AlarmLimits& limits);
    bool putLoggerLimitsOnLiveLog();
    void noteFileLimitsThatDiffer();
    void onDataBlock(const DataBlock& block);
    bool storeBlock(const DataBlock& block);
    enum class BlockFault { None, PastTheEnd, ControlBytes, AtOddsWithHeld, NoRowsOfTheLog };
    BlockFault faultOf(const DataBlock& block) const;
    bool agreesWithHeld(const DataBlock& block) const;
    bool completesRowsOfTheLog(const DataBlock& block) const;
    void dropUnfinishedRow();
    void refuseDamagedBlock(const DataBlock& block, BlockFault fault);
    void noteBlockTaken(bool isNew);
    void watchDownload();
    int quietSpell() const;
    void onLiveFile(const LiveFile& file);
    void openLiveLog(const QString& title);
    void onLoggingEnded();
    void clearConnection();
    void sendDataRequest();
    void setCommandsEnabled(bool enabled);
    void showState(const QString& text);
    // The label while no logger talks: none there, or one that cannot be opened.
    TextPair idleState() const;
    void updateTitle();

    LogList& logs_;
    RequestSink& requests_;
    ConnectionObserver& observer_;

    int protocolKind_ = -1;
    bool identificationReceived_ = false;
    bool identified_ = false;
    QString modelName_;
    int modelIndex_ = -1;
    DeviceName deviceName_;
    bool nameRequested_ = false;
    bool nameRead_ = false;
    bool nameBeingWritten_ = false;
    int statusesSinceNameRequest_ = 0;
    QString serialNumber_;
    bool serialRead_ = false;
    std::optional<AlarmLimits> loggerLimits_;
    bool limitsRequested_ = false;
    int statusesSinceLimitsRequest_ = 0;
    bool limitsDifferenceTold_ = false; // for the live file of this download
    bool logging_ = false;
    std::array<bool, 2> unitFlags_{};
    std::array<uint8_t, 4> unitIndexes_{};
    QString liveFile_;
    bool liveDownload_ = false;
    bool liveView_ = false;
    bool dataRequestOutstanding_ = false;
    int statusesWithoutBlock_ = 0;
    int requestsUnanswered_ = 0; // data requests from the log's end that brought no new byte
    bool caughtUpOnce_ = false;  // since the live file was announced
    int damagedBlocksInARow_ = 0;
    CatchUp catchUp_ = CatchUp::Behind;
    Log* deviceLog_ = nullptr;
    bool commandsEnabled_ = false;
    bool accessDenied_ = false;
    QString connectionState_;
};

#pragma once

#include "SettingsConversation.h"
#include "logdata/TextTables.h"
#include "protocol/DeviceDateTime.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

// The clock dialog's conversation: the logger's clock as its status responses carry it, beside
// this computer's local time, and the setting of the logger's clock to the local time.
//
// A set-clock request is sent again, with the then current local time, until the logger
// confirms it: the dialog calls tick() every 250 ms, and the fifth tick after a send sends
// again, without limit, for as long as the dialog is open.
class ClockConversation : public SettingsConversation {
public:
    using LocalClock = std::function<DeviceDateTime()>;

    static constexpr uint8_t kStatusRetries = 100;
    static constexpr int kTickMs = 250;
    // Ticks after a send that pass without a resend; the next one sends again.
    static constexpr int kTicksBeforeResend = 4;
    // The logger confirms a set clock with this in byte 2, rather than the request's code.
    static constexpr uint8_t kClockConfirmed = 1;

    static constexpr TextPair kCaption{u"Synchronize Time", u"同步时间"};
    static constexpr TextPair kLocalLabel{u"Local date and time:", u"本地时间："};
    static constexpr TextPair kDeviceLabel{u"Device date and time:", u"设备时间："};
    // The logger's time before it has been read.
    static constexpr TextPair kGettingTime{u"Getting time...", u"正在获取时间……"};
    static constexpr TextPair kSync{u"Sync", u"同步"};
    // The status before the logger's clock has come.
    static constexpr TextPair kOpening{u"Loading from device...", u"点击“同步”进行时间同步"};
    static constexpr TextPair kSetting{u"Setting the device...", u"正在进行同步……"};
    static constexpr TextPair kSynced{u"Setting successfully!", u"同步成功"};

    enum class State { Opening, Loaded, Syncing, Synced };

    // The computer's local time, read at every tick and every send: the system's by default.
    ClockConversation(RequestSink& requests, DeviceConnection& connection,
                      LocalClock localClock = systemLocalTime);

    void open() override;
    bool handleMessage(const MessageBuffer& message) override;
    // One 250 ms tick: the local time moves on, and a pending set is sent again when due.
    void tick();
    // Sets the logger's clock to the local time now.
    void sync();

    State state() const { return state_; }
    bool isSyncPending() const { return syncPending_; }
    int ticksSinceSend() const { return ticksSinceSend_; }
    // The logger's clock from its last status response; none before one of a known protocol
    // kind came.
    const std::optional<DeviceDateTime>& deviceTime() const { return deviceTime_; }
    DeviceDateTime localTime() const { return localClock_(); }
    // Sync can be used: the logger is not logging.
    bool canSync() const;

    QString statusText(int lang) const;
    QString deviceTimeText(int lang) const;
    QString localTimeText() const { return dateTimeText(localTime()); }

    // "2024-3-5 8:0:0": four-digit year, then month, day, hour, minute and second without
    // leading zeros.
    static QString dateTimeText(const DeviceDateTime& time);
    static DeviceDateTime systemLocalTime();

private:
    LocalClock localClock_;
    State state_ = State::Opening;
    bool syncPending_ = false;
    int ticksSinceSend_ = 0;
    std::optional<DeviceDateTime> deviceTime_;
};

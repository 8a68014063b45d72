#pragma once

#include "logdata/values/TextTables.h"
#include "protocol/messages/DeviceDateTime.h"
#include "settings/conversations/SettingsConversation.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

// The clock dialog's conversation: the logger's clock as its status responses carry it, beside
// this computer's local time, and the setting of the logger's clock to the local time.
//
// A set-clock request is sent again, with the then current local time, until the logger
// confirms it: the dialog calls tick() every 250 ms, and the fifth tick after a send sends
// again, without limit, for as long as the dialog is open. The link never sends a set again
// itself: its resend would carry the time of the first attempt.
//
// A confirmed set is read back from the next status response: a clock more than 2 s off the
// local time (the set waited in the link, or one of an earlier attempt came late) is set again,
// a few times; then the conversation gives up and says how far off the logger's clock is.
class ClockConversation : public SettingsConversation {
public:
    using LocalClock = std::function<DeviceDateTime()>;

    static constexpr uint8_t kStatusRetries = 100;
    static constexpr int kTickMs = 250;
    // Ticks after a send that pass without a resend; the next one sends again.
    static constexpr int kTicksBeforeResend = 4;
    // The logger confirms a set clock with this in byte 2, rather than the request's code.
    static constexpr uint8_t kClockConfirmed = 1;
    // The most a clock read back may stand off the local time and count as set.
    static constexpr int64_t kToleranceSeconds = 2;
    // Sets sent again for a clock read back too far off, before the conversation gives up.
    static constexpr int kMaxSetsAfterReadBack = 3;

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
    static constexpr TextPair kReadingBack{u"Reading the device's clock back...",
                                           u"正在读回设备时间……"};
    // %1: how far off, as DeviceClockOffset says it.
    static constexpr TextPair kStillOff{u"The device's clock is still %1: press Sync to try again.",
                                        u"设备时间仍%1：请点击“同步”重试。"};

    // ReadingBack: the logger confirmed a set and its clock is awaited. StillOff: the clock read
    // back stayed off through every set again.
    enum class State { Opening, Loaded, Syncing, ReadingBack, Synced, StillOff };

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
    // The logger's clock minus the local time when that status response came; none before one
    // came or for a clock that is no date and time.
    std::optional<int64_t> deviceOffsetSeconds() const { return deviceOffset_; }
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
    void sendSet();
    void takeStatusClock(const DeviceDateTime& clock);
    void judgeReadBack();

    LocalClock localClock_;
    State state_ = State::Opening;
    bool syncPending_ = false;
    bool setSent_ = false;
    int ticksSinceSend_ = 0;
    int setsAfterReadBack_ = 0;
    std::optional<DeviceDateTime> deviceTime_;
    std::optional<int64_t> deviceOffset_;
};

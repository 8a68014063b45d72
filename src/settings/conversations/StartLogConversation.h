#pragma once

#include "logdata/values/TextTables.h"
#include "protocol/messages/DecodedResponses.h"
#include "settings/conversations/SettingsConversation.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// The start page's conversation: the logger's status, then in a chain its alarm limits, free
// capacity, log interval and timed start, each asked for by the answer before it (and by any
// later status while it is still unread), each taken once until the page is read again; and
// the start of logging now.
class StartLogConversation : public SettingsConversation {
public:
    static constexpr TextPair kCaption{u"Start Log", u"启动记录仪"};
    static constexpr TextPair kStartNow{u"Start Now", u"立即启动"};
    static constexpr TextPair kStartManual{u"Start Manual", u"手动启动"};
    static constexpr TextPair kStartOnTime{u"Start On Time", u"定时启动"};
    static constexpr TextPair kClose{u"Close", u"关闭"};
    static constexpr TextPair kProperties{u"Properties", u"设备属性"};
    static constexpr TextPair kAlarmSet{u"Alarm Set", u"报警设置"};
    static constexpr TextPair kDelete{u"Delete", u"删除数据"};
    static constexpr TextPair kLogInterval{u"Log Interval", u"记录间隔"};
    // The label prefixes; each value is shown after its prefix.
    static constexpr TextPair kModel{u"Model: ", u"型号："};
    static constexpr TextPair kAlarmSettings{u"Alarm Settings: ", u"报警设置："};
    static constexpr TextPair kFreeCapacity{u"Free Capacity: ", u"剩余容量："};
    static constexpr TextPair kLogIntervalTime{u"Log Interval Time: ", u"记录间隔："};
    static constexpr TextPair kCanLogTime{u"Can Log Time: ", u"预计可记录时间："};
    static constexpr TextPair kStartTimer{u"Start Timer: ", u"定时启动："};

    using SettingsConversation::SettingsConversation;

    // Reads the whole page afresh: every value is taken again from its next answer.
    void open() override;
    bool handleMessage(const MessageBuffer& message) override;
    void startNow();

    // A status response has come since the page was read: the start buttons may be used.
    bool hasStatus() const { return hasStatus_; }
    bool hasAlarmLimits() const { return alarmLimits_.has_value(); }
    bool hasFreeCapacity() const { return freeCapacity_.has_value(); }
    bool hasInterval() const { return interval_.has_value(); }
    bool hasTimedStart() const { return timedStart_.has_value(); }
    // Kind 1: the unit flags of channels 1 and 2 from the last status (0 first unit, 1 second).
    const std::array<uint8_t, 2>& unitFlags() const { return unitFlags_; }

    // The texts of the page, each its prefix followed by the value once it has been read.
    QString modelLabel(int lang) const;
    // One line per channel of the model, empty until the limits are read.
    QString alarmSummary(int lang) const;
    QString freeCapacityLabel(int lang) const;
    QString intervalLabel(int lang) const;
    QString canLogTimeLabel(int lang) const;
    QString timerLabel(int lang) const;

    // How long the free memory lasts: hundreds of records times the interval, in seconds.
    static uint64_t canLogSeconds(uint16_t hundredsOfRecords, uint32_t intervalSeconds);
    // " 11 days 2 : 40 : 0": the day part only from one day on.
    static QString canLogText(uint64_t seconds, int lang);
    // " 0 : 1 : 0": hours, minutes and seconds of an interval.
    static QString intervalText(uint32_t seconds);
    // "2014-3-5 8:0:0" for a set timed start, else "OFF" / "未设置".
    static QString timedStartText(const TimedStart& timedStart, int lang);

private:
    void onStatus(const MessageBuffer& message);
    void sendNextRequest();
    void onAlarmLimits(const MessageBuffer& message);
    void onFreeCapacity(const MessageBuffer& message);
    void onInterval(const MessageBuffer& message);
    void onTimedStart(const MessageBuffer& message);
    QString channelSummary(int channel, int lang) const;

    bool hasStatus_ = false;
    std::array<uint8_t, 2> unitFlags_{};
    std::optional<AlarmLimits> alarmLimits_;
    std::optional<uint16_t> freeCapacity_;
    std::optional<uint32_t> interval_;
    std::optional<TimedStart> timedStart_;
};

#pragma once

#include "logdata/values/TextTables.h"
#include "settings/conversations/SettingPhase.h"
#include "settings/conversations/SettingsConversation.h"

#include <QString>
#include <cstdint>
#include <optional>

// The interval dialog's conversation: the logger's log interval read and shown as hours,
// minutes and seconds in three lists, the user's choice in them, and the new interval written.
//
// The lists never offer 0:0:0 (the logger takes no interval of 0), and the hour list ends at
// 24, so the dialog can write 1 to 89999 seconds. While the logger logs the lists stay locked.
class IntervalConversation : public SettingsConversation {
public:
    static constexpr uint8_t kRetries = 100;
    static constexpr int kMaxHours = 24; // items "0" to "24"
    static constexpr int kMaxMinutes = 59;
    static constexpr int kMaxSeconds = 59;
    // The longest interval the lists can show: 24:59:59.
    static constexpr uint32_t kLongestInterval = kMaxHours * 3600 + 59 * 60 + 59;

    static constexpr TextPair kCaption{u"Set Interval Time", u"设置记录间隔时间"};
    static constexpr TextPair kHour{u"Hour", u"小时"};
    static constexpr TextPair kMinute{u"Minute", u"分钟"};
    static constexpr TextPair kSecond{u"Second", u"秒"};
    // The tool's refusal of an interval the lists cannot show, %1 the text given.
    static constexpr TextPair kInvalidInterval{
        u"Invalid log interval: %1. It must be a whole number of seconds from 1 to 89999.",
        u"记录间隔无效：%1。记录间隔应为 1 到 89999 之间的整秒数。"};

    enum class List { Hours, Minutes, Seconds };

    using SettingsConversation::SettingsConversation;

    void open() override;
    bool handleMessage(const MessageBuffer& message) override;

    // The user chose item `value` of a list; the other lists may follow (see the rules in the
    // .cpp).
    void choose(List list, int value);
    // Writes the interval the lists show (0:0:0, which they never offer, as 1 second).
    void set();
    // Shows seconds in the lists and writes it; false, with nothing sent, when the lists cannot
    // show it (0, or above kLongestInterval).
    bool set(uint32_t seconds);

    // The item selected in a list; none while nothing is (before the interval came, and in the
    // hour list for an interval from the logger of more than 24 hours).
    std::optional<int> selected(List list) const;
    // The interval the lists show, as Set writes it.
    uint32_t chosenInterval() const;
    // The interval as the logger last told it.
    std::optional<uint32_t> loggerInterval() const { return loggerInterval_; }
    // The lists and Set can be used: the logger is not logging.
    bool canSet() const;
    const SettingPhase& phase() const { return phase_; }
    QString statusText(int lang) const { return phase_.statusText(lang); }

    // Whole seconds from 1 to kLongestInterval, digits only; none for anything else.
    static std::optional<uint32_t> parseInterval(const QString& text);

private:
    void show(uint32_t seconds);
    int shown(List list) const;

    std::optional<int> hours_;
    std::optional<int> minutes_;
    std::optional<int> seconds_;
    std::optional<uint32_t> loggerInterval_;
    SettingPhase phase_;
};

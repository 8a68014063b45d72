#pragma once

#include "logdata/values/TextTables.h"
#include "protocol/messages/DecodedResponses.h"
#include "settings/conversations/SettingsConversation.h"

#include <QDateTime>
#include <optional>

// The timed start's conversation: the logger's status and its password are read first (the
// password's value is not used, and it is never kept), then the date and time the logger is to
// start logging at are written. The timed start can be read back to see that the logger took it.
class StartTimerConversation : public SettingsConversation {
public:
    static constexpr TextPair kCaption{u"Set Start Timer", u"定时启动"};
    static constexpr TextPair kOk{u"OK", u"确定"};
    static constexpr TextPair kCancel{u"Cancel", u"取消"};
    // The latest moment the logger takes: its year field goes up to 2099.
    static QDateTime latest();

    using SettingsConversation::SettingsConversation;

    void open() override;
    bool handleMessage(const MessageBuffer& message) override;

    // Arms the timed start at the date and time given (a year from 2100 on is sent as 2099).
    void arm(const QDate& date, const QTime& time);
    // Asks for the timed start the logger holds.
    void readBack();

    // The password's answer has come: the logger is listening.
    bool hasPasswordAnswer() const { return passwordAnswered_; }
    // The timed start read back, once its answer has come.
    const std::optional<TimedStart>& readBackValue() const { return readBack_; }

    static DeviceDateTime deviceDateTime(const QDate& date, const QTime& time);

private:
    bool passwordAnswered_ = false;
    bool readingBack_ = false;
    std::optional<TimedStart> readBack_;
};

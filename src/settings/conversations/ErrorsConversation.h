#pragma once

#include "logdata/values/TextTables.h"
#include "settings/conversations/SettingsConversation.h"

#include <QString>
#include <cstdint>

// The errors dialog's conversation: the alarms and the memory-full condition of the logger as
// its status response flags them, and their clearing.
class ErrorsConversation : public SettingsConversation {
public:
    static constexpr uint8_t kRetries = 100;

    static constexpr TextPair kCaption{u"Device Errors and Alarms", u"设备错误和警告"};
    static constexpr TextPair kListHeader{u"Errors and alarms list:", u"错误和警告列表："};
    static constexpr TextPair kNoErrors{u"Device has no error or alarm", u"设备当前没有错误或警告"};
    static constexpr TextPair kMax{u"Max", u"最大值"};
    static constexpr TextPair kMin{u"Min", u"最小值"};
    static constexpr TextPair kAlarm{u"Alarm", u"警告"};
    static constexpr TextPair kDeviceFull{u"Device is full", u"设备记录空间已满"};
    // A flagged channel that the model does not have is named by its number.
    static constexpr TextPair kChannel{u"Channel ", u"通道"};

    using SettingsConversation::SettingsConversation;

    void open() override;
    bool handleMessage(const MessageBuffer& message) override;
    // Clears errors and alarms in the logger, then reads the status that shows what is left.
    void reset();

    // A status response has come: the header is set and Reset may be used.
    bool hasFlags() const { return hasFlags_; }
    uint16_t alarmBits() const { return alarmBits_; }
    // Empty until the first status response.
    QString header(int lang) const;
    // One line per flag set, each ended by CR LF.
    QString list(int lang) const;

private:
    QString channelName(int channel, int lang) const;

    bool hasFlags_ = false;
    uint16_t alarmBits_ = 0;
    int protocolKind_ = -1;
};

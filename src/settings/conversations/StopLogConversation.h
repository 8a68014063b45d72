#pragma once

#include "logdata/values/TextTables.h"
#include "settings/conversations/SettingsConversation.h"

#include <QString>
#include <QStringView>
#include <cstdint>

// The stop dialog's conversation: the logger hands over its password, and stop logging is sent
// only when what the user typed equals it. The check is ours; the logger stops on the request
// alone. The password is kept only as long as the conversation, and never shown.
//
// The stop itself is not answered; a later status response shows the logger no longer
// logging. Stop is sent only while the main window knows the logger logging: a logger that does
// not log answers a stop with "logging ended", which ends the main window's download of the
// log it finished last before every byte of it has come.
class StopLogConversation : public SettingsConversation {
public:
    static constexpr uint8_t kRetries = 1;

    static constexpr TextPair kCaption{u"Log Stop", u"停止记录"};
    static constexpr TextPair kPasswordLabel{u"Password:", u"密码："};
    static constexpr TextPair kStop{u"Stop", u"确定"};
    static constexpr TextPair kWrongPassword{u"The password is not correct, please tray again. ",
                                             u"密码不正确，请重试"};
    static constexpr TextPair kWrongPasswordCaption{u"Password Error", u"密码错误"};
    static constexpr TextPair kNotLogging{u"The logger is not logging: there is nothing to stop.",
                                          u"记录仪没有在记录：无需停止。"};

    using SettingsConversation::SettingsConversation;

    // Reads the status first; the password is asked for on every status until it has come.
    void open() override;
    bool handleMessage(const MessageBuffer& message) override;

    // Sends stop logging when typed equals the logger's password and the logger logs; false,
    // with nothing sent, when it does not (or the password has not come yet), or !canStop().
    bool stop(QStringView typed);
    // The main window knows the logger logging.
    bool canStop() const;
    // Typed equals the logger's password, which has come.
    bool isPasswordRight(QStringView typed) const;

    bool isPasswordRead() const { return passwordRead_; }
    bool isStopSent() const { return stopSent_; }
    // A status response after the stop showed the logger not logging.
    bool isStopConfirmed() const { return stopConfirmed_; }

private:
    // Above 9999 while unread and once used, so that no entry of four digits equals it.
    static constexpr uint32_t kNoPassword = 10000;

    bool passwordRead_ = false;
    uint32_t password_ = kNoPassword;
    bool stopSent_ = false;
    bool stopConfirmed_ = false;
};

#pragma once

#include "logdata/values/TextTables.h"
#include "settings/conversations/SettingPhase.h"
#include "settings/conversations/SettingsConversation.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

// The password dialog's conversation: the logger's password read, the old one checked against
// it, the new one (typed twice) written. The checks are ours; the logger takes any password of
// four digits. The password is kept only as long as the conversation, and never shown.
class PasswordConversation : public SettingsConversation {
public:
    static constexpr uint8_t kRetries = 100;

    static constexpr TextPair kCaption{u"Set Password", u"设置口令"};
    static constexpr TextPair kOldLabel{u"Old Password:", u"原口令："};
    static constexpr TextPair kNewLabel{u"New Password:", u"新口令："};
    static constexpr TextPair kConfirmLabel{u"Confirm:", u"新口令确认："};
    static constexpr TextPair kInvalidOld{u"Invalid old password!", u"原密码不符！"};
    static constexpr TextPair kOutOfRange{u"New password must be in 0000-9999!",
                                          u"新密码应在0000-9999范围内！"};
    static constexpr TextPair kMismatch{u"Two new passwords are not same!",
                                        u"两次输入密码不相同！"};

    // What became of Set: sent, or refused by one of the checks, which are made in this order.
    enum class Outcome { Sent, InvalidOld, OutOfRange, Mismatch };

    using SettingsConversation::SettingsConversation;

    void open() override;
    // Only the logger's responses go on to the main window, not its confirmations.
    bool handleMessage(const MessageBuffer& message) override;

    Outcome set(QStringView oldPassword, QStringView newPassword, QStringView confirmation);

    // The edits can be used: a password response has come.
    bool isPasswordRead() const { return password_.has_value(); }
    // Counts up when the logger confirmed a new password: the dialog empties its edits.
    int confirmedChanges() const { return confirmedChanges_; }
    const SettingPhase& phase() const { return phase_; }
    QString statusText(int lang) const { return phase_.statusText(lang); }

    // The text of a refusal and the caption of its box: the dialog's caption and " Errors".
    static QString refusalText(Outcome outcome, int lang);
    static QString refusalCaption(int lang);

private:
    std::optional<uint16_t> password_;
    std::optional<uint16_t> sent_;
    int confirmedChanges_ = 0;
    SettingPhase phase_;
};

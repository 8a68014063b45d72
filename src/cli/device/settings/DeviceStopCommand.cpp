#include "cli/device/settings/DeviceStopCommand.h"

#include "cli/CliOutput.h"
#include "cli/ExitCode.h"
#include "cli/SecretInput.h"
#include "cli/device/settings/SettingsSession.h"
#include "protocol/DeviceConnection.h"
#include "settings/conversations/StopLogConversation.h"

#include <unistd.h>

namespace {
constexpr TextPair kWaitingForPassword{u"the logger's password", u"记录仪密码"};
constexpr TextPair kWaitingForStop{u"a status that shows the logger stopped",
                                   u"显示记录仪已停止记录的状态"};
constexpr TextPair kStopped{u"Logging stopped.", u"已停止记录。"};
} // namespace

DeviceStopCommand::~DeviceStopCommand() {
    SecretInput::wipe(password_);
}

int DeviceStopCommand::prepare(CliOutput& out, int lang) {
    SecretInput input(STDIN_FILENO);
    std::optional<QString> typed = input.readLine(StopLogConversation::kPasswordLabel.get(lang));
    if (!typed) {
        out.error(SecretInput::kNoInput.get(lang));
        return ExitInvalidInput;
    }
    password_ = std::move(*typed);
    return ExitSuccess;
}

int DeviceStopCommand::talk(SettingsSession& session) {
    const int lang = session.lang();
    CliOutput& out = session.out();
    if (!session.connection().isLogging()) {
        out.error(StopLogConversation::kNotLogging.get(lang));
        return ExitDeviceFailed;
    }
    StopLogConversation conversation(session.requests(), session.connection());
    return readAndChange(
        session,
        {.conversation = conversation,
         .isRead = [&conversation] { return conversation.isPasswordRead(); },
         .waitingForRead = kWaitingForPassword,
         .change = [this, &conversation, &out, lang] { return stop(conversation, out, lang); },
         .isConfirmed = [&conversation] { return conversation.isStopConfirmed(); },
         .waitingForConfirmation = kWaitingForStop,
         .finish = showWhenDone([&out, lang] { out.line(kStopped.get(lang)); })});
}

int DeviceStopCommand::stop(StopLogConversation& conversation, CliOutput& out, int lang) {
    int result = ExitSuccess;
    if (!conversation.stop(password_)) {
        // The logger may have stopped by itself since it was found logging.
        const bool notLogging = conversation.isPasswordRight(password_) && !conversation.canStop();
        out.error(notLogging ? StopLogConversation::kNotLogging.get(lang)
                             : StopLogConversation::kWrongPassword.get(lang));
        result = notLogging ? ExitDeviceFailed : ExitInvalidInput;
    }
    SecretInput::wipe(password_);
    return result;
}

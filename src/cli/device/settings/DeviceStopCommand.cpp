#include "cli/device/settings/DeviceStopCommand.h"

#include "cli/CliOutput.h"
#include "cli/CommandLine.h"
#include "cli/ExitCode.h"
#include "cli/SecretInput.h"
#include "cli/device/settings/SettingsArguments.h"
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

int DeviceStopCommand::run(const CommandLine& line, CliOutput& out) {
    const int lang = line.language();
    SettingsArguments arguments(line.settingsArguments());
    if (const int problem = arguments.checkAllTaken(out, lang))
        return problem;
    SecretInput input(STDIN_FILENO);
    std::optional<QString> typed = input.readLine(StopLogConversation::kPasswordLabel.get(lang));
    if (!typed) {
        out.error(SecretInput::kNoInput.get(lang));
        return ExitInvalidInput;
    }

    SettingsSession session(line, out);
    int result = session.connect();
    if (result == ExitSuccess && !session.connection().isLogging()) {
        out.error(StopLogConversation::kNotLogging.get(lang));
        result = ExitDeviceFailed;
    }
    StopLogConversation stop(session.requests(), session.connection());
    if (result == ExitSuccess) {
        stop.open();
        result = session.runUntil(
            stop, [&stop] { return stop.isPasswordRead(); }, kWaitingForPassword.get(lang));
    }
    if (result == ExitSuccess && !stop.stop(*typed)) {
        // The logger may have stopped by itself since it was found logging.
        const bool notLogging = stop.isPasswordRight(*typed) && !stop.canStop();
        out.error(notLogging ? StopLogConversation::kNotLogging.get(lang)
                             : StopLogConversation::kWrongPassword.get(lang));
        result = notLogging ? ExitDeviceFailed : ExitInvalidInput;
    }
    SecretInput::wipe(*typed);
    if (result != ExitSuccess)
        return result;
    result = session.runUntil(
        stop, [&stop] { return stop.isStopConfirmed(); }, kWaitingForStop.get(lang));
    session.close();
    if (result == ExitSuccess)
        out.line(kStopped.get(lang));
    return result;
}

/*
 * Stops logging after comparing a typed password with the one read from the logger. The password
 * is read from standard input before the logger is contacted, is passed by reference through
 * stopLogging() to sendStop(), and is wiped there and again in run(). The shared steps read the
 * logger's password, send the stop and wait for its confirmation.
 */
#include "cli/device/settings/DeviceStopCommand.h"

#include "cli/CliOutput.h"
#include "cli/ExitCode.h"
#include "cli/SecretInput.h"
#include "cli/device/settings/SettingsCommand.h"
#include "cli/device/settings/SettingsSession.h"
#include "protocol/DeviceConnection.h"
#include "settings/conversations/StopLogConversation.h"

#include <optional>
#include <unistd.h>
#include <utility>

namespace {
constexpr TextPair kWaitingForPassword{u"the logger's password", u"记录仪密码"};
constexpr TextPair kWaitingForStop{u"a status that shows the logger stopped",
                                   u"显示记录仪已停止记录的状态"};
constexpr TextPair kStopped{u"Logging stopped.", u"已停止记录。"};

// The password, one line from standard input. ExitSuccess with *password set, or
// ExitInvalidInput once the message is written.
int readPassword(QString* password, CliOutput& out, int lang) {
    SecretInput input(STDIN_FILENO);
    std::optional<QString> typed = input.readLine(StopLogConversation::kPasswordLabel.get(lang));
    if (!typed) {
        out.error(SecretInput::kNoInput.get(lang));
        return ExitInvalidInput;
    }
    *password = std::move(*typed);
    return ExitSuccess;
}

// ExitSuccess once the stop is sent, or the exit code once the refusal is written. The password
// is wiped either way.
int sendStop(StopLogConversation& stop, QString& password, CliOutput& out, int lang) {
    int result = ExitSuccess;
    // stop() returns false both for a wrong password and for a logger that cannot be stopped now,
    // so the cause is worked out afterwards. If both apply, the wrong password is what gets
    // reported.
    if (!stop.stop(password)) {
        // The logger may have stopped by itself since it was found logging.
        const bool notLogging = stop.isPasswordRight(password) && !stop.canStop();
        out.error(notLogging ? StopLogConversation::kNotLogging.get(lang)
                             : StopLogConversation::kWrongPassword.get(lang));
        result = notLogging ? ExitDeviceFailed : ExitInvalidInput;
    }
    // Has to follow the checks above, since isPasswordRight() still needs the typed text.
    SecretInput::wipe(password);
    return result;
}

int stopLogging(SettingsSession& session, QString& password) {
    const int lang = session.lang();
    CliOutput& out = session.out();
    // Refuses an idle logger before the conversation is opened, so its password is not requested
    // for nothing.
    if (!session.connection().isLogging())
        return session.refused(StopLogConversation::kNotLogging);
    StopLogConversation stop(session.requests(), session.connection());
    // No read-back is asked for, so finish receives the result of the wait for the confirmation
    // and prints the message only if that wait succeeded.
    return SettingsCommand::readAndChange(
        session,
        {.conversation = stop,
         .isRead = [&stop] { return stop.isPasswordRead(); },
         .waitingForRead = kWaitingForPassword,
         .change = [&] { return sendStop(stop, password, out, lang); },
         .isConfirmed = [&stop] { return stop.isStopConfirmed(); },
         .waitingForConfirmation = kWaitingForStop,
         .finish = SettingsCommand::showWhenDone([&out, lang] { out.line(kStopped.get(lang)); })});
}
} // namespace

int DeviceStopCommand::run(const CommandLine& line, CliOutput& out) {
    QString password;
    const SettingsCommand command{
        .prepare = [&](int lang) { return readPassword(&password, out, lang); },
        .talk = [&password](SettingsSession& session) { return stopLogging(session, password); }};
    const int result = command.run(line, out);
    // Covers the runs that never reach sendStop(), for example when no logger is found, the logger
    // is idle or its password does not arrive.
    SecretInput::wipe(password);
    return result;
}

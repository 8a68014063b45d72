/*
 * Lists the errors and alarms the logger reports and, with --clear, resets them.
 * ErrorsConversation holds the flags; readAndChange shows the list once they are read, and takes
 * the clearing as confirmed when alarmBits() is 0.
 */
#include "cli/device/settings/DeviceErrorsCommand.h"

#include "cli/CliOutput.h"
#include "cli/ExitCode.h"
#include "cli/device/settings/SettingsArguments.h"
#include "cli/device/settings/SettingsCommand.h"
#include "cli/device/settings/SettingsSession.h"
#include "settings/conversations/ErrorsConversation.h"

namespace {
constexpr TextPair kWaitingForStatus{u"the logger's status", u"记录仪状态"};
constexpr TextPair kWaitingForCleared{u"a status without errors or alarms",
                                      u"没有错误或警告的状态"};

void print(const ErrorsConversation& errors, CliOutput& out, int lang) {
    out.line(errors.header(lang));
    const QString list = errors.list(lang);
    // The list is one text with "\r\n" between entries. Skipping empty parts avoids a blank line
    // after a closing "\r\n", and an empty list prints only the header.
    for (const QString& line : list.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        out.line(line);
}

int readAndClear(SettingsSession& session, bool clear) {
    const int lang = session.lang();
    CliOutput& out = session.out();
    ErrorsConversation errors(session.requests(), session.connection());
    const auto show = [&errors, &out, lang] { print(errors, out, lang); };
    const auto startClearing = [clear, &errors] {
        // With no flag set there is nothing to reset. Sending anyway would prove nothing, since
        // the test for confirmation already holds before the reset.
        if (!clear || errors.alarmBits() == 0)
            return SettingsCommand::kNothingToChange;
        errors.reset();
        return int(ExitSuccess);
    };
    return SettingsCommand::readAndChange(
        session, {.conversation = errors,
                  .isRead = [&errors] { return errors.hasFlags(); },
                  .waitingForRead = kWaitingForStatus,
                  .showRead = show,
                  .change = startClearing,
                  .isConfirmed = [&errors] { return errors.alarmBits() == 0; },
                  .waitingForConfirmation = kWaitingForCleared,
                  .finish = SettingsCommand::showWhenDone(show)});
}
} // namespace

int DeviceErrorsCommand::run(const CommandLine& line, CliOutput& out) {
    return SettingsCommand::runWithFlag(line, out, QStringLiteral("--clear"), readAndClear);
}

#include "cli/device/settings/DeviceErrorsCommand.h"

#include "cli/CliOutput.h"
#include "cli/CommandLine.h"
#include "cli/ExitCode.h"
#include "cli/device/settings/SettingsArguments.h"
#include "cli/device/settings/SettingsSession.h"
#include "settings/conversations/ErrorsConversation.h"

namespace {
constexpr TextPair kWaitingForStatus{u"the logger's status", u"记录仪状态"};
constexpr TextPair kWaitingForCleared{u"a status without errors or alarms",
                                      u"没有错误或警告的状态"};

void print(const ErrorsConversation& errors, CliOutput& out, int lang) {
    out.line(errors.header(lang));
    const QString list = errors.list(lang);
    for (const QString& line : list.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        out.line(line);
}
} // namespace

int DeviceErrorsCommand::run(const CommandLine& line, CliOutput& out) {
    SettingsArguments arguments(line.settingsArguments());
    const bool clear = arguments.takeFlag(QStringLiteral("--clear"));
    if (const int problem = arguments.checkAllTaken(out, line.language()))
        return problem;

    SettingsSession session(line, out);
    const int lang = session.lang();
    if (const int failed = session.connect())
        return failed;
    ErrorsConversation errors(session.requests(), session.connection());
    errors.open();
    if (const int failed = session.runUntil(
            errors, [&errors] { return errors.hasFlags(); }, kWaitingForStatus.get(lang)))
        return failed;
    print(errors, out, lang);
    if (!clear || errors.alarmBits() == 0) {
        session.close();
        return ExitSuccess;
    }
    errors.reset();
    const int failed = session.runUntil(
        errors, [&errors] { return errors.alarmBits() == 0; }, kWaitingForCleared.get(lang));
    session.close();
    if (failed)
        return failed;
    print(errors, out, lang);
    return ExitSuccess;
}

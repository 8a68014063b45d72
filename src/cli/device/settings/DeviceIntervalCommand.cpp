#include "cli/device/settings/DeviceIntervalCommand.h"

#include "cli/CliOutput.h"
#include "cli/CliTexts.h"
#include "cli/CommandLine.h"
#include "cli/ExitCode.h"
#include "cli/device/settings/SettingsArguments.h"
#include "cli/device/settings/SettingsSession.h"
#include "logdata/values/TimeTexts.h"
#include "protocol/DeviceConnection.h"
#include "settings/conversations/IntervalConversation.h"

namespace {
constexpr TextPair kIntervalLine{u"Log interval: %1 s (%2)", u"记录间隔：%1 秒（%2）"};
constexpr TextPair kWaitingForInterval{u"the log interval", u"记录间隔"};
constexpr TextPair kWaitingForConfirmation{u"the logger's confirmation of the new interval",
                                           u"记录仪对新记录间隔的确认"};
constexpr TextPair kLogging{
    u"The logger is logging: its log interval can be set only while it does not log.",
    u"记录仪正在记录：只有在不记录时才能设置记录间隔。"};

void printInterval(uint32_t seconds, CliOutput& out, int lang) {
    out.line(kIntervalLine.get(lang).arg(seconds).arg(TimeTexts::wideSpanText(seconds, lang)));
}
} // namespace

int DeviceIntervalCommand::run(const CommandLine& line, CliOutput& out) {
    const int lang = line.language();
    SettingsArguments arguments(line.settingsArguments());
    const std::optional<QString> typed = arguments.takeFirstPlain();
    if (const int problem = arguments.checkAllTaken(out, lang))
        return problem;
    std::optional<uint32_t> wanted;
    if (typed) {
        wanted = IntervalConversation::parseInterval(*typed);
        if (!wanted) {
            out.error(
                IntervalConversation::kInvalidInterval.get(lang).arg(CliOutput::escaped(*typed)));
            return ExitInvalidInput;
        }
    }

    SettingsSession session(line, out);
    if (const int failed = session.connect())
        return failed;
    IntervalConversation interval(session.requests(), session.connection());
    interval.open();
    if (const int failed = session.runUntil(
            interval, [&interval] { return interval.phase().isLoaded(); },
            kWaitingForInterval.get(lang)))
        return failed;
    printInterval(*interval.loggerInterval(), out, lang);
    if (!wanted) {
        session.close();
        return ExitSuccess;
    }
    if (!interval.canSet()) {
        out.error(kLogging.get(lang));
        return ExitDeviceFailed;
    }
    interval.set(*wanted);
    const int failed = session.runUntil(
        interval, [&interval] { return interval.phase().isSet(); },
        kWaitingForConfirmation.get(lang));
    session.close();
    if (failed)
        return failed;
    out.line(interval.statusText(lang));
    printInterval(*wanted, out, lang);
    return ExitSuccess;
}

#include "cli/device/settings/DeviceIntervalCommand.h"

#include "cli/CliOutput.h"
#include "cli/ExitCode.h"
#include "cli/device/settings/SettingsArguments.h"
#include "cli/device/settings/SettingsSession.h"
#include "logdata/values/TimeTexts.h"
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

void DeviceIntervalCommand::takeArguments(SettingsArguments& arguments) {
    typed_ = arguments.takeFirstPlain();
}

int DeviceIntervalCommand::prepare(CliOutput& out, int lang) {
    if (!typed_)
        return ExitSuccess;
    wanted_ = IntervalConversation::parseInterval(*typed_);
    if (wanted_)
        return ExitSuccess;
    out.error(IntervalConversation::kInvalidInterval.get(lang).arg(CliOutput::escaped(*typed_)));
    return ExitInvalidInput;
}

int DeviceIntervalCommand::talk(SettingsSession& session) {
    const int lang = session.lang();
    CliOutput& out = session.out();
    IntervalConversation interval(session.requests(), session.connection());
    const auto change = [this, &interval, &out, lang] {
        if (!wanted_)
            return kNothingToChange;
        if (!interval.canSet()) {
            out.error(kLogging.get(lang));
            return int(ExitDeviceFailed);
        }
        interval.set(*wanted_);
        return int(ExitSuccess);
    };
    return readAndChange(session,
                         {.conversation = interval,
                          .isRead = [&interval] { return interval.phase().isLoaded(); },
                          .waitingForRead = kWaitingForInterval,
                          .showRead = [&] { printInterval(*interval.loggerInterval(), out, lang); },
                          .change = change,
                          .isConfirmed = [&interval] { return interval.phase().isSet(); },
                          .waitingForConfirmation = kWaitingForConfirmation,
                          .finish = showWhenDone([this, &interval, &out, lang] {
                              out.line(interval.statusText(lang));
                              printInterval(*wanted_, out, lang);
                          })});
}

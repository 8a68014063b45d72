/*
 * Shows the logger's log interval and, when SECONDS is given, sets it. The typed text passes
 * through three steps that share two locals of run: it is taken from the arguments, parsed into
 * wanted by checkInterval, and used by readAndSet with an IntervalConversation. An empty wanted
 * means "only show" all the way through, so a wrong text must end in an error and not in an empty
 * value.
 */
#include "cli/device/settings/DeviceIntervalCommand.h"

#include "cli/CliOutput.h"
#include "cli/ExitCode.h"
#include "cli/device/settings/SettingsArguments.h"
#include "cli/device/settings/SettingsCommand.h"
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

// SECONDS, checked before anything is sent. ExitSuccess with *wanted set where SECONDS was
// given, or ExitInvalidInput once the message is written.
int checkInterval(const std::optional<QString>& typed, std::optional<uint32_t>* wanted,
                  CliOutput& out, int lang) {
    // No SECONDS is not a mistake: wanted stays empty, and readAndSet then sends nothing.
    if (!typed)
        return ExitSuccess;
    *wanted = IntervalConversation::parseInterval(*typed);
    // parseInterval gives no value for text it rejects. The typed text is escaped for the message
    // because it may hold characters that would disturb the terminal.
    if (*wanted)
        return ExitSuccess;
    out.error(IntervalConversation::kInvalidInterval.get(lang).arg(CliOutput::escaped(*typed)));
    return ExitInvalidInput;
}

int readAndSet(SettingsSession& session, const std::optional<uint32_t>& wanted) {
    const int lang = session.lang();
    CliOutput& out = session.out();
    IntervalConversation interval(session.requests(), session.connection());
    const auto set = [&] {
        if (!wanted)
            return SettingsCommand::kNothingToChange;
        // Asked only when a change is wanted, so the interval of a logging logger can still be
        // shown.
        if (!interval.canSet())
            return session.refused(kLogging);
        interval.set(*wanted);
        return int(ExitSuccess);
    };
    // showRead dereferences the logger's interval, so it relies on isRead having held. The closing
    // lines print wanted, the value that was sent, below the conversation's status text.
    return SettingsCommand::readAndChange(
        session, {.conversation = interval,
                  .isRead = [&interval] { return interval.phase().isLoaded(); },
                  .waitingForRead = kWaitingForInterval,
                  .showRead = [&] { printInterval(*interval.loggerInterval(), out, lang); },
                  .change = set,
                  .isConfirmed = [&interval] { return interval.phase().isSet(); },
                  .waitingForConfirmation = kWaitingForConfirmation,
                  .finish = SettingsCommand::showWhenDone([&] {
                      out.line(interval.statusText(lang));
                      printInterval(*wanted, out, lang);
                  })});
}
} // namespace

int DeviceIntervalCommand::run(const CommandLine& line, CliOutput& out) {
    std::optional<QString> typed;
    std::optional<uint32_t> wanted;
    // The lambdas hold typed and wanted by reference, so both must outlive command.run below. The
    // order matters too: prepare reads what takeArguments stored, and talk reads what prepare
    // parsed.
    const SettingsCommand command{
        .takeArguments =
            [&typed](SettingsArguments& arguments) { typed = arguments.takeFirstPlain(); },
        .prepare = [&](int lang) { return checkInterval(typed, &wanted, out, lang); },
        .talk = [&wanted](SettingsSession& session) { return readAndSet(session, wanted); }};
    return command.run(line, out);
}

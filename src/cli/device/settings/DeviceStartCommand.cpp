/*
 * Prints the start page's summary, starts logging at once, or arms a start at a given time. The
 * options are checked first, without the logger; summaryStartOrArm() then picks one of the three
 * conversations and closes the session after it. Starting and arming are both judged by what the
 * logger reports afterwards, a logging status or the timed start read back, and not by the request
 * having been sent. The helpers return an exit code, with zero meaning that the caller goes on.
 */
#include "cli/device/settings/DeviceStartCommand.h"

#include "cli/CliOutput.h"
#include "cli/CliTexts.h"
#include "cli/CommandLine.h"
#include "cli/ExitCode.h"
#include "cli/device/settings/SettingsArguments.h"
#include "cli/device/settings/SettingsCommand.h"
#include "cli/device/settings/SettingsSession.h"
#include "settings/conversations/StartLogConversation.h"
#include "settings/conversations/StartTimerConversation.h"

#include <QDateTime>
#include <optional>

namespace {
constexpr TextPair kBothWays{u"tavrix-cli: --now and --at cannot be given together.",
                             u"tavrix-cli：--now 和 --at 不能同时使用。"};
constexpr TextPair kBadTime{u"tavrix-cli: --at takes a time \"YYYY-MM-DD HH:MM:SS\", not %1",
                            u"tavrix-cli：--at 需要 \"YYYY-MM-DD HH:MM:SS\" 格式的时间，而不是 %1"};
constexpr TextPair kPast{u"The start time %1 has passed.", u"启动时间 %1 已经过去。"};
constexpr TextPair kTooLate{u"The start time %1 is after 2099-12-31 23:59:59, the latest the "
                            u"logger takes.",
                            u"启动时间 %1 晚于记录仪可接受的最晚时间 2099-12-31 23:59:59。"};
constexpr TextPair kAlreadyLogging{u"The logger is logging already; nothing was sent.",
                                   u"记录仪已经在记录；没有发送任何命令。"};
constexpr TextPair kStarted{u"The logger is logging.", u"记录仪已开始记录。"};
constexpr TextPair kArmed{u"The logger starts logging at %1.", u"记录仪将于 %1 开始记录。"};
constexpr TextPair kNotArmed{u"The logger did not take the timed start: it reads back as %1.",
                             u"记录仪没有接受定时启动：读回的设置为 %1。"};
constexpr TextPair kWaitingForPage{u"the start page's values", u"启动页面的数据"};
constexpr TextPair kWaitingForLogging{u"a status that shows the logger logging",
                                      u"显示记录仪正在记录的状态"};
constexpr TextPair kWaitingForPassword{u"the logger's answer to the password request",
                                       u"记录仪对密码请求的应答"};
constexpr TextPair kWaitingForTimedStart{u"the timed start read back", u"读回的定时启动设置"};

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The time of --at, checked against this computer's clock before anything is sent. ExitSuccess
// with *at set, or the exit code once the message is written.
int parseStartTime(const QString& text, CliOutput& out, int lang, QDateTime* at) {
    *at = QDateTime::fromString(text, kTimeFormat);
    // A text that does not fit the format, or names no real day such as "2030-02-30 10:00:00",
    // gives an invalid QDateTime. This message escapes the text because it can hold anything; the
    // messages below quote text that has already been parsed.
    if (!at->isValid()) {
        out.error(kBadTime.get(lang).arg(CliOutput::escaped(text)));
        return ExitInvalidInput;
    }
    if (*at < QDateTime::currentDateTime()) {
        out.error(kPast.get(lang).arg(text));
        return ExitInvalidInput;
    }
    // The limit itself is still accepted; the first refused time is one second after it.
    if (*at > StartTimerConversation::latest()) {
        out.error(kTooLate.get(lang).arg(text));
        return ExitInvalidInput;
    }
    return ExitSuccess;
}

int printSummary(SettingsSession& session) {
    const int lang = session.lang();
    StartLogConversation page(session.requests(), session.connection());
    page.open();
    // The arrival of the timed start is taken as the sign that the page can be printed, so no
    // label is written before this wait succeeds.
    if (const int failed = session.runUntil(
            page, [&page] { return page.hasTimedStart(); }, kWaitingForPage.get(lang)))
        return failed;
    CliOutput& out = session.out();
    out.line(page.modelLabel(lang));
    out.line(StartLogConversation::kAlarmSettings.get(lang));
    // Each channel of the alarm summary is on a line of its own; skipping empty parts keeps a
    // trailing line break from printing an indented blank line.
    for (const QString& channel : page.alarmSummary(lang).split(u'\n', Qt::SkipEmptyParts))
        out.line(QStringLiteral("  ") + channel);
    out.line(page.freeCapacityLabel(lang));
    out.line(page.intervalLabel(lang));
    out.line(page.canLogTimeLabel(lang));
    out.line(page.timerLabel(lang));
    return ExitSuccess;
}

int startNow(SettingsSession& session) {
    StartLogConversation page(session.requests(), session.connection());
    page.startNow();
    const DeviceConnection& known = session.connection();
    // summaryStartOrArm() has already refused a logger that is logging, so this condition normally
    // starts false and turns true through a status that arrives after the request.
    if (const int failed = session.runUntil(
            page, [&known] { return known.isLogging(); }, kWaitingForLogging.get(session.lang())))
        return failed;
    session.out().line(kStarted.get(session.lang()));
    return ExitSuccess;
}

int arm(SettingsSession& session, const QDateTime& at) {
    const int lang = session.lang();
    StartTimerConversation timer(session.requests(), session.connection());
    timer.open();
    // The password request made on opening has to be answered before the timed start is armed;
    // without an answer nothing is armed.
    if (const int failed = session.runUntil(
            timer, [&timer] { return timer.hasPasswordAnswer(); }, kWaitingForPassword.get(lang)))
        return failed;
    // The read-back is requested straight after the arming, and its value stays empty until the
    // logger's answer arrives, which is what the next wait looks for.
    timer.arm(at.date(), at.time());
    timer.readBack();
    if (const int failed = session.runUntil(
            timer, [&timer] { return timer.readBackValue().has_value(); },
            kWaitingForTimedStart.get(lang)))
        return failed;
    // Refers into timer's optional, which has a value because the wait succeeded; timer has to
    // outlive this reference.
    const TimedStart& held = *timer.readBackValue();
    // The requested time goes through deviceDateTime() before the comparison, so both sides are in
    // the form the logger's setting is held in. A timed start that is not set fails too, whatever
    // its time.
    if (!held.isSet() || held.at != StartTimerConversation::deviceDateTime(at.date(), at.time())) {
        session.out().error(
            kNotArmed.get(lang).arg(StartLogConversation::timedStartText(held, lang)));
        return ExitDeviceFailed;
    }
    session.out().line(kArmed.get(lang).arg(at.toString(kTimeFormat)));
    return ExitSuccess;
}

// The options, checked before anything is sent. ExitSuccess with *at set where --at was given,
// or the exit code once the message is written.
int checkOptions(bool now, const QStringList& times, std::optional<QDateTime>* at, CliOutput& out,
                 int lang) {
    // With "--at A --at B" the second value, B, is the one reported as the extra argument.
    if (times.size() > 1) {
        out.error(CliTexts::problem(CommandLine::Problem::ExtraArgument, times[1], lang));
        out.error(CliTexts::shortUsage(lang));
        return ExitUsage;
    }
    if (now && !times.isEmpty()) {
        out.error(kBothWays.get(lang));
        return ExitUsage;
    }
    if (times.isEmpty())
        return ExitSuccess;
    // Parsed into a local first, so the caller's optional stays empty unless the time passed all
    // the checks.
    QDateTime parsed;
    if (const int problem = parseStartTime(times.front(), out, lang, &parsed))
        return problem;
    *at = parsed;
    return ExitSuccess;
}

// The summary is allowed while the logger is logging; the other two ways are refused then, before
// their conversation is created. The last branch may dereference at, because the first one has
// taken the case where neither option was given.
int summaryStartOrArm(SettingsSession& session, bool now, const std::optional<QDateTime>& at) {
    int result = ExitSuccess;
    if (!now && !at) {
        result = printSummary(session);
    } else if (session.connection().isLogging()) {
        result = session.refused(kAlreadyLogging);
    } else {
        result = now ? startNow(session) : arm(session, *at);
    }
    // Reached after failures as well as successes, so a request still in flight gets its time to
    // leave before the link closes.
    session.close();
    return result;
}
} // namespace

int DeviceStartCommand::run(const CommandLine& line, CliOutput& out) {
    bool now = false;
    QStringList times;
    std::optional<QDateTime> at;
    const SettingsCommand command{
        .takeArguments =
            [&](SettingsArguments& arguments) {
                // The flag is taken before the option values, so in "--at --now" the flag is gone
                // when --at looks for its value, and --at is reported as lacking one.
                now = arguments.takeFlag(QStringLiteral("--now"));
                times = arguments.takeOptionValues(QStringLiteral("--at"));
            },
        .prepare = [&](int lang) { return checkOptions(now, times, &at, out, lang); },
        .talk = [&](SettingsSession& session) { return summaryStartOrArm(session, now, at); }};
    return command.run(line, out);
}

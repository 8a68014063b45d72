#include "DeviceClockCommand.h"

#include "CliOutput.h"
#include "CommandLine.h"
#include "ExitCode.h"
#include "SettingsArguments.h"
#include "SettingsSession.h"
#include "settings/ClockConversation.h"

#include <QTimer>

namespace {
constexpr TextPair kWaitingForClock{u"the logger's clock", u"记录仪时钟"};
constexpr TextPair kWaitingForConfirmation{u"the logger's confirmation of its new time",
                                           u"记录仪对新时间的确认"};
constexpr TextPair kLogging{
    u"The logger is logging: its clock can be set only while it does not log.",
    u"记录仪正在记录：只有在不记录时才能设置时钟。"};

void printClocks(const ClockConversation& clock, CliOutput& out, int lang) {
    out.line(ClockConversation::kDeviceLabel.get(lang) + u' ' + clock.deviceTimeText(lang));
    out.line(ClockConversation::kLocalLabel.get(lang) + u' ' + clock.localTimeText());
}
} // namespace

int DeviceClockCommand::run(const CommandLine& line, CliOutput& out) {
    const int lang = line.language();
    SettingsArguments arguments(line.settingsArguments());
    const bool sync = arguments.takeFlag(QStringLiteral("--sync"));
    if (const int problem = arguments.checkAllTaken(out, lang))
        return problem;

    SettingsSession session(line, out);
    if (const int failed = session.connect())
        return failed;
    ClockConversation clock(session.requests(), session.connection());
    clock.open();
    if (const int failed = session.runUntil(
            clock, [&clock] { return clock.deviceTime().has_value(); }, kWaitingForClock.get(lang)))
        return failed;
    printClocks(clock, out, lang);
    if (!sync) {
        session.close();
        return ExitSuccess;
    }
    if (!clock.canSync()) {
        out.error(kLogging.get(lang));
        return ExitDeviceFailed;
    }
    // The resends run on the dialog's 250 ms ticks.
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&clock] { clock.tick(); });
    ticks.start(ClockConversation::kTickMs);
    clock.sync();
    const int failed = session.runUntil(
        clock, [&clock] { return clock.state() == ClockConversation::State::Synced; },
        kWaitingForConfirmation.get(lang));
    ticks.stop();
    session.close();
    if (failed)
        return failed;
    out.line(clock.statusText(lang));
    return ExitSuccess;
}

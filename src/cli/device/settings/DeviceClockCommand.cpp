/*
 * Shows the logger's clock beside the local one and, with --sync, sets it to the local time. A
 * ClockConversation holds the state of the sync, while a QTimer calls its tick() so that resends
 * happen while SettingsCommand::readAndChange waits. That wait ends on success as well as on
 * giving up, so finishSync looks at the state again to choose the message and the exit code.
 */
#include "cli/device/settings/DeviceClockCommand.h"

#include "cli/CliOutput.h"
#include "cli/ExitCode.h"
#include "cli/device/settings/SettingsArguments.h"
#include "cli/device/settings/SettingsCommand.h"
#include "cli/device/settings/SettingsSession.h"
#include "settings/DeviceClockOffset.h"
#include "settings/conversations/ClockConversation.h"

#include <QTimer>

namespace {
constexpr TextPair kWaitingForClock{u"the logger's clock", u"记录仪时钟"};
constexpr TextPair kWaitingForConfirmation{
    u"the logger's confirmation of its new time, and its clock read back",
    u"记录仪对新时间的确认及读回的时钟"};
constexpr TextPair kStillOff{
    u"The logger's clock could not be set to this computer's: it was set again %1 times and "
    u"stayed more than %2 s off.",
    u"无法将记录仪时钟设为本机时间：已重新设置 %1 次，仍相差 %2 秒以上。"};
// %1: the clock, %2: how far off, as DeviceClockOffset says it.
constexpr TextPair kClockLeft{u"The logger's clock as read back: %1, %2.",
                              u"读回的记录仪时钟：%1，%2。"};
constexpr TextPair kClockLeftUnknown{u"The logger's clock as last read: %1, %2.",
                                     u"最后读到的记录仪时钟：%1，%2。"};
constexpr TextPair kLogging{
    u"The logger is logging: its clock can be set only while it does not log.",
    u"记录仪正在记录：只有在不记录时才能设置时钟。"};

void printClocks(const ClockConversation& clock, CliOutput& out, int lang) {
    out.line(ClockConversation::kDeviceLabel.get(lang) + u' ' + clock.deviceTimeText(lang));
    out.line(ClockConversation::kLocalLabel.get(lang) + u' ' + clock.localTimeText());
}

// What the set left: the clock read back after the confirmation, or, when none came, the one
// read last, which may be from before the set.
void printClockLeft(const ClockConversation& clock, CliOutput& out, int lang, bool readBack) {
    // The wording depends on whether the sync reached an end state. If the wait was cut short, the
    // time shown may be older than the set, and the line says only that it was read last.
    const TextPair& line = readBack ? kClockLeft : kClockLeftUnknown;
    out.line(line.get(lang).arg(clock.deviceTimeText(lang),
                                DeviceClockOffset::text(clock.deviceOffsetSeconds(), lang)));
}

// True for failure too: StillOff means the resets are used up. Testing for Synced alone would keep
// the command waiting after the conversation has given up.
bool syncEnded(const ClockConversation& clock) {
    return clock.state() == ClockConversation::State::Synced ||
           clock.state() == ClockConversation::State::StillOff;
}

// After the sync's last wait: what the logger's clock was left at, whether the wait ended or not.
int finishSync(const ClockConversation& clock, int waited, CliOutput& out, int lang) {
    // waited is 0 when the wait ended by itself, otherwise its exit code, which is returned
    // unchanged. With waited 0, Synced gives ExitSuccess and StillOff gives kStillOff and
    // ExitDeviceFailed.
    const bool synced = clock.state() == ClockConversation::State::Synced;
    if (!waited && !synced)
        out.error(kStillOff.get(lang)
                      .arg(ClockConversation::kMaxSetsAfterReadBack)
                      .arg(ClockConversation::kToleranceSeconds));
    if (synced)
        out.line(clock.statusText(lang));
    // There may be no clock to report, and the text is built only from one that was read.
    if (clock.deviceTime())
        printClockLeft(clock, out, lang, syncEnded(clock));
    if (waited)
        return waited;
    return synced ? ExitSuccess : ExitDeviceFailed;
}

int readAndSync(SettingsSession& session, bool sync) {
    const int lang = session.lang();
    CliOutput& out = session.out();
    ClockConversation clock(session.requests(), session.connection());
    // The resends run on the dialog's 250 ms ticks.
    QTimer ticks;
    // The lambda refers to clock, so ticks is declared after it: locals are destroyed in reverse
    // order, and the timer with its connection goes first.
    QObject::connect(&ticks, &QTimer::timeout, [&clock] { clock.tick(); });
    const auto startSync = [&] {
        if (!sync)
            return SettingsCommand::kNothingToChange;
        // Asked here and not at the start, so the clocks can still be shown for a logger that is
        // logging.
        if (!clock.canSync())
            return session.refused(kLogging);
        ticks.start(ClockConversation::kTickMs);
        clock.sync();
        return int(ExitSuccess);
    };
    return SettingsCommand::readAndChange(
        session, {.conversation = clock,
                  .isRead = [&clock] { return clock.deviceTime().has_value(); },
                  .waitingForRead = kWaitingForClock,
                  .showRead = [&] { printClocks(clock, out, lang); },
                  .change = startSync,
                  .isConfirmed = [&clock] { return syncEnded(clock); },
                  .waitingForConfirmation = kWaitingForConfirmation,
                  .finish =
                      [&](int waited) {
                          // No further tick, and so no resend driven by it, comes once the result
                          // is being judged.
                          ticks.stop();
                          return finishSync(clock, waited, out, lang);
                      }});
}
} // namespace

int DeviceClockCommand::run(const CommandLine& line, CliOutput& out) {
    return SettingsCommand::runWithFlag(line, out, QStringLiteral("--sync"), readAndSync);
}

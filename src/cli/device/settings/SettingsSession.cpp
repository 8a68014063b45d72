/*
 * Connects to the logger and runs the event loop until a condition holds, the logger goes away or
 * the time is up. connect() has to succeed before runUntil() is used; both end in runLoopUntil(),
 * which checks the condition after messages through hooks on the inner session. The waits draw on
 * one clock started in the constructor.
 */
#include "cli/device/settings/SettingsSession.h"

#include "cli/CliEventLoop.h"
#include "cli/CliOutput.h"
#include "cli/CliTexts.h"
#include "cli/CommandLine.h"
#include "cli/ExitCode.h"
#include "logdata/values/TextTables.h"
#include "protocol/ConnectionTexts.h"
#include "settings/conversations/SettingsConversation.h"

#include <QThread>
#include <chrono>

namespace {
constexpr TextPair kNoAnswer{u"No answer from the logger after %1 s: still waiting for %2.",
                             u"等待 %1 秒后记录仪没有应答：仍在等待%2。"};
constexpr TextPair kLoggerKnown{u"the logger's model", u"记录仪型号"};
// The longest a request of the last moment may take to leave: the link's 3 s time-out and one
// resend.
constexpr int kSendGraceMs = 7000;
} // namespace

// The members are initialized in the order the class declares them: the application comes before
// the link, and the link before session_, which is built on the link's device and worker.
SettingsSession::SettingsSession(const CommandLine& line, CliOutput& out)
    : line_(line), out_(out), lang_(line.language()),
      application_(CliEventLoop::ensureApplication()), link_(out),
      session_(link_.device(), link_.linkWorker(), out, lang_) {
    Language::setIndex(lang_);
    session_.setQuiet(true);
    started_.start();
}

SettingsSession::~SettingsSession() {
    link_.close();
}

QString SettingsSession::noAnswer(int seconds, const QString& waitingFor, int lang) {
    return kNoAnswer.get(lang).arg(seconds).arg(waitingFor);
}

int SettingsSession::connect() {
    if (const int failed = link_.open(&session_, lang_))
        return failed;
    const DeviceConnection& known = session_.connection();
    return runLoopUntil(
        [&known] { return known.protocolKind() != -1 && known.identificationReceived(); },
        kLoggerKnown.get(lang_));
}

int SettingsSession::connectKnownModel() {
    if (const int failed = connect())
        return failed;
    const DeviceConnection& known = session_.connection();
    if (known.modelIndex() >= 0)
        return ExitSuccess;
    out_.error(ConnectionTexts::kUnknownDevice.get(lang_) + QStringLiteral(": ") +
               CliOutput::escaped(known.modelName()));
    return ExitDeviceFailed;
}

int SettingsSession::runUntil(SettingsConversation& conversation, const std::function<bool()>& done,
                              const QString& waitingFor) {
    session_.setConversation(&conversation);
    const int result = runLoopUntil(done, waitingFor);
    // The conversation belongs to the caller and may be destroyed soon after, so the session must
    // not keep the pointer.
    session_.setConversation(nullptr);
    return result;
}

int SettingsSession::runLoopUntil(const std::function<bool()>& done, const QString& waitingFor) {
    // A condition that already holds skips the loop, since no further message might come to
    // trigger the check.
    if (!done()) {
        CliEventLoop::runFor(secondsLeft(), [this, &done](const std::function<void()>& quit) {
            session_.setGoneHook(quit);
            session_.setIdentityHook(nullptr, false);
            auto check = [quit, &done] {
                if (quit && done())
                    quit();
            };
            // With an empty quit the hook is cleared instead of set, which matters because check
            // refers to the caller's done.
            session_.setAfterMessageHook(quit ? std::function<void()>(check) : nullptr);
        });
    }
    // Tested before done(), so a logger that went away is a failure even if the condition was met.
    if (session_.isLoggerGone()) {
        out_.error(CliTexts::loggerRemoved(lang_));
        return ExitDeviceFailed;
    }
    if (!done()) {
        // Names the whole --wait time and not the part that was left for this step.
        out_.error(noAnswer(line_.waitSeconds(), waitingFor, lang_));
        return ExitDeviceFailed;
    }
    return ExitSuccess;
}

int SettingsSession::refused(const TextPair& why) {
    out_.error(why.get(lang_));
    return ExitDeviceFailed;
}

void SettingsSession::close() {
    // A request handed over just now still has to leave: the workers stop once the link has
    // delivered it or given it up.
    QElapsedTimer waited;
    waited.start();
    // Sleeps without running the event loop, so this thread handles no replies here; the limit
    // keeps a stuck message from holding up the exit for good.
    while (link_.linkWorker().hasMessageInFlight() && waited.elapsed() < kSendGraceMs)
        QThread::msleep(5);
    link_.close();
}

int SettingsSession::secondsLeft() const {
    // Rounds up to whole seconds and gives at least 1. With a wait of 10 s, 2500 ms elapsed leaves
    // 7500 ms and gives 8; 12000 ms elapsed is past the end and still gives 1.
    const qint64 left = line_.waitSeconds() * 1000LL - started_.elapsed();
    return int(std::max<qint64>(1, (left + 999) / 1000));
}

/*
 * Runs a settings subcommand from its words to its exit code and supplies the read, change and
 * confirm sequence that several of them share. run() stops at the first step that returns a
 * nonzero code, and readAndChange() is meant to be called from talk, on a connected session.
 */
#include "cli/device/settings/SettingsCommand.h"

#include "cli/CommandLine.h"
#include "cli/ExitCode.h"
#include "cli/device/settings/SettingsArguments.h"
#include "cli/device/settings/SettingsSession.h"
#include "settings/conversations/SettingsConversation.h"

#include <utility>

int SettingsCommand::run(const CommandLine& line, CliOutput& out) const {
    const int lang = line.language();
    SettingsArguments arguments(line.settingsArguments());
    if (takeArguments)
        takeArguments(arguments);
    if (const int problem = arguments.checkAllTaken(out, lang))
        return problem;
    if (prepare) {
        if (const int problem = prepare(lang))
            return problem;
    }
    // Created only after prepare, because its constructor starts the --wait clock: time spent
    // typing a password is not counted.
    SettingsSession session(line, out);
    if (const int failed = needsKnownModel ? session.connectKnownModel() : session.connect())
        return failed;
    return talk(session);
}

int SettingsCommand::readAndChange(SettingsSession& session, const Steps& steps) {
    steps.conversation.open();
    if (const int failed = session.runUntil(steps.conversation, steps.isRead,
                                            steps.waitingForRead.get(session.lang())))
        return failed;
    if (steps.showRead)
        steps.showRead();
    const int change = steps.change();
    // The marker is negative, which keeps it apart from ExitSuccess, and it has to be tested
    // before the general check below, which would return it as an exit code.
    if (change == kNothingToChange) {
        session.close();
        if (steps.showUnchanged)
            steps.showUnchanged();
        return ExitSuccess;
    }
    if (change != ExitSuccess)
        return change;
    int waited = session.runUntil(steps.conversation, steps.isConfirmed,
                                  steps.waitingForConfirmation.get(session.lang()));
    if (steps.readBack) {
        // An unconfirmed change ends here without calling finish; a failed read-back further down
        // does reach it.
        if (waited != ExitSuccess)
            return waited;
        if (steps.readAgain)
            steps.readAgain();
        // Uses the same test as the first read. It must have turned false by now, since runUntil()
        // returns at once when its condition already holds.
        waited = session.runUntil(steps.conversation, steps.isRead,
                                  steps.waitingForRead.get(session.lang()));
    }
    // Closing first lets a last request leave before finish writes the result.
    session.close();
    return steps.finish(waited);
}

std::function<int(int waited)> SettingsCommand::showWhenDone(std::function<void()> show) {
    return [show = std::move(show)](int waited) {
        if (waited != ExitSuccess)
            return waited;
        show();
        return int(ExitSuccess);
    };
}

int SettingsCommand::runWithFlag(const CommandLine& line, CliOutput& out, const QString& flag,
                                 const std::function<int(SettingsSession&, bool given)>& talk) {
    bool given = false;
    const SettingsCommand command{
        .takeArguments = [&](SettingsArguments& arguments) { given = arguments.takeFlag(flag); },
        .talk = [&](SettingsSession& session) { return talk(session, given); }};
    return command.run(line, out);
}

#pragma once

#include "cli/CliOutput.h"
#include "cli/ExitCode.h"
#include "cli/device/settings/SettingsArguments.h"
#include "logdata/values/TextTables.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

class CommandLine;
class SettingsConversation;
class SettingsSession;

// The run every settings subcommand shares, given the subcommand's own functions: its words
// taken and checked, and what it needs from standard input read, before the logger is asked
// anything; then the first logger found, connected as the main window knows it, and the
// subcommand's own conversation with it.
struct SettingsCommand {
    // What Steps::change returns when nothing has to be sent.
    static constexpr int kNothingToChange = -1;

    // A setting the way its dialog handles it: read and shown; changed when asked, confirmed by
    // the logger and, where the logger may not have taken it all, read back.
    struct Steps {
        SettingsConversation& conversation;
        std::function<bool()> isRead{};
        TextPair waitingForRead{};
        // Shows the setting as read; empty where the setting is shown once, at the end.
        std::function<void()> showRead{};
        // After the read: ExitSuccess once the change is on its way, kNothingToChange, or the
        // exit code once the refusal is written.
        std::function<int()> change{};
        std::function<bool()> isConfirmed{};
        TextPair waitingForConfirmation{};
        // After the confirmation the setting is waited for as at first; readAgain asks for it
        // where the conversation does not by itself.
        bool readBack = false;
        std::function<void()> readAgain{};
        // Shows the setting when nothing was sent; may be empty.
        std::function<void()> showUnchanged{};
        // The exit code from that of the last wait, once what is to be said is written.
        std::function<int(int waited)> finish{};
    };

    // Takes the subcommand's own words; a word left over is a usage error. Empty: it takes none.
    std::function<void(SettingsArguments& arguments)> takeArguments{};
    // Checks what takeArguments took and reads what the subcommand needs from standard input.
    // ExitSuccess, or the exit code once the message is written. Empty: nothing to check.
    std::function<int(int lang)> prepare{};
    // Where the settings of a model that is not in the model table are not known.
    bool needsKnownModel = false;
    // The conversation with the connected logger; it closes the session where a request of the
    // last moment has to leave. ExitSuccess, or the exit code once the message is written.
    std::function<int(SettingsSession& session)> talk{};

    // ExitSuccess, or the exit code once the message is written.
    int run(const CommandLine& line, CliOutput& out) const;

    // The steps in order; the session is closed once nothing is to be sent or after the last
    // wait.
    static int readAndChange(SettingsSession& session, const Steps& steps);
    // A finish that shows the changed setting after a wait that succeeded.
    static std::function<int(int waited)> showWhenDone(std::function<void()> show);

    // The run of a subcommand whose one option is flag: talk(session, whether it was given) is
    // the conversation.
    static int runWithFlag(const CommandLine& line, CliOutput& out, const QString& flag,
                           const std::function<int(SettingsSession&, bool given)>& talk);

    // The run of a subcommand that changes what every --set VALUE gives, on a logger of a known
    // model. Before the logger is asked anything parse(values, lang, problem) reads them all,
    // or says in problem what is wrong, quoting the value as typed; talk(session, parsed) is
    // the conversation.
    template <class Parsed, class Parse, class Talk>
    static int runWithSetValues(const CommandLine& line, CliOutput& out, Parse parse, Talk talk);
};

template <class Parsed, class Parse, class Talk>
int SettingsCommand::runWithSetValues(const CommandLine& line, CliOutput& out, Parse parse,
                                      Talk talk) {
    QStringList values;
    Parsed parsed{};
    const auto takeValues = [&values](SettingsArguments& arguments) {
        values = arguments.takeOptionValues(QStringLiteral("--set"));
    };
    const auto readValues = [&](int lang) {
        QString problem;
        std::optional<Parsed> read = parse(values, lang, problem);
        if (!read) {
            out.error(CliOutput::escaped(problem));
            return int(ExitInvalidInput);
        }
        parsed = std::move(*read);
        return int(ExitSuccess);
    };
    const SettingsCommand command{
        .takeArguments = takeValues,
        .prepare = readValues,
        .needsKnownModel = true,
        .talk = [&](SettingsSession& session) { return talk(session, parsed); }};
    return command.run(line, out);
}

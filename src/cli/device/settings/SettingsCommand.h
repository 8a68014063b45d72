#pragma once

#include "logdata/values/TextTables.h"

#include <functional>

class CliOutput;
class CommandLine;
class SettingsArguments;
class SettingsConversation;
class SettingsSession;

// The run every settings subcommand shares: its own words taken and checked, and what it needs
// from standard input read, before the logger is asked anything; then the first logger found,
// connected as the main window knows it, and the subcommand's own conversation with it.
class SettingsCommand {
public:
    virtual ~SettingsCommand() = default;
    SettingsCommand(const SettingsCommand&) = delete;
    SettingsCommand& operator=(const SettingsCommand&) = delete;

    // The subcommand's run, for the table of subcommands.
    template <class Command> static int run(const CommandLine& line, CliOutput& out) {
        Command command;
        return command.execute(line, out);
    }

    // ExitSuccess, or the exit code once the message is written.
    int execute(const CommandLine& line, CliOutput& out);

protected:
    SettingsCommand() = default;

    // Takes the subcommand's own words; a word left over is a usage error.
    virtual void takeArguments(SettingsArguments& arguments);
    // Checks what takeArguments() took and reads what the subcommand needs from standard input.
    // ExitSuccess, or the exit code once the message is written.
    virtual int prepare(CliOutput& out, int lang);
    // True where the settings of a model that is not in the model table are not known.
    virtual bool needsKnownModel() const;
    // The conversation with the connected logger; it closes the session where a request of the
    // last moment has to leave. ExitSuccess, or the exit code once the message is written.
    virtual int talk(SettingsSession& session) = 0;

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
    // The steps in order; the session is closed once nothing is to be sent or after the last wait.
    static int readAndChange(SettingsSession& session, const Steps& steps);
    // A finish that shows the changed setting after a wait that succeeded.
    static std::function<int(int waited)> showWhenDone(std::function<void()> show);
};

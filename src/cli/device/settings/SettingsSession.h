#pragma once

#include "cli/device/DeviceStatusSession.h"
#include "cli/device/LoggerLink.h"

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>

class CliOutput;
class CommandLine;
class QCoreApplication;
class SettingsConversation;

// The run of a settings subcommand: the first logger found, the main window's conversation with
// it until it is known, then a settings dialog's conversation until the command is done. Every
// wait counts against --wait from the start of the command.
class SettingsSession {
public:
    SettingsSession(const CommandLine& line, CliOutput& out);
    ~SettingsSession();
    SettingsSession(const SettingsSession&) = delete;
    SettingsSession& operator=(const SettingsSession&) = delete;

    // Opens the first logger and holds the conversation until its protocol kind and model are
    // known. ExitSuccess, or the exit code once the message is written.
    int connect();
    // connect(), and then a model that is not in the model table is refused ("Unknown device"
    // and the model reported): the settings of such a logger are not known.
    int connectKnownModel();

    // Runs with conversation (already opened by the caller) seeing every message first, until
    // done() holds after a message. ExitSuccess, or, once the message is written, the exit code
    // of a logger that went away or of --wait running out (`waitingFor` names what did not
    // come, e.g. "the log interval").
    int runUntil(SettingsConversation& conversation, const std::function<bool()>& done,
                 const QString& waitingFor);
    // Says why the logger cannot do what was asked (it logs, or it does not); ExitDeviceFailed.
    int refused(const TextPair& why);
    // Lets the link send what is queued, then closes it.
    void close();

    RequestSink& requests() { return session_; }
    DeviceConnection& connection() { return session_.connection(); }
    // The path of the logger connect() opened.
    QString devicePath() { return link_.device().devicePath(); }
    int lang() const { return lang_; }
    CliOutput& out() { return out_; }

    // "No answer from the logger after S s: still waiting for W."
    static QString noAnswer(int seconds, const QString& waitingFor, int lang);

private:
    int secondsLeft() const;
    int runLoopUntil(const std::function<bool()>& done, const QString& waitingFor);

    const CommandLine& line_;
    CliOutput& out_;
    int lang_;
    std::unique_ptr<QCoreApplication> application_;
    LoggerLink link_;
    DeviceStatusSession session_;
    QElapsedTimer started_;
};

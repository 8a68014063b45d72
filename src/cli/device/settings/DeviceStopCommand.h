#pragma once

#include "cli/device/settings/SettingsCommand.h"

#include <QString>

class StopLogConversation;

// tavrix-cli device stop: stops the first logger found behind its password, read as one line
// from standard input (without echo on a terminal). A wrong password sends nothing. The stop
// succeeds once a status response shows the logger no longer logging.
class DeviceStopCommand : public SettingsCommand {
public:
    DeviceStopCommand() = default;
    ~DeviceStopCommand() override;
    DeviceStopCommand(const DeviceStopCommand&) = delete;
    DeviceStopCommand& operator=(const DeviceStopCommand&) = delete;

private:
    int prepare(CliOutput& out, int lang) override;
    int talk(SettingsSession& session) override;
    // ExitSuccess once the stop is sent, or the exit code once the refusal is written.
    int stop(StopLogConversation& conversation, CliOutput& out, int lang);

    QString password_;
};

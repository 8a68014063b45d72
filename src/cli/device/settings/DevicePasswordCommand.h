#pragma once

#include "cli/device/settings/SettingsCommand.h"

#include <QString>
#include <array>

// tavrix-cli device password: changes the password of the first logger found. The old
// password, the new one and its confirmation are read as three lines from standard input
// (without echo on a terminal) and checked as the password dialog checks them; the change
// succeeds once the logger has confirmed it.
class DevicePasswordCommand : public SettingsCommand {
public:
    DevicePasswordCommand() = default;
    ~DevicePasswordCommand() override;
    DevicePasswordCommand(const DevicePasswordCommand&) = delete;
    DevicePasswordCommand& operator=(const DevicePasswordCommand&) = delete;

private:
    int prepare(CliOutput& out, int lang) override;
    int talk(SettingsSession& session) override;

    // The old password, the new one and its confirmation.
    std::array<QString, 3> passwords_;
};

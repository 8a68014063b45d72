#pragma once

#include "cli/device/settings/SettingsCommand.h"

#include <QString>
#include <cstdint>
#include <optional>

// tavrix-cli device interval [SECONDS]: the log interval of the first logger found, and with
// SECONDS its setting, which succeeds once the logger has confirmed it. The interval dialog's
// rules hold: 1 to 89999 seconds, checked before anything is sent, and no change while the
// logger logs.
class DeviceIntervalCommand : public SettingsCommand {
private:
    void takeArguments(SettingsArguments& arguments) override;
    int prepare(CliOutput& out, int lang) override;
    int talk(SettingsSession& session) override;

    std::optional<QString> typed_;
    std::optional<uint32_t> wanted_;
};

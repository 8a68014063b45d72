#pragma once

#include "cli/device/settings/SettingsCommand.h"

#include <QString>
#include <optional>

// tavrix-cli device name [NEW]: the first logger's own name through the properties dialog's
// conversation; NEW renames it, which counts as done once the logger has acknowledged both
// segments of the name and reads back the new one.
class DeviceNameCommand : public SettingsCommand {
private:
    void takeArguments(SettingsArguments& arguments) override;
    int prepare(CliOutput& out, int lang) override;
    int talk(SettingsSession& session) override;

    std::optional<QString> newName_;
};

#pragma once

#include "cli/device/settings/SettingsCommand.h"

// tavrix-cli device errors [--clear]: the errors dialog's list of the first logger found, and,
// with --clear, their clearing, confirmed by a status response without flags.
class DeviceErrorsCommand : public SettingsCommand {
private:
    void takeArguments(SettingsArguments& arguments) override;
    int talk(SettingsSession& session) override;

    bool clear_ = false;
};

#pragma once

#include "cli/device/settings/SettingsCommand.h"

#include <cstdio>

// tavrix-cli device delete-all [--yes]: deletes every record of the first logger, as the main
// window's Delete All Data does. Both confirmations are asked on the terminal unless --yes is
// given; the logger's drive is copied to a backup folder before anything is sent, and the delete
// counts as done once the logger's free capacity reads back as its whole memory.
class DeviceDeleteAllCommand : public SettingsCommand {
public:
    // The answers are read from in, one line each.
    explicit DeviceDeleteAllCommand(std::FILE* in = stdin) : in_(in) {}

private:
    void takeArguments(SettingsArguments& arguments) override;
    int talk(SettingsSession& session) override;

    std::FILE* in_;
    bool yes_ = false;
};

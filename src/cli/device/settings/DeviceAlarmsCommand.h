#pragma once

#include "cli/device/settings/SettingsCommand.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// tavrix-cli device alarms [--set CH:UPPER:LOWER ...]: the alarm dialog's limits of the first
// logger found, one line per channel in its current unit, and, with --set, new limits for
// channels 1 to 4 (OFF switches a limit off), written through the dialog's rules and checks,
// confirmed by the logger and read back.
class DeviceAlarmsCommand : public SettingsCommand {
public:
    // One --set: the channel (from 0) and its limits, none where the limit is switched off.
    struct ChannelSetting {
        int row = 0;
        std::optional<QString> upper;
        std::optional<QString> lower;
    };

private:
    void takeArguments(SettingsArguments& arguments) override;
    int prepare(CliOutput& out, int lang) override;
    bool needsKnownModel() const override { return true; }
    int talk(SettingsSession& session) override;

    QStringList values_;
    std::vector<ChannelSetting> settings_;
};

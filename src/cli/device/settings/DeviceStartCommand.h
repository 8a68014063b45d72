#pragma once

#include "cli/device/settings/SettingsCommand.h"

#include <QDateTime>
#include <QStringList>
#include <optional>

// tavrix-cli device start [--now | --at "YYYY-MM-DD HH:MM:SS"]: the start page of the first
// logger. Without an option its summary, as the page's labels; --now starts logging, done once a
// status shows the logger logging; --at arms the timed start, done once the logger's timed start
// reads back as the time given.
class DeviceStartCommand : public SettingsCommand {
private:
    void takeArguments(SettingsArguments& arguments) override;
    int prepare(CliOutput& out, int lang) override;
    int talk(SettingsSession& session) override;

    bool now_ = false;
    QStringList times_;
    std::optional<QDateTime> at_;
};

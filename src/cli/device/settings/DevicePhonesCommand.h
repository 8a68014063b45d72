#pragma once

#include "cli/device/settings/SettingsCommand.h"

#include <QString>
#include <QStringList>
#include <map>

// tavrix-cli device phones [--set N:DIGITS ...]: the five alarm phone numbers of the first
// logger found (a phone-alarm model), and, with --set, new numbers, written segment by segment
// as the phone-number dialog writes them, each acknowledged by the logger, and read back.
class DevicePhonesCommand : public SettingsCommand {
private:
    void takeArguments(SettingsArguments& arguments) override;
    int prepare(CliOutput& out, int lang) override;
    bool needsKnownModel() const override { return true; }
    int talk(SettingsSession& session) override;

    QStringList values_;
    // Number (1 to 5) to digits.
    std::map<int, QString> numbers_;
};

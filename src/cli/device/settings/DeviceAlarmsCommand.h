#pragma once

class CliOutput;
class CommandLine;

// tavrix-cli device alarms [--set CH:UPPER:LOWER ...]: the alarm dialog's limits of the first
// logger found, one line per channel in its current unit, and, with --set, new limits for
// channels 1 to 4 (OFF switches a limit off), written through the dialog's rules and checks,
// confirmed by the logger and read back.
class DeviceAlarmsCommand {
public:
    static int run(const CommandLine& line, CliOutput& out);
};

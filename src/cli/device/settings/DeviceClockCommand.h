#pragma once

class CliOutput;
class CommandLine;

// tavrix-cli device clock [--sync]: the clock of the first logger found beside this computer's
// local time; with --sync the logger's clock is set to the local time, sent again every 1.25 s
// until the logger confirms it, and read back: exit 0 only for a clock read back within 2 s of
// the local time. What the logger's clock was left at is said either way. Not while the logger
// logs, as in the clock dialog.
class DeviceClockCommand {
public:
    static int run(const CommandLine& line, CliOutput& out);
};

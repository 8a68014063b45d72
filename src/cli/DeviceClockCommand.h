#pragma once

class CliOutput;
class CommandLine;

// tavrix-cli device clock [--sync]: the clock of the first logger found beside this computer's
// local time; with --sync the logger's clock is set to the local time, sent again every 1.25 s
// until the logger confirms it. Not while the logger logs, as in the clock dialog.
class DeviceClockCommand {
public:
    static int run(const CommandLine& line, CliOutput& out);
};

#pragma once

class CliOutput;
class CommandLine;

// tavrix-cli device interval [SECONDS]: the log interval of the first logger found, and with
// SECONDS its setting, which succeeds once the logger has confirmed it. The interval dialog's
// rules hold: 1 to 89999 seconds, checked before anything is sent, and no change while the
// logger logs.
class DeviceIntervalCommand {
public:
    static int run(const CommandLine& line, CliOutput& out);
};

#pragma once

class CliOutput;
class CommandLine;

// tavrix-cli device password: changes the password of the first logger found. The old
// password, the new one and its confirmation are read as three lines from standard input
// (without echo on a terminal) and checked as the password dialog checks them; the change
// succeeds once the logger has confirmed it.
class DevicePasswordCommand {
public:
    static int run(const CommandLine& line, CliOutput& out);
};

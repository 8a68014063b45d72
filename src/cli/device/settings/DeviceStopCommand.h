#pragma once

class CliOutput;
class CommandLine;

// tavrix-cli device stop: stops the first logger found behind its password, read as one line
// from standard input (without echo on a terminal). A wrong password sends nothing. The stop
// succeeds once a status response shows the logger no longer logging.
class DeviceStopCommand {
public:
    static int run(const CommandLine& line, CliOutput& out);
};

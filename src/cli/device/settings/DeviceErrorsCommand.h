#pragma once

class CliOutput;
class CommandLine;

// tavrix-cli device errors [--clear]: the errors dialog's list of the first logger found, and,
// with --clear, their clearing, confirmed by a status response without flags.
class DeviceErrorsCommand {
public:
    static int run(const CommandLine& line, CliOutput& out);
};

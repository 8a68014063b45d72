#pragma once

class CliOutput;
class CommandLine;

// tavrix-cli device name [NEW]: the first logger's own name through the properties dialog's
// conversation; NEW renames it, which counts as done once the logger has acknowledged both
// segments of the name and reads back the new one.
class DeviceNameCommand {
public:
    static int run(const CommandLine& line, CliOutput& out);
};

#pragma once

class CliOutput;
class CommandLine;

// tavrix-cli device probe: opens the first logger found, real or simulated, runs the link
// worker as the program does and, over the link, reads the logger's protocol kind, model,
// device name and serial number, one labelled line each. Gives up after --wait seconds.
class DeviceProbeCommand {
public:
    static int run(const CommandLine& line, CliOutput& out);
};

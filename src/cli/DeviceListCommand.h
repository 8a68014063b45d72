#pragma once

class CliOutput;
class CommandLine;

// tavrix-cli device list: every logger among the machine's HID interfaces and the simulated
// loggers, one line each: the path, the vendor and the product identifier, separated by tabs.
class DeviceListCommand {
public:
    static int run(const CommandLine& line, CliOutput& out);
};

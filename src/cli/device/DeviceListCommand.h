#pragma once

#include "link/hid/HidDevice.h"

#include <vector>

class CliOutput;
class CommandLine;

// tavrix-cli device list: every logger among the machine's HID interfaces and the simulated
// loggers, one line each: the path, the vendor and the product identifier, separated by tabs.
// A logger the user has no rights to open is not listed (in JSON it is, with the fix as its
// "error"): what fixes that goes to standard error, and the exit code says that not every
// logger is usable.
class DeviceListCommand {
public:
    static int run(const CommandLine& line, CliOutput& out);
    // The output (lines, or one JSON document) and exit code for the loggers found.
    static int report(const std::vector<HidDevice::FoundInterface>& loggers, int lang,
                      CliOutput& out, bool json = false);
};

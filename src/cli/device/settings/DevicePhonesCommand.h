#pragma once

class CliOutput;
class CommandLine;

// tavrix-cli device phones [--set N:DIGITS ...]: the five alarm phone numbers of the first
// logger found (a phone-alarm model), and, with --set, new numbers, written segment by segment
// as the phone-number dialog writes them, each acknowledged by the logger, and read back.
class DevicePhonesCommand {
public:
    static int run(const CommandLine& line, CliOutput& out);
};

#pragma once

class CliOutput;
class CommandLine;

// tavrix-cli device start [--now | --at "YYYY-MM-DD HH:MM:SS"]: the start page of the first
// logger. Without an option its summary, as the page's labels; --now starts logging, done once a
// status shows the logger logging; --at arms the timed start, done once the logger's timed start
// reads back as the time given.
class DeviceStartCommand {
public:
    static int run(const CommandLine& line, CliOutput& out);
};

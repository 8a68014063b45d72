#pragma once

class CliOutput;
class CommandLine;

// tavrix-cli device drive: the logs that the drive scan lists on the USB drive of the first
// logger found, one line each: the file name and its size in bytes, separated by a tab. A
// simulated logger's drive is the drive folder beside its socket; a real logger's is looked for
// among the mounted volumes.
class DeviceDriveCommand {
public:
    static int run(const CommandLine& line, CliOutput& out);
};

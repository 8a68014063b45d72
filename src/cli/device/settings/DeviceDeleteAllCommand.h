#pragma once

#include <cstdio>

class CliOutput;
class CommandLine;

// tavrix-cli device delete-all [--yes]: deletes every record of the first logger, as the main
// window's Delete All Data does. Both confirmations are asked on the terminal unless --yes is
// given; the logger's drive is copied to a backup folder before anything is sent, and the delete
// counts as done once the logger's free capacity reads back as its whole memory.
class DeviceDeleteAllCommand {
public:
    // The answers are read from in, one line each.
    static int run(const CommandLine& line, CliOutput& out, std::FILE* in = stdin);
};

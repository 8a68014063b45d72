#pragma once

class CliOutput;
class CommandLine;

// tavrix-cli info: the lines of the note, log setup and statistics pages, one per line.
class InfoCommand {
public:
    static int run(const CommandLine& line, CliOutput& out);
};

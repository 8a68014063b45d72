#pragma once

#include "logdata/pages/LogPages.h"

#include <vector>

class CliOutput;
class CommandLine;

// tavrix-cli info: the lines of the note, log setup and statistics pages, one per line.
class InfoCommand {
public:
    static int run(const CommandLine& line, CliOutput& out);
    // Page lines as info prints them: label, separator and value, the value on one line (only
    // the note keeps its line breaks).
    static void printLines(const std::vector<PageLine>& lines, CliOutput& out);
};

#pragma once

class CliOutput;
class CommandLine;

// tavrix-cli table: the data table's headers, then one line per row, cells separated by a tab.
class TableCommand {
public:
    static int run(const CommandLine& line, CliOutput& out);
};

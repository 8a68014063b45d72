#pragma once

class CliOutput;
class CommandLine;

// tavrix-cli print: the printed report of a log, as a PDF file or on a system printer, all of
// it or one part; print --list-printers names the system's printers.
class PrintCommand {
public:
    static int run(const CommandLine& line, CliOutput& out);
};

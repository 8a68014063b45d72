#pragma once

class CliOutput;
class CommandLine;

// tavrix-cli pdf: writes the graph report of a log, or its data report with --data, as the
// window's Output commands do.
class PdfCommand {
public:
    static int run(const CommandLine& line, CliOutput& out);
};

#pragma once

class CliOutput;
class CommandLine;

// tavrix-cli convert: opens a log and saves it again, as the archive or as its CSV text
// according to the extension of the new file.
class ConvertCommand {
public:
    static int run(const CommandLine& line, CliOutput& out);
};

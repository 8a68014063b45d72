#pragma once

class CliOutput;
class CommandLine;

// tavrix-cli export FILE OUT.csv: the log as a plain CSV table for spreadsheets and data tools
// (see CsvExport), written so that a failed export leaves no file behind; never over FILE.
class ExportCommand {
public:
    static int run(const CommandLine& line, CliOutput& out);
};

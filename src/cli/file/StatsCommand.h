#pragma once

class CliOutput;
class CommandLine;

// tavrix-cli stats: the statistics page's lines and the block under them (excursions, mean
// kinetic temperature), the verdicts of the alarm rules given, as text or as JSON. Exits 0 when
// every rule passes (or there is none), 1 when one fails or the log gives nothing to check.
class StatsCommand {
public:
    static int run(const CommandLine& line, CliOutput& out);
};

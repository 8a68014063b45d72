#pragma once

#include "logdata/values/TextTables.h"

#include <QStringView>

class CliOutput;
class CommandLine;

// One subcommand of tavrix-cli: the words that name it, what it takes, how --help shows it and
// what runs it. SubcommandTable holds them all; the parser, the help text and the dispatch read
// only that table.
struct Subcommand {
    // The options a subcommand takes besides --lang, which every one takes.
    enum Takes : unsigned {
        TakesNothing = 0,
        TakesRange = 1U << 0,        // --range FIRST LAST
        TakesJson = 1U << 1,         // --json
        TakesWait = 1U << 2,         // --wait SECONDS
        TakesDataReport = 1U << 3,   // --data
        TakesPrintOptions = 1U << 4, // --part, --printer, --list-printers
        TakesStatsOptions = 1U << 5, // --activation-energy, --rule, --rules
        // Every word after the name but --lang and --wait is the subcommand's own, checked
        // by the subcommand itself (the settings of the logger).
        TakesOwnWords = 1U << 6,
    };

    // "info", or a group's word and the subcommand's: "device list".
    QStringView words;
    // The names of the files it takes, in order, separated by spaces ("IN OUT"); empty for none.
    QStringView files;
    unsigned takes = TakesNothing;
    // Its lines of the synopsis, without the "Usage: " in front of the first or the indent of
    // the others; a line that goes on from the one before starts with six spaces.
    TextPair synopsis;
    // Its lines of the list of subcommands in --help; empty for none.
    TextPair details;
    // ExitSuccess, or the exit code once the message is written.
    int (*run)(const CommandLine& line, CliOutput& out) = nullptr;

    bool has(Takes option) const { return (takes & option) != 0; }
};

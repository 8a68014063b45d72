#pragma once

#include "CommandLine.h"

#include <QString>

// The tool's own texts, each in English and Chinese like every other text of the program.
class CliTexts {
public:
    // The synopsis and what the subcommands and options do (--help).
    static QString usage(int lang);
    // The synopsis alone, after a usage error.
    static QString shortUsage(int lang);
    // One line: "tavrix-cli: " and what is wrong with the arguments.
    static QString problem(CommandLine::Problem problem, const QString& argument, int lang);
    // device list found no logger, real or simulated.
    static QString noLogger(int lang);
    // Standard output could not take the text (a full disk, a closed pipe).
    static QString outputFailed(int lang);
    // Something the tool did not expect stopped it (memory ran out, ...).
    static QString stopped(const QString& reason, int lang);
};

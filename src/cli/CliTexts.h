#pragma once

#include "cli/CommandLine.h"

#include <QString>

// The tool's own texts, each in English and Chinese like every other text of the program.
class CliTexts {
public:
    // What device probe reads from the logger, in the order it prints them.
    enum class ProbeItem { ProtocolKind, Model, DeviceName, SerialNumber };

    // The synopsis and what the subcommands and options do (--help).
    static QString usage(int lang);
    // The synopsis alone, after a usage error.
    static QString shortUsage(int lang);
    // One line: "tavrix-cli: " and what is wrong with the arguments.
    static QString problem(CommandLine::Problem problem, const QString& argument, int lang);
    // device list found no logger, real or simulated.
    static QString noLogger(int lang);
    // device drive found no volume that is the logger's drive.
    static QString noLoggerDrive(int lang);
    // device probe: the label in front of an item's value, the item's name in a list of what is
    // missing, and the logger's answer to an identification that is not in the model table.
    static QString probeLabel(ProbeItem item, int lang);
    static QString probeItemName(ProbeItem item, int lang);
    // device probe could not open the logger it found.
    static QString cannotOpen(const QString& path, int lang);
    // device probe gave up after `seconds` with the items named in `missing` still unread.
    static QString noAnswer(int seconds, const QList<ProbeItem>& missing, int lang);
    // The logger went away during device probe.
    static QString loggerRemoved(int lang);
    // export wrote every row of the log to path.
    static QString exported(int rows, const QString& path, int lang);
    // Standard output could not take the text (a full disk, a closed pipe).
    static QString outputFailed(int lang);
    // Something the tool did not expect stopped it (memory ran out, ...).
    static QString stopped(const QString& reason, int lang);
};

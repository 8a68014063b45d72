#pragma once

#include "cli/Subcommand.h"

#include <QString>
#include <QStringView>
#include <span>

// Every subcommand of tavrix-cli, in the order --help lists them: a new subcommand is one row.
class SubcommandTable {
public:
    static std::span<const Subcommand> all();
    // tavrix-cli --help (or -h), the last row.
    static const Subcommand& help();
    // The subcommand named by words ("info", "device list"), or nullptr.
    static const Subcommand* find(QStringView words);
    // True for the first word of a group of subcommands ("device").
    static bool isGroup(QStringView word);
    // The second words of a group's subcommands, separated by "|" ("list|probe|...").
    static QString wordsOfGroup(QStringView group);
};

#pragma once

#include <QStringList>

class CliOutput;

// Checks the arguments, chooses the language and runs the subcommand; returns the exit code.
class CliRunner {
public:
    // args without the program name.
    static int run(const QStringList& args, CliOutput& out);

private:
    static int runChecked(const QStringList& args, CliOutput& out);
};

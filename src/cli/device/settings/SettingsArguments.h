#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class CliOutput;

// The words of a settings subcommand after its name: its flags, its repeated options and its
// plain arguments, each taken once; what is left over is a usage error.
class SettingsArguments {
public:
    explicit SettingsArguments(QStringList words) : words_(std::move(words)) {}

    // True when the flag was given (every copy of it is taken).
    bool takeFlag(const QString& flag);
    // The values of every "option VALUE"; a missing value is a usage error for
    // checkAllTaken().
    QStringList takeOptionValues(const QString& option);
    // The first word that does not begin with "--", for a subcommand that takes at most one;
    // any further one is left over.
    std::optional<QString> takeFirstPlain();

    // ExitSuccess, or ExitUsage once the first word left over (or the option without its
    // value) and the synopsis are written.
    int checkAllTaken(CliOutput& out, int lang) const;

private:
    QStringList words_;
    QString missingValue_;
};

/*
 * Sorts a subcommand's words by removing what each call recognizes from one shared list. Order
 * therefore matters: options go before plain arguments, or an option's value could be taken as a
 * plain word, and checkAllTaken() goes last, when anything left is a mistake.
 */
#include "cli/device/settings/SettingsArguments.h"

#include "cli/CliOutput.h"
#include "cli/CliTexts.h"
#include "cli/CommandLine.h"
#include "cli/ExitCode.h"

bool SettingsArguments::takeFlag(const QString& flag) {
    return words_.removeAll(flag) > 0;
}

QStringList SettingsArguments::takeOptionValues(const QString& option) {
    QStringList values;
    // The index stays put after a removal because the next word slides into its place. From "--set
    // a --set" the loop takes "a", then finds the second --set without a value.
    for (qsizetype i = 0; i < words_.size();) {
        if (words_[i] != option) {
            ++i;
            continue;
        }
        if (i + 1 >= words_.size()) {
            // Keeps the first option found lacking a value; checkAllTaken() reports it ahead of
            // any leftover word.
            if (missingValue_.isEmpty())
                missingValue_ = option;
            words_.removeAt(i);
            continue;
        }
        values.append(words_[i + 1]);
        words_.remove(i, 2);
    }
    return values;
}

std::optional<QString> SettingsArguments::takeFirstPlain() {
    for (qsizetype i = 0; i < words_.size(); ++i) {
        if (!words_[i].startsWith(QStringLiteral("--")))
            return words_.takeAt(i);
    }
    return std::nullopt;
}

int SettingsArguments::checkAllTaken(CliOutput& out, int lang) const {
    if (!missingValue_.isEmpty()) {
        out.error(CliTexts::problem(CommandLine::Problem::MissingArgument, missingValue_, lang));
    } else if (!words_.isEmpty()) {
        const bool option = words_.front().startsWith(QStringLiteral("--"));
        out.error(CliTexts::problem(option ? CommandLine::Problem::UnknownOption
                                           : CommandLine::Problem::ExtraArgument,
                                    words_.front(), lang));
    } else {
        return ExitSuccess;
    }
    out.error(CliTexts::shortUsage(lang));
    return ExitUsage;
}

#include "cli/CommandLine.h"

#include "cli/CliTexts.h"
#include "cli/SubcommandTable.h"
#include "logdata/values/TextTables.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The names of the files the subcommand takes, in order ("IN", "OUT").
QStringList fileNames(const Subcommand& subcommand) {
    return subcommand.files.toString().split(u' ', Qt::SkipEmptyParts);
}

// A row index or a number of seconds: decimal digits only, within int.
bool readWholeNumber(const QString& text, int* number) {
    if (text.isEmpty() ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    bool ok = false;
    *number = text.toInt(&ok);
    return ok;
}

// The language of a valid --lang anywhere among the arguments, so that even the message about
// a wrong argument before it comes in that language; -1 when there is none.
int languageAsked(const QStringList& args) {
    for (qsizetype i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == u"--lang" && args[i + 1] == u"en")
            return Language::kEnglish;
        if (args[i] == u"--lang" && args[i + 1] == u"zh")
            return Language::kChinese;
    }
    return -1;
}

} // namespace

CommandLine CommandLine::parse(const QStringList& args) {
    CommandLine line;
    line.language_ = languageAsked(args);
    bool optionsEnded = false;
    for (int i = 0; i < args.size() && line.isValid(); ++i) {
        const QString& arg = args[i];
        if (arg == u"--help" || arg == u"-h") {
            line.subcommand_ = &SubcommandTable::help();
            return line;
        }
        if (!optionsEnded && arg == u"--") {
            optionsEnded = true;
        } else if (line.takes(Subcommand::TakesOwnWords) && arg != u"--lang" && arg != u"--wait") {
            line.settingsArguments_.append(arg);
        } else if (!optionsEnded && arg.size() > 1 && arg.startsWith(u'-')) {
            line.takeOption(args, &i);
        } else if (!line.subcommand_ && line.group_.isEmpty()) {
            line.takeCommand(arg);
        } else if (!line.subcommand_) {
            line.takeGroupCommand(arg);
        } else if (line.files_.size() < fileNames(*line.subcommand_).size()) {
            line.files_.append(arg);
        } else {
            line.fail(Problem::ExtraArgument, arg);
        }
    }
    if (line.isValid())
        line.checkFileCount();
    return line;
}

int CommandLine::language() const {
    return language_ >= 0 ? language_ : Language::systemDefault();
}

QString CommandLine::problemText(int lang) const {
    return CliTexts::problem(problem_, problemArgument_, lang);
}

void CommandLine::takeOption(const QStringList& args, int* i) {
    const QString& option = args[*i];
    if (option == u"--lang")
        takeLanguage(args, i);
    else if (option == u"--range" && takes(Subcommand::TakesRange))
        takeRange(args, i);
    else if (takes(Subcommand::TakesStatsOptions) &&
             (option == u"--activation-energy" || option == u"--rule" || option == u"--rules"))
        takeStatsOption(args, i);
    else if (option == u"--data" && takes(Subcommand::TakesDataReport))
        dataReport_ = true;
    else if (option == u"--json" && takes(Subcommand::TakesJson))
        json_ = true;
    else if (option == u"--wait" && takes(Subcommand::TakesWait))
        takeWait(args, i);
    else if (takes(Subcommand::TakesPrintOptions) &&
             (option == u"--part" || option == u"--printer" || option == u"--list-printers"))
        takePrintOption(args, i);
    else
        fail(Problem::UnknownOption, option);
}

void CommandLine::takePrintOption(const QStringList& args, int* i) {
    const QString& option = args[*i];
    if (option == u"--list-printers") {
        listPrinters_ = true;
        return;
    }
    if (*i + 1 >= args.size()) {
        fail(Problem::MissingArgument,
             option == u"--part" ? u"--part summary|data|graph|all"_s : u"--printer NAME"_s);
        return;
    }
    const QString& value = args[++*i];
    if (option == u"--printer") {
        printerName_ = value;
        return;
    }
    static const std::pair<QStringView, PrintPart> kParts[] = {
        {u"all", PrintPart::All},
        {u"summary", PrintPart::Summary},
        {u"data", PrintPart::Data},
        {u"graph", PrintPart::Graph},
    };
    for (const auto& [name, part] : kParts) {
        if (value == name) {
            printPart_ = part;
            return;
        }
    }
    fail(Problem::BadPart, value);
}

void CommandLine::takeStatsOption(const QStringList& args, int* i) {
    const QString& option = args[*i];
    if (*i + 1 >= args.size()) {
        fail(Problem::MissingArgument, option == u"--activation-energy"
                                           ? u"--activation-energy KJ_PER_MOL"_s
                                       : option == u"--rule" ? u"--rule RULE"_s
                                                             : u"--rules who-fridge"_s);
        return;
    }
    const QString& value = args[++*i];
    if (option == u"--activation-energy") {
        bool ok = false;
        const double energy = value.toDouble(&ok);
        // Any positive energy up to the bound; those of drug degradation lie near 50 to 150.
        if (!ok || !(energy > 0) || energy > kMaxActivationEnergy) {
            fail(Problem::BadActivationEnergy, value);
            return;
        }
        activationEnergy_ = energy;
    } else if (option == u"--rule") {
        const std::optional<AlarmRule> rule = AlarmRule::parse(value);
        if (!rule) {
            fail(Problem::BadRule, value);
            return;
        }
        rules_.push_back(*rule);
    } else if (const auto set = AlarmRule::namedSet(value)) {
        rules_.insert(rules_.end(), set->begin(), set->end());
    } else {
        fail(Problem::BadRuleSet, value);
    }
}

void CommandLine::takeLanguage(const QStringList& args, int* i) {
    if (*i + 1 >= args.size()) {
        fail(Problem::MissingArgument, u"--lang en|zh"_s);
        return;
    }
    const QString& value = args[++*i];
    if (value == u"en") {
        language_ = Language::kEnglish;
    } else if (value == u"zh") {
        language_ = Language::kChinese;
    } else {
        fail(Problem::BadLanguage, value);
    }
}

void CommandLine::takeRange(const QStringList& args, int* i) {
    if (*i + 2 >= args.size()) {
        fail(Problem::MissingArgument, u"--range FIRST LAST"_s);
        return;
    }
    const QString& first = args[*i + 1];
    const QString& last = args[*i + 2];
    *i += 2;
    if (!readWholeNumber(first, &rangeFirst_) || !readWholeNumber(last, &rangeLast_) ||
        rangeFirst_ > rangeLast_) {
        fail(Problem::BadRange, first + u' ' + last);
        return;
    }
    hasRange_ = true;
}

void CommandLine::takeWait(const QStringList& args, int* i) {
    if (*i + 1 >= args.size()) {
        fail(Problem::MissingArgument, u"--wait SECONDS"_s);
        return;
    }
    const QString& value = args[++*i];
    int seconds = 0;
    if (!readWholeNumber(value, &seconds) || seconds < 1 || seconds > kMaxWaitSeconds) {
        fail(Problem::BadWait, value);
        return;
    }
    waitSeconds_ = seconds;
}

bool CommandLine::takes(unsigned options) const {
    return subcommand_ && (subcommand_->takes & options) != 0;
}

// A word with a space in it names no subcommand, though "device list" names a row.
void CommandLine::takeCommand(const QString& word) {
    const Subcommand* found = word.contains(u' ') ? nullptr : SubcommandTable::find(word);
    if (found)
        subcommand_ = found;
    else if (SubcommandTable::isGroup(word))
        group_ = word;
    else
        fail(Problem::UnknownCommand, word);
}

void CommandLine::takeGroupCommand(const QString& word) {
    const QString words = group_ + u' ' + word;
    const Subcommand* found = word.contains(u' ') ? nullptr : SubcommandTable::find(words);
    if (found)
        subcommand_ = found;
    else
        fail(Problem::UnknownCommand, words);
}

void CommandLine::checkFileCount() {
    if (!subcommand_ && group_.isEmpty()) {
        fail(Problem::MissingCommand, {});
    } else if (!subcommand_) {
        fail(Problem::MissingArgument, group_ + u' ' + SubcommandTable::wordsOfGroup(group_));
    } else if (takes(Subcommand::TakesPrintOptions) && (listPrinters_ || !printerName_.isEmpty())) {
        checkPrinterFiles();
    } else if (const QStringList names = fileNames(*subcommand_); files_.size() < names.size()) {
        fail(Problem::MissingArgument, names.sliced(files_.size()).join(u' '));
    }
}

// A system printer takes the log alone; the printer list takes no file.
void CommandLine::checkPrinterFiles() {
    const qsizetype wanted = listPrinters_ ? 0 : 1;
    if (files_.size() > wanted)
        fail(Problem::ExtraArgument, files_.at(wanted));
    else if (files_.size() < wanted)
        fail(Problem::MissingArgument, u"IN"_s);
}

void CommandLine::fail(Problem problem, const QString& argument) {
    if (problem_ != Problem::None)
        return;
    problem_ = problem;
    problemArgument_ = argument;
}

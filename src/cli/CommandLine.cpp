#include "cli/CommandLine.h"

#include "cli/CliTexts.h"
#include "logdata/values/TextTables.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

int filesWanted(CommandLine::Command command) {
    switch (command) {
    case CommandLine::Command::Info:
    case CommandLine::Command::Stats:
    case CommandLine::Command::Table:
    case CommandLine::Command::DeviceDownload:
        return 1;
    case CommandLine::Command::Convert:
    case CommandLine::Command::Export:
    case CommandLine::Command::Print:
    case CommandLine::Command::Pdf:
        return 2;
    default:
        return 0;
    }
}

QString missingFiles(CommandLine::Command command, qsizetype given) {
    if (command == CommandLine::Command::DeviceDownload)
        return u"OUT"_s;
    if (command == CommandLine::Command::Print)
        return given == 0 ? u"IN OUT.pdf"_s : u"OUT.pdf"_s;
    if (command == CommandLine::Command::Export)
        return given == 0 ? u"FILE OUT.csv"_s : u"OUT.csv"_s;
    if (command != CommandLine::Command::Convert && command != CommandLine::Command::Pdf)
        return u"FILE"_s;
    return given == 0 ? u"IN OUT"_s : u"OUT"_s;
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
            return Language::English;
        if (args[i] == u"--lang" && args[i + 1] == u"zh")
            return Language::Chinese;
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
            line.command_ = Command::Help;
            return line;
        }
        if (!optionsEnded && arg == u"--") {
            optionsEnded = true;
        } else if (isSettingsCommand(line.command_) && arg != u"--lang" && arg != u"--wait") {
            line.settingsArguments_.append(arg);
        } else if (!optionsEnded && arg.size() > 1 && arg.startsWith(u'-')) {
            line.takeOption(args, &i);
        } else if (line.command_ == Command::None) {
            line.takeCommand(arg);
        } else if (line.command_ == Command::Device) {
            line.takeDeviceCommand(arg);
        } else if (line.files_.size() < filesWanted(line.command_)) {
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
    else if (option == u"--range" && (command_ == Command::Info || command_ == Command::Stats))
        takeRange(args, i);
    else if (command_ == Command::Stats &&
             (option == u"--activation-energy" || option == u"--rule" || option == u"--rules"))
        takeStatsOption(args, i);
    else if (option == u"--data" && command_ == Command::Pdf)
        dataReport_ = true;
    else if (option == u"--json" && takesJson(command_))
        json_ = true;
    else if (option == u"--wait" &&
             (command_ == Command::DeviceProbe || command_ == Command::DeviceStatus ||
              command_ == Command::DeviceDownload || isSettingsCommand(command_)))
        takeWait(args, i);
    else if (command_ == Command::Print &&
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
    static const std::pair<QStringView, PrintPart> parts[] = {
        {u"all", PrintPart::All},
        {u"summary", PrintPart::Summary},
        {u"data", PrintPart::Data},
        {u"graph", PrintPart::Graph},
    };
    for (const auto& [name, part] : parts) {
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
        language_ = Language::English;
    } else if (value == u"zh") {
        language_ = Language::Chinese;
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

void CommandLine::takeCommand(const QString& word) {
    if (word == u"info")
        command_ = Command::Info;
    else if (word == u"table")
        command_ = Command::Table;
    else if (word == u"convert")
        command_ = Command::Convert;
    else if (word == u"pdf")
        command_ = Command::Pdf;
    else if (word == u"export")
        command_ = Command::Export;
    else if (word == u"device")
        command_ = Command::Device;
    else if (word == u"print")
        command_ = Command::Print;
    else if (word == u"stats")
        command_ = Command::Stats;
    else
        fail(Problem::UnknownCommand, word);
}

bool CommandLine::takesJson(Command command) {
    return command == Command::Info || command == Command::Stats ||
           command == Command::DeviceList || command == Command::DeviceProbe ||
           command == Command::DeviceStatus;
}

bool CommandLine::isSettingsCommand(Command command) {
    return command >= Command::DeviceClock && command <= Command::DeviceDeleteAll;
}

void CommandLine::takeDeviceCommand(const QString& word) {
    static const std::pair<QStringView, Command> settings[] = {
        {u"clock", Command::DeviceClock},       {u"interval", Command::DeviceInterval},
        {u"alarms", Command::DeviceAlarms},     {u"name", Command::DeviceName},
        {u"start", Command::DeviceStart},       {u"stop", Command::DeviceStop},
        {u"password", Command::DevicePassword}, {u"errors", Command::DeviceErrors},
        {u"phones", Command::DevicePhones},     {u"delete-all", Command::DeviceDeleteAll},
    };
    for (const auto& [name, command] : settings) {
        if (word == name) {
            command_ = command;
            return;
        }
    }
    if (word == u"list")
        command_ = Command::DeviceList;
    else if (word == u"probe")
        command_ = Command::DeviceProbe;
    else if (word == u"drive")
        command_ = Command::DeviceDrive;
    else if (word == u"status")
        command_ = Command::DeviceStatus;
    else if (word == u"download")
        command_ = Command::DeviceDownload;
    else
        fail(Problem::UnknownCommand, u"device "_s + word);
}

void CommandLine::checkFileCount() {
    if (command_ == Command::None)
        fail(Problem::MissingCommand, {});
    else if (command_ == Command::Device)
        fail(Problem::MissingArgument,
             u"device list|probe|drive|status|download|clock|interval|alarms|name|start|stop|"
             u"password|errors|phones|delete-all"_s);
    else if (command_ == Command::Print && (listPrinters_ || !printerName_.isEmpty()))
        checkPrinterFiles();
    else if (files_.size() < filesWanted(command_))
        fail(Problem::MissingArgument, missingFiles(command_, files_.size()));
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

#pragma once

#include "logdata/analysis/AlarmRule.h"
#include "logdata/analysis/MeanKineticTemperature.h"

#include <QString>
#include <QStringList>
#include <vector>

struct Subcommand;

// The arguments of tavrix-cli, checked: a subcommand, its files and its options.
class CommandLine {
public:
    // print --part: the whole report or one part of it.
    enum class PrintPart { All, Summary, Data, Graph };
    static constexpr int kDefaultWaitSeconds = 10;
    static constexpr int kMaxWaitSeconds = 3600;
    static constexpr double kMaxActivationEnergy = 1000; // kJ/mol

    enum class Problem {
        None,
        MissingCommand,
        UnknownCommand,
        UnknownOption,
        MissingArgument,
        ExtraArgument,
        BadLanguage,
        BadRange,
        BadWait,
        BadPart,
        BadActivationEnergy,
        BadRule,
        BadRuleSet,
    };

    // args without the program name.
    static CommandLine parse(const QStringList& args);

    // The subcommand named, on a valid line (--help when it was asked for).
    const Subcommand& subcommand() const { return *subcommand_; }
    const QStringList& files() const { return files_; }
    // The --lang option, or the system's language when it was not given.
    int language() const;
    bool hasRange() const { return hasRange_; }
    int rangeFirst() const { return rangeFirst_; }
    int rangeLast() const { return rangeLast_; }
    // device probe, status and download --wait: how long the logger has to answer, and how
    // long device status follows it and device download waits for its file.
    int waitSeconds() const { return waitSeconds_; }
    // pdf --data: the data report (every row) rather than the graph report.
    bool dataReport() const { return dataReport_; }
    // info, stats, device list, probe and status --json: the facts as JSON rather than as
    // lines of text.
    bool json() const { return json_; }
    // A settings subcommand's words after its name, --lang and --wait taken out; the
    // subcommand checks them itself.
    const QStringList& settingsArguments() const { return settingsArguments_; }
    // print: the part, the system printer named by --printer (empty for a PDF file) and
    // --list-printers.
    PrintPart printPart() const { return printPart_; }
    const QString& printerName() const { return printerName_; }
    bool listPrinters() const { return listPrinters_; }
    // stats: --activation-energy (kJ/mol), and the rules of every --rule and --rules in the
    // order given.
    double activationEnergy() const { return activationEnergy_; }
    const std::vector<AlarmRule>& rules() const { return rules_; }

    bool isValid() const { return problem_ == Problem::None; }
    // What is wrong, one line in the language given.
    QString problemText(int lang) const;

private:
    void takeOption(const QStringList& args, int* i);
    void takeLanguage(const QStringList& args, int* i);
    void takeRange(const QStringList& args, int* i);
    void takeWait(const QStringList& args, int* i);
    void takePrintOption(const QStringList& args, int* i);
    void takeStatsOption(const QStringList& args, int* i);
    // True when the subcommand named so far takes one of options (Subcommand::Takes).
    bool takes(unsigned options) const;
    void takeCommand(const QString& word);
    void takeGroupCommand(const QString& word);
    void checkFileCount();
    void checkPrinterFiles();
    void fail(Problem problem, const QString& argument);

    const Subcommand* subcommand_ = nullptr;
    // The first word of a subcommand in a group ("device"), until the second comes.
    QString group_;
    QStringList files_;
    QStringList settingsArguments_;
    int language_ = -1;
    bool hasRange_ = false;
    int rangeFirst_ = 0;
    int rangeLast_ = 0;
    int waitSeconds_ = kDefaultWaitSeconds;
    PrintPart printPart_ = PrintPart::All;
    QString printerName_;
    bool listPrinters_ = false;
    bool dataReport_ = false;
    bool json_ = false;
    double activationEnergy_ = MeanKineticTemperature::kDefaultActivationEnergy;
    std::vector<AlarmRule> rules_;
    Problem problem_ = Problem::None;
    QString problemArgument_;
};

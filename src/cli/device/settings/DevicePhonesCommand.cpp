/*
 * Shows the alarm phone numbers held by the logger and, where new ones are given, changes them
 * first. parseSettings() turns the typed values into a map before the logger is contacted, and
 * readAndSave() applies that map once the stored numbers have been read. The shared steps in
 * SettingsCommand set the order: read, change, wait for the acknowledgement, read again, print.
 * With no values the map is empty, so nothing is sent and the numbers are printed as first read.
 */
#include "cli/device/settings/DevicePhonesCommand.h"

#include "cli/CliOutput.h"
#include "cli/ExitCode.h"
#include "cli/device/settings/SettingsArguments.h"
#include "cli/device/settings/SettingsCommand.h"
#include "cli/device/settings/SettingsSession.h"
#include "logdata/model/ModelTable.h"
#include "settings/conversations/PhonesConversation.h"

#include <map>
#include <optional>
#include <utility>

namespace {

constexpr TextPair kWaitingForNumbers{u"the phone numbers", u"短信号码"};
constexpr TextPair kWaitingForAck{u"the logger's acknowledgement of the new phone numbers",
                                  u"记录仪对新短信号码的确认"};
constexpr TextPair kBadSet{
    u"--set %1: give N:DIGITS, the number N from 1 to 5, e.g. 1:8613800000000.",
    u"--set %1：格式为 编号:号码，编号为 1 到 5，例如 1:8613800000000。"};
constexpr TextPair kSetTwice{u"--set: phone number %1 is given twice.",
                             u"--set：号码%1设置了两次。"};
constexpr TextPair kNoPhones{u"The logger's model %1 keeps no alarm phone numbers.",
                             u"记录仪型号%1不保存报警短信号码。"};

// Number (1 to 5) to digits, from "N:DIGITS"; on a mistake the message is in problem.
std::optional<std::map<int, QString>> parseSettings(const QStringList& values, int lang,
                                                    QString& problem) {
    std::map<int, QString> numbers;
    for (const QString& value : values) {
        const qsizetype colon = value.indexOf(u':');
        bool isNumber = false;
        // Without a colon isNumber stays false, so "123" fails the same test below as "x:123"
        // does. "6:123" does parse, to 6, and is refused by the upper bound instead.
        const int number = colon < 0 ? 0 : value.left(colon).toInt(&isNumber);
        if (!isNumber || number < 1 || number > PhoneNumber::kCount) {
            problem = kBadSet.get(lang).arg(value);
            return std::nullopt;
        }
        // Takes everything after the first colon, so a further colon stays in the digits and is
        // left for toWire() to judge.
        const QString digits = value.mid(colon + 1);
        if (!PhoneNumber::toWire(digits)) {
            problem = PhonesConversation::invalidNumberText(number, digits, lang);
            return std::nullopt;
        }
        // emplace() keeps an entry that is already there and reports false, so a second "1:..."
        // stops the command instead of one of the two numbers winning unnoticed.
        if (!numbers.emplace(number, digits).second) {
            problem = kSetTwice.get(lang).arg(number);
            return std::nullopt;
        }
    }
    return numbers;
}

// Prints the loaded() values rather than the edits handed to setEdited(), so the output after a
// change rests on the read-back and not on what was typed.
void print(const PhonesConversation& phones, CliOutput& out, int lang) {
    for (int number = 1; number <= PhoneNumber::kCount; ++number)
        out.line(PhonesConversation::numberLabel(number, lang) + u'\t' +
                 CliOutput::escaped(phones.loaded(number)));
}

// ExitSuccess for a phone-alarm model, or the exit code once the message is written.
int checkPhoneAlarmModel(const DeviceConnection& connection, CliOutput& out, int lang) {
    if (ModelTable::instance().isPhoneAlarmModel(connection.modelIndex()))
        return ExitSuccess;
    out.error(kNoPhones.get(lang).arg(CliOutput::escaped(connection.modelName())));
    return ExitDeviceFailed;
}

int readAndSave(SettingsSession& session, const std::map<int, QString>& numbers) {
    const int lang = session.lang();
    CliOutput& out = session.out();
    // The model is known only once the logger is connected, so this cannot be checked together
    // with the arguments. It comes before the conversation is opened, so a model without phone
    // alarms is refused before any phone number is asked for or written.
    if (const int failed = checkPhoneAlarmModel(session.connection(), out, lang))
        return failed;
    PhonesConversation phones(session.requests(), session.connection());
    const auto show = [&phones, &out, lang] { print(phones, out, lang); };
    // Called after isLoaded() has held, so the edits are laid over the numbers read from the
    // logger. Numbers missing from the map get no edit: with "--set 2:..." alone, setEdited() is
    // called for 2 and for no other.
    const auto save = [&] {
        for (const auto& [number, digits] : numbers)
            phones.setEdited(number, digits);
        // save() sends nothing where no number differs from those read.
        return phones.save() == PhonesConversation::SaveResult::Started
                   ? int(ExitSuccess)
                   : SettingsCommand::kNothingToChange;
    };
    // Once the last segment is acknowledged the conversation reads the numbers back itself.
    return SettingsCommand::readAndChange(session,
                                          {.conversation = phones,
                                           .isRead = [&phones] { return phones.isLoaded(); },
                                           .waitingForRead = kWaitingForNumbers,
                                           .change = save,
                                           .isConfirmed = [&phones] { return !phones.isWriting(); },
                                           .waitingForConfirmation = kWaitingForAck,
                                           .readBack = true,
                                           .showUnchanged = show,
                                           .finish = SettingsCommand::showWhenDone(show)});
}

} // namespace

int DevicePhonesCommand::run(const CommandLine& line, CliOutput& out) {
    return SettingsCommand::runWithSetValues<std::map<int, QString>>(line, out, parseSettings,
                                                                     readAndSave);
}

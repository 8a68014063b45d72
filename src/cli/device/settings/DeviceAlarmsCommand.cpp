/*
 * Shows the alarm limits of a logger as a tab-separated table and, when --set values are given,
 * enters and sends new ones. Each value is parsed into a ChannelSetting with a row counted from 0,
 * and the list goes to readAndSet together with the session. There an AlarmConversation holds the
 * limits for the whole exchange, and small lambdas over it tell SettingsCommand::readAndChange
 * when the limits are read, how to change them and when the change is confirmed. The channel range
 * is checked twice: against kMaxRows while parsing, and against the rows this logger has once they
 * are known.
 */
#include "cli/device/settings/DeviceAlarmsCommand.h"

#include "cli/CliOutput.h"
#include "cli/ExitCode.h"
#include "cli/device/settings/SettingsArguments.h"
#include "cli/device/settings/SettingsCommand.h"
#include "cli/device/settings/SettingsSession.h"
#include "settings/conversations/AlarmConversation.h"

#include <optional>
#include <utility>
#include <vector>

namespace {

using Limit = AlarmConversation::Limit;

constexpr TextPair kWaitingForLimits{u"the alarm limits", u"报警值"};
constexpr TextPair kWaitingForAck{u"the logger's acknowledgement of the new alarm limits",
                                  u"记录仪对新报警值的确认"};
constexpr TextPair kChannel{u"Channel", u"通道"};
constexpr TextPair kBadSet{u"--set %1: give CH:UPPER:LOWER, e.g. 1:25.5:-5 or 2:OFF:20.",
                           u"--set %1：格式为 通道:上限:下限，例如 1:25.5:-5 或 2:OFF:20。"};
constexpr TextPair kBadChannel{u"--set %1: the channel is a number from 1 to 4.",
                               u"--set %1：通道应为 1 到 4 的数字。"};
constexpr TextPair kBadValue{u"--set %1: \"%2\" is neither a decimal number nor OFF.",
                             u"--set %1：“%2”既不是十进制数也不是 OFF。"};
constexpr TextPair kSetTwice{u"--set: channel %1 is given twice.", u"--set：通道%1设置了两次。"};
constexpr TextPair kNoSuchChannel{u"The logger (%1) has no channel %2.",
                                  u"记录仪（%1）没有通道%2。"};

// One --set: the channel (from 0) and its limits, none where the limit is switched off.
struct ChannelSetting {
    int row = 0;
    std::optional<QString> upper;
    std::optional<QString> lower;
};

// Parses "CH:UPPER:LOWER"; on a mistake the message is in problem.
std::optional<ChannelSetting> parseSetting(const QString& value, int lang, QString& problem) {
    // Empty parts are kept by split, so "1::5" still has three parts while "1:5" has two and is
    // refused here. "2:OFF:20" gives the parts 2, OFF and 20, which end as row 1, no upper limit
    // and a lower limit of "20".
    const QStringList parts = value.split(u':');
    if (parts.size() != 3) {
        problem = kBadSet.get(lang).arg(value);
        return std::nullopt;
    }
    bool isNumber = false;
    const int channel = parts[0].toInt(&isNumber);
    // After this check the row lies between 0 and kMaxRows - 1. The flag catches text such as "x",
    // for which toInt gives 0.
    if (!isNumber || channel < 1 || channel > AlarmConversation::kMaxRows) {
        problem = kBadChannel.get(lang).arg(value);
        return std::nullopt;
    }
    ChannelSetting setting{channel - 1, parts[1], parts[2]};
    // The loop goes over pointers so that reset() empties the limit in setting itself and not a
    // copy. A limit that is not OFF keeps the text as typed; it is only tested here, not
    // converted.
    for (std::optional<QString>* limit : {&setting.upper, &setting.lower}) {
        if (limit->value().compare(QStringLiteral("OFF"), Qt::CaseInsensitive) == 0) {
            limit->reset();
        } else if (!AlarmConversation::isLimitText(limit->value())) {
            // Both texts go into one arg call, which fills the places in a single pass, so a "%2"
            // typed by the user is not taken for a place to fill.
            problem = kBadValue.get(lang).arg(value, limit->value());
            return std::nullopt;
        }
    }
    return setting;
}

// All or nothing: the first bad value ends the parsing with its message in problem. No values at
// all give an empty vector, not nullopt, and readAndSet takes that as a wish to change nothing.
std::optional<std::vector<ChannelSetting>> parseSettings(const QStringList& values, int lang,
                                                         QString& problem) {
    std::vector<ChannelSetting> settings;
    for (const QString& value : values) {
        const std::optional<ChannelSetting> setting = parseSetting(value, lang, problem);
        if (!setting)
            return std::nullopt;
        // Rows are compared, not the typed text, so "1:5:0" and "01:6:0" collide on row 0 and the
        // message names channel 1.
        for (const ChannelSetting& earlier : settings) {
            if (earlier.row == setting->row) {
                problem = kSetTwice.get(lang).arg(setting->row + 1);
                return std::nullopt;
            }
        }
        settings.push_back(*setting);
    }
    return settings;
}

void print(const AlarmConversation& alarms, CliOutput& out, int lang) {
    const QChar tab(u'\t');
    out.line(kChannel.get(lang) + tab + AlarmConversation::kUnit.get(lang) + tab +
             text(Text::Max, lang) + tab + text(Text::Min, lang));
    for (int row = 0; row < alarms.rowCount(); ++row) {
        out.line(alarms.channelName(row, lang) + tab + alarms.unitName(row) + tab +
                 alarms.editText(row, Limit::Upper, lang) + tab +
                 alarms.editText(row, Limit::Lower, lang));
    }
}

// The settings entered as the user enters them in the dialog, then Apply. ExitSuccess once the
// limits are on their way, or the exit code once the message is written.
int enterAndApply(AlarmConversation& alarms, const std::vector<ChannelSetting>& settings,
                  const QString& model, CliOutput& out, int lang) {
    // A pass of its own, before anything is entered: a channel the logger lacks refuses the whole
    // command and leaves the conversation as it was read. With two rows, "3:5:0" is row 2 and is
    // refused.
    for (const ChannelSetting& setting : settings) {
        if (setting.row >= alarms.rowCount()) {
            out.error(kNoSuchChannel.get(lang).arg(CliOutput::escaped(model)).arg(setting.row + 1));
            return ExitInvalidInput;
        }
    }
    for (const ChannelSetting& setting : settings) {
        for (const auto& [limit, typed] :
             {std::pair{Limit::Upper, setting.upper}, std::pair{Limit::Lower, setting.lower}}) {
            // The switch is set for both limits of a named channel, and text follows only where
            // the limit is on. Channels without a --set are not touched.
            alarms.setOn(setting.row, limit, typed.has_value());
            if (typed)
                alarms.setText(setting.row, limit, *typed);
        }
    }
    const AlarmConversation::ApplyResult result = alarms.apply();
    if (result.outcome == AlarmConversation::Outcome::Sent)
        return ExitSuccess;
    out.error(alarms.problemText(result, lang));
    return ExitInvalidInput;
}

int readAndSet(SettingsSession& session, const std::vector<ChannelSetting>& settings) {
    const int lang = session.lang();
    CliOutput& out = session.out();
    AlarmConversation alarms(session.requests(), session.connection());
    const auto show = [&alarms, &out, lang] { print(alarms, out, lang); };
    const auto apply = [&] {
        // Without settings the limits are only shown; kNothingToChange tells readAndChange that
        // nothing was sent and no confirmation is due.
        if (settings.empty())
            return SettingsCommand::kNothingToChange;
        return enterAndApply(alarms, settings, session.connection().modelName(), out, lang);
    };
    return SettingsCommand::readAndChange(
        session, {.conversation = alarms,
                  .isRead = [&alarms] { return alarms.isLoaded(); },
                  .waitingForRead = kWaitingForLimits,
                  .change = apply,
                  .isConfirmed = [&alarms] { return alarms.isSetConfirmed(); },
                  .waitingForConfirmation = kWaitingForAck,
                  .readBack = true,
                  .readAgain = [&alarms] { alarms.readAgain(); },
                  .showUnchanged = show,
                  .finish = SettingsCommand::showWhenDone(show)});
}

} // namespace

int DeviceAlarmsCommand::run(const CommandLine& line, CliOutput& out) {
    return SettingsCommand::runWithSetValues<std::vector<ChannelSetting>>(line, out, parseSettings,
                                                                          readAndSet);
}

/*
 * Shows the logger's name or changes it. A new name is checked on its own first; then a
 * PropertiesConversation sends it, waits for the acknowledgement and reads the name again. An
 * acknowledgement alone is not taken as success: the name read back is compared with the one
 * wanted. Both paths end in readOrRename, which closes the session and prints the name only on
 * success.
 */
#include "cli/device/settings/DeviceNameCommand.h"

#include "cli/CliOutput.h"
#include "cli/ExitCode.h"
#include "cli/device/settings/SettingsArguments.h"
#include "cli/device/settings/SettingsCommand.h"
#include "cli/device/settings/SettingsSession.h"
#include "settings/conversations/PropertiesConversation.h"

#include <optional>

namespace {
constexpr TextPair kEmptyName{u"tavrix-cli: the new name is empty.", u"tavrix-cli：新名称为空。"};
constexpr TextPair kNameTooLong{u"tavrix-cli: a name has at most 32 characters, not %1.",
                                u"tavrix-cli：名称最多 32 个字符，而不是 %1 个。"};
constexpr TextPair kNameHasControl{u"tavrix-cli: %1", u"tavrix-cli：%1"};
constexpr TextPair kLogging{u"The logger is logging: its name cannot be changed meanwhile.",
                            u"记录仪正在记录：此时不能修改其名称。"};
constexpr TextPair kNotTaken{u"The logger did not take the new name; it is still named \"%1\".",
                             u"记录仪没有接受新名称；其名称仍为“%1”。"};
constexpr TextPair kWaitingForName{u"the logger's name", u"记录仪名称"};
constexpr TextPair kWaitingForRename{u"the acknowledgement of both parts of the new name",
                                     u"新名称两部分的确认"};

// The name is checked before the logger is asked anything. ExitSuccess or ExitInvalidInput.
int checkName(const QString& name, CliOutput& out, int lang) {
    // NEW given as an empty argument arrives here as an empty string, which differs from no
    // argument at all: that one only reads the name.
    if (name.isEmpty()) {
        out.error(kEmptyName.get(lang));
        return ExitInvalidInput;
    }
    // size() counts UTF-16 units, so a character outside the basic plane, such as most emoji,
    // counts as two: 17 of them make 34 and are refused.
    if (name.size() > DeviceName::kMaxCharacters) {
        out.error(kNameTooLong.get(lang).arg(name.size()));
        return ExitInvalidInput;
    }
    if (DeviceName::hasControlCharacter(name)) {
        // The shared text of the properties conversation is put behind the tool's own prefix, so
        // both places give the same reason.
        out.error(kNameHasControl.get(lang).arg(PropertiesConversation::kNameHasControl.get(lang)));
        return ExitInvalidInput;
    }
    return ExitSuccess;
}

// Returns 0 once the connection knows the name, otherwise the exit code of the failed wait. rename
// uses it as well, for reading back.
int readName(SettingsSession& session, PropertiesConversation& properties) {
    const DeviceConnection& known = session.connection();
    return session.runUntil(
        properties, [&known] { return known.isNameRead(); }, kWaitingForName.get(session.lang()));
}

int rename(SettingsSession& session, PropertiesConversation& properties, const QString& name) {
    const int lang = session.lang();
    // Checked before the rename is sent; reading the name has no such condition.
    if (session.connection().isLogging())
        return session.refused(kLogging);
    properties.rename(name);
    if (const int failed = session.runUntil(
            properties, [&properties] { return properties.isRenamed(); },
            kWaitingForRename.get(lang)))
        return failed;
    // The rename made the name unread: it is read back from the logger.
    if (const int failed = readName(session, properties))
        return failed;
    const QString named = session.connection().deviceName().text();
    // The wanted name takes the same way through DeviceName as the one read, so that both sides
    // are compared in the form that type gives them. On a difference the message quotes the name
    // the logger still reports.
    if (named != DeviceName::fromText(name).text()) {
        session.out().error(kNotTaken.get(lang).arg(CliOutput::escaped(named)));
        return ExitDeviceFailed;
    }
    return ExitSuccess;
}

int readOrRename(SettingsSession& session, const std::optional<QString>& newName) {
    PropertiesConversation properties(session.requests(), session.connection());
    properties.open();
    const int result =
        newName ? rename(session, properties, *newName) : readName(session, properties);
    // Closed on failure as well. The name printed below comes from what the connection still holds
    // after the close.
    session.close();
    if (result == ExitSuccess)
        session.out().line(properties.nameLabel(session.lang()) +
                           CliOutput::escaped(session.connection().deviceName().text()));
    return result;
}
} // namespace

int DeviceNameCommand::run(const CommandLine& line, CliOutput& out) {
    std::optional<QString> newName;
    const SettingsCommand command{
        .takeArguments =
            [&newName](SettingsArguments& arguments) { newName = arguments.takeFirstPlain(); },
        .prepare =
            [&](int lang) { return newName ? checkName(*newName, out, lang) : int(ExitSuccess); },
        .talk = [&newName](SettingsSession& session) { return readOrRename(session, newName); }};
    return command.run(line, out);
}

/*
 * Changes the logger's password from three lines of standard input: the old one, the new one and
 * its repetition. They are read before the talk with the logger, which waits for the logger's
 * present password and then lets PasswordConversation::set judge the three. The lines live in one
 * array owned by run, are passed on by reference and are wiped there whatever the result.
 */
#include "cli/device/settings/DevicePasswordCommand.h"

#include "cli/CliOutput.h"
#include "cli/ExitCode.h"
#include "cli/SecretInput.h"
#include "cli/device/settings/SettingsCommand.h"
#include "cli/device/settings/SettingsSession.h"
#include "settings/conversations/PasswordConversation.h"

#include <array>
#include <optional>
#include <unistd.h>
#include <utility>

namespace {
constexpr TextPair kWaitingForPassword{u"the logger's password", u"记录仪密码"};
constexpr TextPair kWaitingForConfirmation{u"the logger's confirmation of the new password",
                                           u"记录仪对新密码的确认"};

// The three lines, or none when the input ended before all of them came.
std::optional<std::array<QString, 3>> readPasswords(int lang) {
    SecretInput input(STDIN_FILENO);
    const TextPair* prompts[] = {&PasswordConversation::kOldLabel, &PasswordConversation::kNewLabel,
                                 &PasswordConversation::kConfirmLabel};
    std::array<QString, 3> lines;
    // The prompts and lines share their index, and changePassword passes them to set by position,
    // so the order old, new, confirmation must stay the same in all three places.
    for (size_t i = 0; i < lines.size(); ++i) {
        std::optional<QString> line = input.readLine(prompts[i]->get(lang));
        if (!line) {
            // If the input ends after the first line, that password is already in memory and is
            // wiped before leaving; entries not yet filled are just empty.
            for (QString& read : lines)
                SecretInput::wipe(read);
            return std::nullopt;
        }
        // Moved, not copied, so the text has one holder and the later wipe works on that one.
        lines[i] = std::move(*line);
    }
    return lines;
}

// The three lines. ExitSuccess with *passwords set, or ExitInvalidInput once the message is
// written.
int readAll(std::array<QString, 3>* passwords, CliOutput& out, int lang) {
    std::optional<std::array<QString, 3>> read = readPasswords(lang);
    if (!read) {
        out.error(SecretInput::kNoInput.get(lang));
        return ExitInvalidInput;
    }
    *passwords = std::move(*read);
    return ExitSuccess;
}

int changePassword(SettingsSession& session, const std::array<QString, 3>& passwords) {
    const int lang = session.lang();
    CliOutput& out = session.out();
    PasswordConversation password(session.requests(), session.connection());
    const auto change = [&] {
        // Any outcome but Sent means there is no confirmation to wait for. It becomes a message
        // and ExitInvalidInput.
        const auto outcome = password.set(passwords[0], passwords[1], passwords[2]);
        if (outcome == PasswordConversation::Outcome::Sent)
            return int(ExitSuccess);
        out.error(PasswordConversation::refusalText(outcome, lang));
        return int(ExitInvalidInput);
    };
    return SettingsCommand::readAndChange(
        session,
        {.conversation = password,
         .isRead = [&password] { return password.isPasswordRead(); },
         .waitingForRead = kWaitingForPassword,
         .change = change,
         .isConfirmed = [&password] { return password.phase().isSet(); },
         .waitingForConfirmation = kWaitingForConfirmation,
         .finish = SettingsCommand::showWhenDone([&] { out.line(password.statusText(lang)); })});
}
} // namespace

int DevicePasswordCommand::run(const CommandLine& line, CliOutput& out) {
    std::array<QString, 3> passwords;
    const SettingsCommand command{
        .prepare = [&](int lang) { return readAll(&passwords, out, lang); },
        .talk =
            [&passwords](SettingsSession& session) { return changePassword(session, passwords); }};
    // The result is kept until the wipe is done, so that a refused or failed change also passes
    // through it. If reading failed, the array still holds its empty strings.
    const int result = command.run(line, out);
    for (QString& text : passwords)
        SecretInput::wipe(text);
    return result;
}

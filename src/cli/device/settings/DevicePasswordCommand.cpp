#include "cli/device/settings/DevicePasswordCommand.h"

#include "cli/CliOutput.h"
#include "cli/CommandLine.h"
#include "cli/ExitCode.h"
#include "cli/SecretInput.h"
#include "cli/device/settings/SettingsArguments.h"
#include "cli/device/settings/SettingsSession.h"
#include "settings/conversations/PasswordConversation.h"

#include <array>
#include <unistd.h>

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
    for (size_t i = 0; i < lines.size(); ++i) {
        std::optional<QString> line = input.readLine(prompts[i]->get(lang));
        if (!line) {
            for (QString& read : lines)
                SecretInput::wipe(read);
            return std::nullopt;
        }
        lines[i] = std::move(*line);
    }
    return lines;
}

int change(SettingsSession& session, const std::array<QString, 3>& passwords, int lang) {
    if (const int failed = session.connect())
        return failed;
    PasswordConversation password(session.requests(), session.connection());
    password.open();
    if (const int failed = session.runUntil(
            password, [&password] { return password.isPasswordRead(); },
            kWaitingForPassword.get(lang)))
        return failed;
    const auto outcome = password.set(passwords[0], passwords[1], passwords[2]);
    if (outcome != PasswordConversation::Outcome::Sent) {
        session.out().error(PasswordConversation::refusalText(outcome, lang));
        return ExitInvalidInput;
    }
    const int failed = session.runUntil(
        password, [&password] { return password.phase().isSet(); },
        kWaitingForConfirmation.get(lang));
    session.close();
    if (failed)
        return failed;
    session.out().line(password.statusText(lang));
    return ExitSuccess;
}
} // namespace

int DevicePasswordCommand::run(const CommandLine& line, CliOutput& out) {
    const int lang = line.language();
    SettingsArguments arguments(line.settingsArguments());
    if (const int problem = arguments.checkAllTaken(out, lang))
        return problem;
    std::optional<std::array<QString, 3>> passwords = readPasswords(lang);
    if (!passwords) {
        out.error(SecretInput::kNoInput.get(lang));
        return ExitInvalidInput;
    }
    SettingsSession session(line, out);
    const int result = change(session, *passwords, lang);
    for (QString& text : *passwords)
        SecretInput::wipe(text);
    return result;
}

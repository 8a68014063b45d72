#include "cli/device/settings/DevicePasswordCommand.h"

#include "cli/CliOutput.h"
#include "cli/ExitCode.h"
#include "cli/SecretInput.h"
#include "cli/device/settings/SettingsSession.h"
#include "settings/conversations/PasswordConversation.h"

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

} // namespace

DevicePasswordCommand::~DevicePasswordCommand() {
    for (QString& text : passwords_)
        SecretInput::wipe(text);
}

int DevicePasswordCommand::prepare(CliOutput& out, int lang) {
    std::optional<std::array<QString, 3>> passwords = readPasswords(lang);
    if (!passwords) {
        out.error(SecretInput::kNoInput.get(lang));
        return ExitInvalidInput;
    }
    passwords_ = std::move(*passwords);
    return ExitSuccess;
}

int DevicePasswordCommand::talk(SettingsSession& session) {
    const int lang = session.lang();
    CliOutput& out = session.out();
    PasswordConversation password(session.requests(), session.connection());
    const auto change = [this, &password, &out, lang] {
        const auto outcome = password.set(passwords_[0], passwords_[1], passwords_[2]);
        if (outcome == PasswordConversation::Outcome::Sent)
            return int(ExitSuccess);
        out.error(PasswordConversation::refusalText(outcome, lang));
        return int(ExitInvalidInput);
    };
    return readAndChange(session,
                         {.conversation = password,
                          .isRead = [&password] { return password.isPasswordRead(); },
                          .waitingForRead = kWaitingForPassword,
                          .change = change,
                          .isConfirmed = [&password] { return password.phase().isSet(); },
                          .waitingForConfirmation = kWaitingForConfirmation,
                          .finish = showWhenDone([&] { out.line(password.statusText(lang)); })});
}

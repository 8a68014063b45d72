#include "cli/SecretInput.h"

#include <QByteArray>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <termios.h>
#include <unistd.h>

namespace {

// The terminal's settings while echo is off, for the signal handler to put back: a user who
// presses Ctrl+C at the prompt gets a terminal that echoes again.
struct termios g_savedTerminal;
volatile sig_atomic_t g_echoOffFd = -1;

void restoreAndRaise(int signal) {
    if (g_echoOffFd >= 0)
        tcsetattr(g_echoOffFd, TCSANOW, &g_savedTerminal);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Echo off for the lifetime of the object, on the terminal fd; the line end still echoes.
class EchoOff {
public:
    explicit EchoOff(int fd) : fd_(fd) {
        if (tcgetattr(fd, &g_savedTerminal) != 0)
            return;
        struct termios quiet = g_savedTerminal;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        quiet.c_lflag |= ECHONL;
        for (size_t i = 0; i < kSignals.size(); ++i)
            previous_[i] = std::signal(kSignals[i], restoreAndRaise);
        g_echoOffFd = fd;
        // At once, keeping what was typed ahead: lines pasted together are all read.
        tcsetattr(fd, TCSANOW, &quiet);
    }
    ~EchoOff() {
        if (g_echoOffFd < 0)
            return;
        tcsetattr(fd_, TCSANOW, &g_savedTerminal);
        g_echoOffFd = -1;
        for (size_t i = 0; i < kSignals.size(); ++i)
            std::signal(kSignals[i], previous_[i]);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    static constexpr std::array<int, 4> kSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

    int fd_;
    std::array<void (*)(int), kSignals.size()> previous_{};
};

} // namespace

SecretInput::SecretInput(int fd) : fd_(fd), terminal_(isatty(fd) == 1) {}

std::optional<QString> SecretInput::readLine(const QString& prompt) {
    if (!terminal_)
        return readRawLine();
    // Echo goes off before the prompt shows, so nothing typed after it is echoed.
    const EchoOff quiet(fd_);
    const QByteArray shown = (prompt + u' ').toUtf8();
    std::fwrite(shown.constData(), 1, size_t(shown.size()), stderr);
    std::fflush(stderr);
    return readRawLine();
}

// One byte at a time, so that nothing after the line end is taken from the input: the next
// call reads the next line.
std::optional<QString> SecretInput::readRawLine() {
    std::array<char, kMaxLineBytes> buffer{};
    int length = 0;
    bool anyByte = false;
    for (;;) {
        char byte = 0;
        const ssize_t got = ::read(fd_, &byte, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        anyByte = true;
        if (byte == '\n')
            break;
        if (length < kMaxLineBytes)
            buffer[size_t(length++)] = byte;
        byte = 0;
    }
    if (length > 0 && buffer[size_t(length - 1)] == '\r')
        --length;
    std::optional<QString> line;
    if (anyByte)
        line = QString::fromUtf8(buffer.data(), length);
    explicit_bzero(buffer.data(), buffer.size());
    return line;
}

void SecretInput::wipe(QString& text) {
    if (!text.isDetached()) {
        text = QString();
        return;
    }
    text.fill(u'\0');
    text.clear();
}

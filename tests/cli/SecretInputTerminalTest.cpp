// The password commands on a terminal: the tool prompts on it, reads the line without echo and
// leaves the terminal echoing again. The terminal is a pseudo-terminal that the test holds the
// other end of, as a terminal emulator does.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

struct TerminalRun {
    int exitCode = -1;
    QByteArray shown; // what the terminal received from the tool
    bool echoesAfter = false;
};

// This process's environment with the simulated loggers' folder and the C locale, as the
// entries execle takes. Made before the fork: the child only calls what is safe after one.
std::vector<QByteArray> toolEnvironment(const QString& simDir) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TAVRIX_SIM_DIR"), simDir);
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    environment.remove(QStringLiteral("LC_ALL"));
    std::vector<QByteArray> entries;
    for (const QString& entry : environment.toStringList())
        entries.push_back(entry.toLocal8Bit());
    return entries;
}

// Runs the tool on a new pseudo-terminal with no logger around, typing the lines given once
// it has prompted.
TerminalRun runOnTerminal(const char* subcommand, const QByteArray& typed) {
    TerminalRun run;
    QTemporaryDir noLoggers;
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    char slavePath[128];
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 ||
        ptsname_r(master, slavePath, sizeof slavePath) != 0)
        return run;
    std::vector<QByteArray> entries = toolEnvironment(noLoggers.path());
    std::vector<char*> environment;
    environment.reserve(entries.size() + 1);
    for (QByteArray& entry : entries)
        environment.push_back(entry.data());
    environment.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        setsid();
        const int slave = open(slavePath, O_RDWR);
        dup2(slave, 0);
        dup2(slave, 1);
        dup2(slave, 2);
        execle(TAVRIX_CLI, TAVRIX_CLI, "device", subcommand, "--lang", "en", "--wait", "1",
               static_cast<char*>(nullptr), environment.data());
        _exit(127);
    }
    bool typedYet = false;
    for (int turn = 0; turn < 300; ++turn) { // a guard against a hang, far beyond the run
        pollfd ready{master, POLLIN, 0};
        if (poll(&ready, 1, 100) > 0) {
            char buffer[512];
            const ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0)
                break; // the tool has ended and closed the terminal
            run.shown.append(buffer, n);
        }
        if (!typedYet && run.shown.contains(':')) {
            if (write(master, typed.constData(), size_t(typed.size())) != typed.size())
                break;
            typedYet = true;
        }
    }
    termios after{};
    run.echoesAfter = tcgetattr(master, &after) == 0 && (after.c_lflag & ECHO);
    int status = 0;
    pid_t ended = 0;
    for (int turn = 0; turn < 100 && ended == 0; ++turn) {
        ended = waitpid(child, &status, WNOHANG);
        if (ended == 0)
            usleep(100000);
    }
    if (ended == 0) {
        kill(child, SIGKILL); // still waiting for input: the run has failed
        waitpid(child, &status, 0);
    } else if (WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    }
    close(master);
    return run;
}

TEST(PasswordOnATerminal, IsReadWithoutEchoAndTheTerminalEchoesAgainAfterwards) {
    for (const char* subcommand : {"stop", "password"}) {
        SCOPED_TRACE(subcommand);
        const TerminalRun run = runOnTerminal(subcommand, "4711\n4711\n4711\n");
        // Read, then no logger to give it to.
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.shown.contains("No logger found.")) << run.shown.toStdString();
        EXPECT_FALSE(run.shown.contains("4711")) << run.shown.toStdString();
        EXPECT_TRUE(run.echoesAfter);
    }
    const TerminalRun stop = runOnTerminal("stop", "4711\n");
    EXPECT_TRUE(stop.shown.startsWith("Password: ")) << stop.shown.toStdString();
}

} // namespace

// The password commands on a terminal: the tool prompts on it, reads the line without echo and
// leaves the terminal echoing again. The terminal is a pseudo-terminal that the test holds the
// other end of, as a terminal emulator does.

#include <QByteArray>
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

namespace {

struct TerminalRun {
    int exitCode = -1;
    QByteArray shown; // what the terminal received from the tool
    bool echoesAfter = false;
};

// Runs the tool on a new pseudo-terminal with no logger around, typing the lines given once
// it has prompted.
TerminalRun runOnTerminal(const char* subcommand, const QByteArray& typed) {
    TerminalRun run;
    QTemporaryDir noLoggers;
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
        return run;
    const QByteArray slavePath = ptsname(master);
    const pid_t child = fork();
    if (child == 0) {
        setsid();
        const int slave = open(slavePath.constData(), O_RDWR);
        dup2(slave, 0);
        dup2(slave, 1);
        dup2(slave, 2);
        setenv("TAVRIX_SIM_DIR", noLoggers.path().toLocal8Bit().constData(), 1);
        setenv("LANG", "C", 1);
        unsetenv("LC_ALL");
        execl(TAVRIX_CLI, TAVRIX_CLI, "device", subcommand, "--lang", "en", "--wait", "1",
              static_cast<char*>(nullptr));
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

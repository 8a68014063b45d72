// The tool against tavrix-logger-sim running as a program of its own, over its real socket
// and in real time: what device list and device probe show of the logger that was started.

#include "../link/TestSimServer.h"
#ifdef TAVRIX_SIM
#include "../link/LoggerSimProcess.h"
#endif

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct CliRun {
    int exitCode = -1;
    QStringList out; // the lines of standard output
    QString err;
};

// The tool, with the simulated loggers of simDir, in the English locale.
class CliProcess {
public:
    CliProcess(const QString& simDir, const QStringList& args) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(u"LC_ALL"_s);
        env.remove(u"LC_MESSAGES"_s);
        env.insert(u"LANG"_s, u"C"_s);
        env.insert(u"TAVRIX_SIM_DIR"_s, simDir);
        process_.setProcessEnvironment(env);
        process_.start(QStringLiteral(TAVRIX_CLI), args);
    }

    // Waits for the end, allowing far more than the tool's own --wait.
    CliRun finish(int deadlineMs = 120000) {
        CliRun run;
        if (!process_.waitForFinished(deadlineMs) || process_.exitStatus() != QProcess::NormalExit)
            return run;
        run.exitCode = process_.exitCode();
        run.out =
            QString::fromUtf8(process_.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        run.err = QString::fromUtf8(process_.readAllStandardError());
        return run;
    }

private:
    QProcess process_;
};

CliRun runCli(const QString& simDir, const QStringList& args) {
    return CliProcess(simDir, args).finish();
}

// device probe takes the first logger found, and real ones come first.
bool realLoggerPresent() {
    static const bool kPresent = [] {
        QTemporaryDir empty;
        return runCli(empty.path(), {u"device"_s, u"list"_s}).exitCode == 0;
    }();
    return kPresent;
}

class DeviceEndToEnd : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(simDir_.isValid());
        if (realLoggerPresent())
            GTEST_SKIP() << "a real logger is plugged in";
    }

    QString simDir() const { return simDir_.path(); }

private:
    QTemporaryDir simDir_;
};

#ifdef TAVRIX_SIM

TEST_F(DeviceEndToEnd, ListShowsTheRunningSimulator) {
    LoggerSimProcess sim(simDir(), u"cellar"_s, {});
    ASSERT_TRUE(sim.waitUntilPluggedIn()) << sim.messages().toStdString();
    const CliRun run = runCli(simDir(), {u"device"_s, u"list"_s});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringList{sim.socketPath() + u"\t0x0471\t0xfff0"_s});
    EXPECT_TRUE(sim.stop()) << sim.messages().toStdString();
}

struct ProbeCase {
    QStringList simOptions;
    QStringList probeOptions;
    QStringList lines;
};

void expectProbe(const QString& simDir, const ProbeCase& c) {
    LoggerSimProcess sim(simDir, u"probed"_s, c.simOptions);
    ASSERT_TRUE(sim.waitUntilPluggedIn()) << sim.messages().toStdString();
    const CliRun run = runCli(simDir, QStringList{u"device"_s, u"probe"_s} + c.probeOptions);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, c.lines) << c.simOptions.join(u' ').toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    EXPECT_TRUE(sim.stop()) << sim.messages().toStdString();
}

TEST_F(DeviceEndToEnd, ProbeReadsWhatTheLoggerWasStartedWith) {
    const std::vector<ProbeCase> cases = {
        // A model of protocol kind 1, and one of kind 2 with a name of both segments.
        {{u"--model"_s, u"QM-05"_s, u"--device-name"_s, u"Cold Room 2"_s, u"--serial"_s,
          u"QM05-2403-0117"_s},
         {u"--lang"_s, u"en"_s},
         {u"Protocol kind: 1"_s, u"Model: QM-05"_s, u"Device name: Cold Room 2"_s,
          u"Serial number: QM05-2403-0117"_s}},
        {{u"--model"_s, u"QM-21"_s, u"--device-name"_s, u"冷库 2 号 North Wing, Shelf 17"_s,
          u"--serial"_s, u"SN-4711"_s},
         {u"--lang"_s, u"zh"_s},
         {u"协议类型: 2"_s, u"型号: QM-21"_s, u"设备名称: 冷库 2 号 North Wing, Shelf 17"_s,
          u"序列号: SN-4711"_s}},
        // The kind chosen by option rather than by the model.
        {{u"--model"_s, u"QM-05"_s, u"--protocol"_s, u"2"_s, u"--device-name"_s, u"Lab"_s,
          u"--serial"_s, u"X"_s},
         {u"--lang"_s, u"en"_s},
         {u"Protocol kind: 2"_s, u"Model: QM-05"_s, u"Device name: Lab"_s, u"Serial number: X"_s}},
    };
    for (const ProbeCase& c : cases)
        expectProbe(simDir(), c);
}

// Frames lost and doubled on the wire in both directions: requests and answers are sent again
// after their time-outs, and what is still missing is asked for on later status responses.
// With this seed (as the simulator draws its faults when this was written) every sending of a
// name request or of its answer is lost, so the probe has to ask for the name a second time.
TEST_F(DeviceEndToEnd, ProbeSucceedsOverAFaultyWire) {
    expectProbe(simDir(), {{u"--model"_s, u"QM-21"_s, u"--device-name"_s, u"Freezer 12 North"_s,
                            u"--serial"_s, u"SN-30"_s, u"--drop"_s, u"0.05"_s, u"--duplicate"_s,
                            u"0.01"_s, u"--seed"_s, u"30"_s},
                           {u"--lang"_s, u"en"_s, u"--wait"_s, u"90"_s},
                           {u"Protocol kind: 2"_s, u"Model: QM-21"_s,
                            u"Device name: Freezer 12 North"_s, u"Serial number: SN-30"_s}});
}

// Another device's removal is told as "no logger" too; the probe looks at whether its own
// logger is still open. The other device's socket sorts first, so the search has opened it, and
// the probe has registered for notices, by the time it takes its first connection.
TEST_F(DeviceEndToEnd, ProbeGoesOnWhenAnotherDeviceIsRemoved) {
    LoggerSimProcess sim(simDir(), u"probed"_s,
                         {u"--device-name"_s, u"Lab"_s, u"--serial"_s, u"X"_s});
    ASSERT_TRUE(sim.waitUntilPluggedIn()) << sim.messages().toStdString();
    TestSimServer keyboard(simDir(), u"keyboard"_s, TestSimServer::hello(0x046D, 0xC31C));
    CliProcess probe(simDir(),
                     {u"device"_s, u"probe"_s, u"--lang"_s, u"en"_s, u"--wait"_s, u"60"_s});
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (keyboard.connections() == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(keyboard.connections(), 1);
    keyboard.stop();
    const CliRun run = probe.finish();
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringList({u"Protocol kind: 1"_s, u"Model: QM-05"_s, u"Device name: Lab"_s,
                                    u"Serial number: X"_s}));
    EXPECT_TRUE(sim.stop()) << sim.messages().toStdString();
}

#endif

TEST_F(DeviceEndToEnd, ProbeWithoutLoggerFails) {
    const CliRun run = runCli(simDir(), {u"device"_s, u"probe"_s, u"--lang"_s, u"zh"_s});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, u"未找到记录仪。\n"_s);
    EXPECT_TRUE(run.out.isEmpty());
}

// A peer that greets like a logger but never sends a status response is never asked anything.
TEST_F(DeviceEndToEnd, ProbeGivesUpWhenTheLoggerStaysSilent) {
    TestSimServer silent(simDir(), u"silent"_s);
    const CliRun run =
        runCli(simDir(), {u"device"_s, u"probe"_s, u"--lang"_s, u"en"_s, u"--wait"_s, u"1"_s});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, u"No answer from the logger after 1 s; still missing: protocol kind, model, "
                       u"device name, serial number.\n"_s);
    EXPECT_TRUE(run.out.isEmpty());
}

TEST_F(DeviceEndToEnd, ProbeEndsWhenTheLoggerGoes) {
    TestSimServer logger(simDir(), u"going"_s);
    CliProcess probe(simDir(),
                     {u"device"_s, u"probe"_s, u"--lang"_s, u"en"_s, u"--wait"_s, u"120"_s});
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (logger.connections() == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(logger.connections(), 1);
    logger.stop();
    const CliRun run = probe.finish();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, u"The logger is gone (unplugged, or in use by another program).\n"_s);
    EXPECT_TRUE(run.out.isEmpty());
}

} // namespace

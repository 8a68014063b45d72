// tavrix-cli device interval, clock, stop and password against tavrix-logger-sim running as a
// program of its own, over its real socket and in real time. What the logger holds afterwards is
// read back by another run of the tool, from the logger itself.

#ifdef TAVRIX_SIM
#include "../link/LoggerSimProcess.h"
#endif
#include "SimulatedLoggerTest.h"
#include "ToolProcess.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

ToolRun runDevice(const QString& simDir, const QStringList& args, const QByteArray& input = {}) {
    return runTool(QStringList{u"device"_s} + args, simDir, 120000, {}, input);
}

using DeviceIntervalCli = SimulatedLoggerTest;
using DeviceClockCli = SimulatedLoggerTest;
using DeviceStopCli = SimulatedLoggerTest;
using DevicePasswordCli = SimulatedLoggerTest;
using DeviceIdentityCli = SimulatedLoggerTest;

const QStringList kEnglish{u"--lang"_s, u"en"_s};

// Nothing is asked of a logger for an interval the dialog's lists cannot show: no logger is
// needed to be told so.
TEST_F(DeviceIntervalCli, RefusesAnIntervalTheListsCannotShowBeforeAnythingIsSent) {
    for (const QString& given : {u"0"_s, u"90000"_s, u"1.5"_s, u"-1"_s, u"ten"_s}) {
        const ToolRun run = runDevice(simDir(), QStringList{u"interval"_s, given} + kEnglish);
        EXPECT_EQ(run.exitCode, 1) << given.toStdString();
        EXPECT_EQ(run.err, u"Invalid log interval: "_s + given +
                               u". It must be a whole number of seconds from 1 to 89999.\n"_s);
        EXPECT_TRUE(run.out.isEmpty());
    }
    const ToolRun chinese = runDevice(simDir(), {u"interval"_s, u"0"_s, u"--lang"_s, u"zh"_s});
    EXPECT_EQ(chinese.exitCode, 1);
    EXPECT_EQ(chinese.err, u"记录间隔无效：0。记录间隔应为 1 到 89999 之间的整秒数。\n"_s);
    const ToolRun twoValues = runDevice(simDir(), {u"interval"_s, u"5"_s, u"6"_s});
    EXPECT_EQ(twoValues.exitCode, 2);
}

#ifdef TAVRIX_SIM

// The logger's name and serial number are its own texts: a tab, a line feed or a carriage
// return in them is shown as \xHH, so that none of them starts a line of its own.
TEST_F(DeviceIdentityCli, TheLoggersNameAndSerialStayOnTheirLines) {
    LoggerSimProcess sim(simDir(), u"forged"_s,
                         {u"--model"_s, u"QM-05"_s, u"--device-name"_s, u"a\nModel: FAKE"_s,
                          u"--serial"_s, u"S\tN\r1"_s});
    ASSERT_TRUE(sim.waitUntilPluggedIn()) << sim.messages().toStdString();
    struct Case {
        QStringList args;
        QStringList out;
    };
    const std::vector<Case> cases = {
        {{u"probe"_s},
         {u"Protocol kind: 1"_s, u"Model: QM-05"_s, u"Device name: a\\x0AModel: FAKE"_s,
          u"Serial number: S\\x09N\\x0D1"_s}},
        {{u"name"_s}, {u"Name: a\\x0AModel: FAKE"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const ToolRun run = runDevice(simDir(), c.args + kEnglish);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, c.out);
    }
    EXPECT_TRUE(sim.stop()) << sim.messages().toStdString();
}

TEST_F(DeviceIntervalCli, SetsTheIntervalAndTheLoggerKeepsIt) {
    LoggerSimProcess sim(simDir(), u"interval"_s, {u"--interval"_s, u"60"_s});
    ASSERT_TRUE(sim.waitUntilPluggedIn()) << sim.messages().toStdString();
    const ToolRun set = runDevice(simDir(), QStringList{u"interval"_s, u"3725"_s} + kEnglish);
    EXPECT_EQ(set.exitCode, 0) << set.err.toStdString();
    EXPECT_EQ(set.out, QStringList({u"Log interval: 60 s (0 day 00: 01: 00)"_s,
                                    u"Set device successfully."_s,
                                    u"Log interval: 3725 s (0 day 01: 02: 05)"_s}));
    const ToolRun shown = runDevice(simDir(), {u"interval"_s, u"--lang"_s, u"zh"_s});
    EXPECT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    EXPECT_EQ(shown.out, QStringList{u"记录间隔：3725 秒（0 天 01: 02: 05）"_s});
    EXPECT_TRUE(sim.stop()) << sim.messages().toStdString();
}

TEST_F(DeviceIntervalCli, WhileTheLoggerLogsTheIntervalIsNotChanged) {
    LoggerSimProcess sim(simDir(), u"busy"_s, {u"--interval"_s, u"60"_s, u"--logging"_s, u"on"_s});
    ASSERT_TRUE(sim.waitUntilPluggedIn()) << sim.messages().toStdString();
    const ToolRun set = runDevice(simDir(), QStringList{u"interval"_s, u"300"_s} + kEnglish);
    EXPECT_EQ(set.exitCode, 1);
    EXPECT_EQ(
        set.err,
        u"The logger is logging: its log interval can be set only while it does not log.\n"_s);
    const ToolRun shown = runDevice(simDir(), QStringList{u"interval"_s} + kEnglish);
    EXPECT_EQ(shown.out, QStringList{u"Log interval: 60 s (0 day 00: 01: 00)"_s});
    EXPECT_TRUE(sim.stop()) << sim.messages().toStdString();
}

TEST_F(DeviceClockCli, ShowsBothClocksAndSetsTheLoggersToThisComputers) {
    LoggerSimProcess sim(simDir(), u"clock"_s, {u"--clock"_s, u"2020-01-02 03:04:05"_s});
    ASSERT_TRUE(sim.waitUntilPluggedIn()) << sim.messages().toStdString();
    const ToolRun shown = runDevice(simDir(), QStringList{u"clock"_s} + kEnglish);
    EXPECT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    ASSERT_EQ(shown.out.size(), 2);
    EXPECT_TRUE(shown.out[0].startsWith(u"Device date and time: 2020-1-2 3:4:"_s))
        << shown.out[0].toStdString();
    EXPECT_TRUE(shown.out[1].startsWith(u"Local date and time: "_s));

    const ToolRun synced = runDevice(simDir(), {u"clock"_s, u"--sync"_s, u"--lang"_s, u"zh"_s});
    EXPECT_EQ(synced.exitCode, 0) << synced.err.toStdString();
    EXPECT_EQ(synced.out.value(2), u"同步成功"_s);
    // What the set left, as read back: within 2 s of this computer's clock.
    EXPECT_TRUE(synced.out.value(3).startsWith(u"读回的记录仪时钟："_s))
        << synced.out.value(3).toStdString();
    EXPECT_TRUE(synced.out.value(3).contains(u"本机时钟"_s)) << synced.out.value(3).toStdString();

    const ToolRun after = runDevice(simDir(), QStringList{u"clock"_s} + kEnglish);
    ASSERT_EQ(after.out.size(), 2);
    const QString localYear = after.out[1].section(u' ', 4, 4).section(u'-', 0, 0);
    EXPECT_TRUE(after.out[0].startsWith(u"Device date and time: "_s + localYear + u'-'))
        << after.out[0].toStdString() << " / " << after.out[1].toStdString();
    EXPECT_TRUE(sim.stop()) << sim.messages().toStdString();
}

TEST_F(DeviceStopCli, StopsBehindTheRightPasswordOnly) {
    LoggerSimProcess sim(simDir(), u"stop"_s, {u"--logging"_s, u"on"_s, u"--password"_s, u"12"_s});
    ASSERT_TRUE(sim.waitUntilPluggedIn()) << sim.messages().toStdString();
    const QStringList stop = QStringList{u"stop"_s} + kEnglish;

    const ToolRun wrong = runDevice(simDir(), stop, "1243\n");
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_EQ(wrong.err, u"The password is not correct, please tray again. \n"_s);
    EXPECT_TRUE(wrong.out.isEmpty());
    const ToolRun none = runDevice(simDir(), stop, "");
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.err.startsWith(u"No password on standard input"_s)) << none.err.toStdString();
    // The logger still logs: its interval cannot be changed.
    EXPECT_EQ(runDevice(simDir(), QStringList{u"interval"_s, u"300"_s} + kEnglish).exitCode, 1);

    const ToolRun right = runDevice(simDir(), stop, "0012\n");
    EXPECT_EQ(right.exitCode, 0) << right.err.toStdString();
    EXPECT_EQ(right.out, QStringList{u"Logging stopped."_s});
    // Asked again, the logger says it is not logging.
    const ToolRun again = runDevice(simDir(), stop, "12\n");
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(again.err, u"The logger is not logging: there is nothing to stop.\n"_s);
    EXPECT_TRUE(sim.stop()) << sim.messages().toStdString();
}

TEST_F(DevicePasswordCli, ChangesThePasswordThatStopThenAsksFor) {
    LoggerSimProcess sim(simDir(), u"password"_s, {u"--logging"_s, u"on"_s});
    ASSERT_TRUE(sim.waitUntilPluggedIn()) << sim.messages().toStdString();
    const QStringList password = QStringList{u"password"_s} + kEnglish;

    const ToolRun invalidOld = runDevice(simDir(), password, "000\n4321\n4321\n");
    EXPECT_EQ(invalidOld.exitCode, 1);
    EXPECT_EQ(invalidOld.err, u"Invalid old password!\n"_s);
    const ToolRun mismatch = runDevice(simDir(), password, "0000\n4321\n4312\n");
    EXPECT_EQ(mismatch.exitCode, 1);
    EXPECT_EQ(mismatch.err, u"Two new passwords are not same!\n"_s);
    const ToolRun tooShort = runDevice(simDir(), password, "0000\n4321\n");
    EXPECT_EQ(tooShort.exitCode, 1);
    EXPECT_TRUE(tooShort.err.startsWith(u"No password on standard input"_s));

    const ToolRun changed = runDevice(simDir(), password, "0000\r\n4321\r\n4321\r\n");
    EXPECT_EQ(changed.exitCode, 0) << changed.err.toStdString();
    EXPECT_EQ(changed.out, QStringList{u"Set device successfully."_s});
    // The logger now asks for the new one.
    const QStringList stop = QStringList{u"stop"_s} + kEnglish;
    EXPECT_EQ(runDevice(simDir(), stop, "0000\n").exitCode, 1);
    const ToolRun stopped = runDevice(simDir(), stop, "4321\n");
    EXPECT_EQ(stopped.exitCode, 0) << stopped.err.toStdString();
    EXPECT_TRUE(sim.stop()) << sim.messages().toStdString();
}

#endif

} // namespace

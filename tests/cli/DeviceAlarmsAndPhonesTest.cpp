// tavrix-cli device alarms and device phones against tavrix-logger-sim as a program of its own:
// what one run sets, the simulator holds, and a later run reads it back; what is refused never
// reaches the logger.

#ifdef TAVRIX_SIM
#include "../link/LoggerSimProcess.h"
#include "ToolProcess.h"
#endif
#include "SimulatedLoggerTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using DeviceSettings = SimulatedLoggerTest;

#ifdef TAVRIX_SIM

ToolRun runDevice(const QString& simDir, const QString& command, const QStringList& options) {
    return runTool(QStringList{u"device"_s, command} + options, simDir, 60000);
}

TEST_F(DeviceSettings, AlarmsSetInTheCurrentUnitAreHeldByTheLogger) {
    struct Case {
        QStringList simOptions;
        QStringList sets;
        QStringList lines;
    };
    const Case cases[] = {
        // Kind 1: channel 1 in ℃, its °F limits follow.
        {{u"--model"_s, u"QM-05"_s},
         {u"--set"_s, u"1:25.5:-5"_s, u"--set"_s, u"2:OFF:20"_s},
         {u"Channel\tUnit\tMax\tMin"_s, u"Temp\t℃\t25.5\t-5.0"_s, u"Humid\t％\tOFF\t20.0"_s}},
        // Kind 2 in °F: row 1 keeps a limit inside the range, row 4 takes it as typed.
        {{u"--model"_s, u"QM-21"_s, u"--unit"_s, u"F"_s},
         {u"--set"_s, u"1:400:23"_s, u"--set"_s, u"4:95.25:OFF"_s},
         {u"Channel\tUnit\tMax\tMin"_s, u"Temp1\t°F\t302.0\t23.0"_s, u"Humid1\t%\t80.0\t20.0"_s,
          u"Temp2\t°F\t86.0\t32.0"_s, u"Humid2\t%\t95.2\tOFF"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.simOptions.join(u' ').toStdString());
        LoggerSimProcess sim(simDir(), u"alarms"_s, c.simOptions);
        ASSERT_TRUE(sim.waitUntilPluggedIn()) << sim.messages().toStdString();
        const ToolRun set =
            runDevice(simDir(), u"alarms"_s, c.sets + QStringList{u"--lang"_s, u"en"_s});
        EXPECT_EQ(set.exitCode, 0) << set.err.toStdString();
        EXPECT_EQ(set.out, c.lines);
        // Another run reads what the logger holds.
        const ToolRun read = runDevice(simDir(), u"alarms"_s, {u"--lang"_s, u"en"_s});
        EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
        EXPECT_EQ(read.out, c.lines);
        EXPECT_TRUE(sim.stop()) << sim.messages().toStdString();
    }
}

TEST_F(DeviceSettings, AlarmsRefusedExitWithTheReasonAndLeaveTheLoggerAsItWas) {
    LoggerSimProcess sim(simDir(), u"alarms"_s, {u"--model"_s, u"QM-05"_s});
    ASSERT_TRUE(sim.waitUntilPluggedIn()) << sim.messages().toStdString();
    struct Case {
        QStringList options;
        QString err;
    };
    const Case cases[] = {
        {{u"--set"_s, u"1:-5:25"_s, u"--lang"_s, u"en"_s}, u"Alarm values set ERROR!!!\n"_s},
        {{u"--set"_s, u"1:-5:25"_s, u"--lang"_s, u"zh"_s}, u"报警值设置错误！！\n"_s},
        {{u"--set"_s, u"3:20:10"_s, u"--lang"_s, u"en"_s},
         u"The logger (QM-05) has no channel 3.\n"_s},
        {{u"--set"_s, u"1:2O:10"_s, u"--lang"_s, u"en"_s},
         u"--set 1:2O:10: \"2O\" is neither a decimal number nor OFF.\n"_s},
        {{u"--set"_s, u"5:1:0"_s, u"--lang"_s, u"en"_s},
         u"--set 5:1:0: the channel is a number from 1 to 4.\n"_s},
        {{u"--set"_s, u"1:25"_s, u"--lang"_s, u"en"_s},
         u"--set 1:25: give CH:UPPER:LOWER, e.g. 1:25.5:-5 or 2:OFF:20.\n"_s},
    };
    for (const Case& c : cases) {
        const ToolRun run = runDevice(simDir(), u"alarms"_s, c.options);
        EXPECT_EQ(run.exitCode, 1) << c.options.join(u' ').toStdString();
        EXPECT_EQ(run.err, c.err);
        EXPECT_TRUE(run.out.isEmpty());
    }
    const ToolRun read = runDevice(simDir(), u"alarms"_s, {u"--lang"_s, u"en"_s});
    EXPECT_EQ(read.out, QStringList({u"Channel\tUnit\tMax\tMin"_s, u"Temp\t℃\t30.0\t0.0"_s,
                                     u"Humid\t％\t80.0\t20.0"_s}));
    EXPECT_TRUE(sim.stop()) << sim.messages().toStdString();
}

TEST_F(DeviceSettings, PhonesSetAreHeldByTheLogger) {
    LoggerSimProcess sim(simDir(), u"phones"_s, {u"--model"_s, u"QM-26"_s});
    ASSERT_TRUE(sim.waitUntilPluggedIn()) << sim.messages().toStdString();
    const QStringList lines{u"No.1\t"_s, u"No.2\t4930123456"_s, u"No.3\t33612345678"_s, u"No.4\t"_s,
                            u"No.5\t123456789012345"_s};
    const ToolRun set = runDevice(simDir(), u"phones"_s,
                                  {u"--set"_s, u"2:4930123456"_s, u"--set"_s, u"3:33612345678"_s,
                                   u"--set"_s, u"5:123456789012345"_s, u"--lang"_s, u"en"_s});
    EXPECT_EQ(set.exitCode, 0) << set.err.toStdString();
    EXPECT_EQ(set.out, lines);
    const ToolRun refused = runDevice(simDir(), u"phones"_s,
                                      {u"--set"_s, u"2:1234567890123456"_s, u"--lang"_s, u"en"_s});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err,
              u"Phone number 2 may only hold digits, at most 15 of them: 1234567890123456\n"_s);
    const ToolRun read = runDevice(simDir(), u"phones"_s, {u"--lang"_s, u"en"_s});
    EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
    EXPECT_EQ(read.out, lines);
    EXPECT_TRUE(sim.stop()) << sim.messages().toStdString();
}

TEST_F(DeviceSettings, PhonesOfAModelWithoutThemExitWithTheReason) {
    LoggerSimProcess sim(simDir(), u"nophones"_s, {u"--model"_s, u"QM-21"_s});
    ASSERT_TRUE(sim.waitUntilPluggedIn()) << sim.messages().toStdString();
    const ToolRun run = runDevice(simDir(), u"phones"_s, {u"--lang"_s, u"zh"_s});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, u"记录仪型号QM-21不保存报警短信号码。\n"_s);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(sim.stop()) << sim.messages().toStdString();
}

#endif

} // namespace

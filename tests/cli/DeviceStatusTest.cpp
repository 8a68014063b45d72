// tavrix-cli device status against tavrix-logger-sim running as a program of its own, over its
// real socket and in real time.

#ifdef TAVRIX_SIM
#include "../link/LoggerSimProcess.h"
#include "ToolProcess.h"
#endif

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using StatusRun = ToolRun;

StatusRun runStatus(const QString& simDir, const QStringList& options) {
    return runTool(QStringList{u"device"_s, u"status"_s} + options, simDir, 120000);
}

class DeviceStatus : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(simDir_.isValid());
        // The command takes the first logger found, and real ones come first.
        QTemporaryDir empty;
        const StatusRun alone =
            runStatus(empty.path(), {u"--lang"_s, u"en"_s, u"--wait"_s, u"1"_s});
        if (alone.err != u"No logger found.\n"_s)
            GTEST_SKIP() << "a real logger is plugged in";
    }
    QString simDir() const { return simDir_.path(); }

private:
    QTemporaryDir simDir_;
};

#ifdef TAVRIX_SIM

struct StatusCase {
    QStringList simOptions;
    QStringList statusOptions;
    QStringList identity;
    QString readings; // a pattern for every line after the identity
};

TEST_F(DeviceStatus, PrintsTheLoggerThenItsLiveReadings) {
    const std::vector<StatusCase> cases = {
        {{u"--model"_s, u"QM-05"_s, u"--device-name"_s, u"Cold Room 2"_s, u"--serial"_s,
          u"QM05-2403-0117"_s, u"--battery"_s, u"8"_s, u"--clock"_s, u"2024-03-05 08:00:00"_s},
         {u"--lang"_s, u"en"_s, u"--wait"_s, u"8"_s},
         {u"Protocol kind: 1"_s, u"Model: QM-05"_s, u"Device name: Cold Room 2"_s,
          u"Serial number: QM05-2403-0117"_s},
         uR"(^Temp  -?\d+\.\d℃   Humid  \d+\.\d％   2024-3-5  8:0:\d+   Battery: 80 %$)"_s},
        {{u"--model"_s, u"QM-16"_s, u"--device-name"_s, u"冷库"_s, u"--serial"_s, u"SN-4711"_s,
          u"--unit"_s, u"F"_s, u"--clock"_s, u"2025-12-31 23:59:00"_s},
         {u"--lang"_s, u"zh"_s, u"--wait"_s, u"8"_s},
         {u"协议类型: 2"_s, u"型号: QM-16"_s, u"设备名称: 冷库"_s, u"序列号: SN-4711"_s},
         uR"(^(温度\d  -?\d+\.\d°F   ){4}2025-12-31  23:59:\d+   电量: 90 %$)"_s},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.simOptions.join(u' ').toStdString());
        LoggerSimProcess sim(simDir(), u"shown"_s, c.simOptions);
        ASSERT_TRUE(sim.waitUntilPluggedIn()) << sim.messages().toStdString();
        const StatusRun run = runStatus(simDir(), c.statusOptions);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        ASSERT_GE(run.out.size(), 4 + 3) << "a few status responses after the identity";
        EXPECT_EQ(run.out.mid(0, 4), c.identity);
        const QRegularExpression readings(c.readings);
        for (const QString& line : run.out.mid(4))
            EXPECT_TRUE(readings.match(line).hasMatch()) << line.toStdString();
        EXPECT_TRUE(sim.stop()) << sim.messages().toStdString();
    }
}

#endif

TEST_F(DeviceStatus, WithoutLoggerFails) {
    const StatusRun run = runStatus(simDir(), {u"--lang"_s, u"zh"_s});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, u"未找到记录仪。\n"_s);
    EXPECT_TRUE(run.out.isEmpty());
}

} // namespace

#include "../link/TestSimServer.h"
#include "ToolProcess.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using DeviceListRun = ToolRun;

// Runs the built tool with the simulated loggers of simDir.
DeviceListRun runDeviceList(const QString& simDir, const QStringList& extra = {}) {
    return runTool(QStringList{u"device"_s, u"list"_s} + extra, simDir, 60000);
}

// Real loggers on this machine come first, as hidraw nodes.
QStringList simulatedLines(const QStringList& lines) {
    QStringList simulated = lines;
    simulated.removeIf([](const QString& line) { return line.startsWith(u"/dev/"_s); });
    return simulated;
}

TEST(DeviceList, ListsTheSimulatedLoggersAndNothingElse) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TestSimServer second(dir.path(), u"logger-2"_s);
    TestSimServer keyboard(dir.path(), u"keyboard"_s, TestSimServer::hello(0x046D, 0xC31C));
    TestSimServer first(dir.path(), u"logger-1"_s);
    const DeviceListRun run = runDeviceList(dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(simulatedLines(run.out), QStringList({first.path() + u"\t0x0471\t0xfff0"_s,
                                                    second.path() + u"\t0x0471\t0xfff0"_s}));
    EXPECT_TRUE(run.err.isEmpty());
}

TEST(DeviceList, NoLoggerIsAnErrorInTheLanguageAsked) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        QStringList args;
        QString message;
    };
    const std::vector<Case> cases = {
        {{u"--lang"_s, u"en"_s}, u"No logger found.\n"_s},
        {{u"--lang"_s, u"zh"_s}, u"未找到记录仪。\n"_s},
    };
    for (const Case& c : cases) {
        const DeviceListRun run = runDeviceList(dir.path(), c.args);
        if (!run.out.isEmpty())
            GTEST_SKIP() << "a real logger is plugged in";
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, c.message);
    }
}

} // namespace

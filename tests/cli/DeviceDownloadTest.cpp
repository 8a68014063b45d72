// tavrix-cli device download against tavrix-logger-sim running as a program of its own, over its
// real socket and in real time: the live file saved is the logger's file, byte for byte.

#ifdef TAVRIX_SIM
#include "../link/LoggerSimProcess.h"
#include "ToolProcess.h"
#endif

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using DownloadRun = ToolRun;

DownloadRun runDownload(const QString& simDir, const QStringList& args) {
    return runTool(QStringList{u"device"_s, u"download"_s} + args, simDir, 180000);
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DeviceDownload : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(simDir_.isValid());
        QTemporaryDir empty;
        const DownloadRun alone = runDownload(empty.path(), {out(), u"--lang"_s, u"en"_s});
        if (alone.err != u"No logger found.\n"_s)
            GTEST_SKIP() << "a real logger is plugged in";
    }
    QString simDir() const { return simDir_.path(); }
    QString out() const { return simDir_.filePath(u"out.csv"_s); }

private:
    QTemporaryDir simDir_;
};

#ifdef TAVRIX_SIM

TEST_F(DeviceDownload, SavesTheLiveFileAsTheLoggerHoldsIt) {
    LoggerSimProcess sim(
        simDir(), u"logging"_s,
        {u"--rows"_s, u"3000"_s, u"--logging"_s, u"on"_s, u"--interval"_s, u"600"_s});
    ASSERT_TRUE(sim.waitUntilPluggedIn()) << sim.messages().toStdString();
    const DownloadRun run =
        runDownload(simDir(), {out(), u"--lang"_s, u"en"_s, u"--wait"_s, u"120"_s});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(u"LOG0001.CSV: "_s)) << "progress on stderr";
    const QByteArray held = contents(simDir() + u"/logging.drive/LOG0001.CSV"_s);
    ASSERT_GT(held.size(), 3000 * 20);
    EXPECT_EQ(contents(out()), held);
    EXPECT_TRUE(sim.stop()) << sim.messages().toStdString();
}

TEST_F(DeviceDownload, ALoggerThatIsNotLoggingHasNothingToDownload) {
    LoggerSimProcess sim(simDir(), u"idle"_s, {});
    ASSERT_TRUE(sim.waitUntilPluggedIn()) << sim.messages().toStdString();
    const DownloadRun run =
        runDownload(simDir(), {out(), u"--lang"_s, u"en"_s, u"--wait"_s, u"60"_s});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, u"The logger is not logging: it has no live file to download.\n"_s);
    EXPECT_FALSE(QFile::exists(out()));
    EXPECT_TRUE(sim.stop()) << sim.messages().toStdString();
}

#endif

} // namespace

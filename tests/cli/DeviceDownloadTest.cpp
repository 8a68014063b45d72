// tavrix-cli device download against tavrix-logger-sim running as a program of its own, over its
// real socket and in real time: the live file saved is the logger's file, byte for byte.

#ifdef TAVRIX_SIM
#include "../link/LoggerSimProcess.h"
#include "ToolProcess.h"
#endif

#include "logdata/files/LogFiles.h"
#include "logdata/record/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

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

// Gathers what the running tool writes to standard error into err until it holds text, for up
// to a minute or until the tool ends.
bool waitForError(QProcess& tool, QString& err, const QString& text) {
    for (int i = 0; i < 600 && !err.contains(text) && tool.state() != QProcess::NotRunning; ++i) {
        tool.waitForReadyRead(100);
        err += QString::fromUtf8(tool.readAllStandardError());
    }
    return err.contains(text);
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

// The logger writes its alarm limits into its file only when logging ends: a live file saved as
// .ZKF before then keeps the logger's, in the unit the file is written in.
TEST_F(DeviceDownload, AZkfOfALoggerStillLoggingKeepsItsAlarmLimits) {
    LoggerSimProcess sim(simDir(), u"limits"_s,
                         {u"--model"_s, u"QM-24"_s, u"--unit"_s, u"F"_s, u"--rows"_s, u"20"_s,
                          u"--logging"_s, u"on"_s, u"--interval"_s, u"600"_s});
    ASSERT_TRUE(sim.waitUntilPluggedIn()) << sim.messages().toStdString();
    const QString zkf = simDir() + u"/out.ZKF"_s;
    const DownloadRun run =
        runDownload(simDir(), {zkf, u"--lang"_s, u"en"_s, u"--wait"_s, u"60"_s});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_FALSE(contents(simDir() + u"/limits.drive/LOG0001.CSV"_s).contains("Alarm Max."));
    const LogFiles::LoadResult saved = LogFiles::load(zkf, 0);
    ASSERT_TRUE(saved.log) << saved.error.toStdString();
    ASSERT_EQ(saved.log->channelCount(), 2);
    const QStringList limits = {saved.log->highLimitText(0), saved.log->lowLimitText(0),
                                saved.log->highLimitText(1), saved.log->lowLimitText(1)};
    EXPECT_EQ(limits.join(u' ').toStdString(), "86 32 80 20");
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

// A download is either the logger's file byte for byte with exit 0, or it is not complete:
// then nothing is saved under OUT, and what came is kept as out.partial.csv, a beginning of the
// logger's file.
void expectWholeOrClearlyPartial(const DownloadRun& run, const QString& out,
                                 const QByteArray& held) {
    const QString partial = QFileInfo(out).dir().filePath(u"out.partial.csv"_s);
    if (run.exitCode == 0) {
        EXPECT_EQ(contents(out), held);
        EXPECT_FALSE(QFile::exists(partial));
        return;
    }
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(out)) << "a partial file under OUT looks complete";
    EXPECT_TRUE(run.err.contains(u"The download is not complete: "_s)) << run.err.toStdString();
    const QByteArray kept = contents(partial);
    EXPECT_TRUE(held.startsWith(kept)) << "the partial file holds only the logger's bytes";
    EXPECT_TRUE(run.err.contains(u"%1 bytes of the live file came"_s.arg(kept.size())))
        << run.err.toStdString();
}

class DeviceDownloadOverALossyWire : public DeviceDownload,
                                     public testing::WithParamInterface<int> {};

TEST_P(DeviceDownloadOverALossyWire, IsWholeOrSaysItIsNot) {
    LoggerSimProcess sim(simDir(), u"lossy"_s,
                         {u"--rows"_s, u"40"_s, u"--logging"_s, u"on"_s, u"--interval"_s, u"600"_s,
                          u"--drop"_s, u"0.05"_s, u"--seed"_s, QString::number(GetParam())});
    ASSERT_TRUE(sim.waitUntilPluggedIn()) << sim.messages().toStdString();
    const DownloadRun run =
        runDownload(simDir(), {out(), u"--lang"_s, u"en"_s, u"--wait"_s, u"150"_s});
    expectWholeOrClearlyPartial(run, out(), contents(simDir() + u"/lossy.drive/LOG0001.CSV"_s));
    EXPECT_TRUE(sim.stop()) << sim.messages().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Seeds, DeviceDownloadOverALossyWire, testing::Values(1, 2, 3));

// Equal but for bytes where both hold a digit: a bit flip that leaves a digit a digit is what no
// check of the bytes can tell.
bool equalButForDigits(const QByteArray& a, const QByteArray& b) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && !(isDigit(a[i]) && isDigit(b[i])))
            return false;
    return true;
}

struct BlockShapeCase {
    const char* what;
    QStringList simOptions;
    bool wireDamages;
};

void PrintTo(const BlockShapeCase& c, std::ostream* os) {
    *os << c.what;
}

class DeviceDownloadOfBlocks : public DeviceDownload,
                               public testing::WithParamInterface<BlockShapeCase> {};

// A logger may send blocks of any size up to 93 bytes, and a damaged wire brings blocks whose
// bytes are wrong but printable: exit 0 only with the logger's file, otherwise exit 1 and a
// partial file that begins it.
TEST_P(DeviceDownloadOfBlocks, IsTheLoggersFileOrSaysItIsNot) {
    const BlockShapeCase& c = GetParam();
    LoggerSimProcess sim(
        simDir(), u"blocks"_s,
        QStringList{u"--rows"_s, u"300"_s, u"--logging"_s, u"on"_s, u"--interval"_s, u"600"_s} +
            c.simOptions);
    ASSERT_TRUE(sim.waitUntilPluggedIn()) << sim.messages().toStdString();
    const DownloadRun run =
        runDownload(simDir(), {out(), u"--lang"_s, u"en"_s, u"--wait"_s, u"120"_s});
    const QByteArray held = contents(simDir() + u"/blocks.drive/LOG0001.CSV"_s);
    ASSERT_GT(held.size(), 300 * 20);
    const QString partial = QFileInfo(out()).dir().filePath(u"out.partial.csv"_s);
    if (!c.wireDamages) {
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(contents(out()), held);
    } else if (run.exitCode == 0) {
        EXPECT_TRUE(equalButForDigits(contents(out()), held)) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(partial));
    } else {
        EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(out())) << "a partial file under OUT looks complete";
        const QByteArray kept = contents(partial);
        EXPECT_TRUE(equalButForDigits(kept, held.left(kept.size())))
            << "the partial file holds only the logger's bytes";
    }
    EXPECT_TRUE(sim.stop()) << sim.messages().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, DeviceDownloadOfBlocks,
    testing::Values(
        BlockShapeCase{"blocks of 64 bytes", {u"--block-bytes"_s, u"64"_s}, false},
        BlockShapeCase{"one row per block", {u"--block-rows"_s, u"1"_s}, false},
        BlockShapeCase{
            "damaged frames, seed 1", {u"--corrupt"_s, u"0.01"_s, u"--seed"_s, u"1"_s}, true},
        BlockShapeCase{
            "damaged frames, seed 2", {u"--corrupt"_s, u"0.01"_s, u"--seed"_s, u"2"_s}, true},
        BlockShapeCase{
            "damaged frames, seed 3", {u"--corrupt"_s, u"0.01"_s, u"--seed"_s, u"3"_s}, true}),
    [](const testing::TestParamInfo<BlockShapeCase>& info) {
        std::string name = info.param.what;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
        return name;
    });

TEST_F(DeviceDownload, TimeUpBeforeTheEndKeepsAPartialFileBesideOut) {
    LoggerSimProcess sim(simDir(), u"slow"_s,
                         {u"--rows"_s, u"3000"_s, u"--logging"_s, u"on"_s, u"--interval"_s,
                          u"600"_s, u"--drop"_s, u"0.02"_s});
    ASSERT_TRUE(sim.waitUntilPluggedIn()) << sim.messages().toStdString();
    const DownloadRun run =
        runDownload(simDir(), {out(), u"--lang"_s, u"en"_s, u"--wait"_s, u"30"_s});
    EXPECT_EQ(run.exitCode, 1);
    expectWholeOrClearlyPartial(run, out(), contents(simDir() + u"/slow.drive/LOG0001.CSV"_s));
    EXPECT_TRUE(run.err.contains(u"within 30 s."_s)) << run.err.toStdString();
    EXPECT_TRUE(sim.stop()) << sim.messages().toStdString();
}

// Unplugged halfway and plugged in again: the download goes on from the bytes held.
TEST_F(DeviceDownload, ALoggerThatComesBackIsDownloadedToTheEnd) {
    const QStringList options = {
        u"--rows"_s,     u"3000"_s, u"--logging"_s, u"on"_s,
        u"--interval"_s, u"600"_s,  u"--clock"_s,   u"2026-12-01 08:00:00"_s};
    auto first = std::make_unique<LoggerSimProcess>(
        simDir(), u"back"_s, options + QStringList{u"--unplug-after"_s, u"4"_s});
    ASSERT_TRUE(first->waitUntilPluggedIn()) << first->messages().toStdString();
    QProcess tool;
    startTool(
        tool,
        QStringList{u"device"_s, u"download"_s, out(), u"--lang"_s, u"en"_s, u"--wait"_s, u"150"_s},
        simDir());
    QString err;
    const auto waitForText = [&](const QString& text) { return waitForError(tool, err, text); };
    ASSERT_TRUE(waitForText(u"The logger was removed: waiting for it to come back."_s))
        << err.toStdString();
    EXPECT_TRUE(first->stop()) << first->messages().toStdString();
    first.reset();
    LoggerSimProcess second(simDir(), u"back"_s, options);
    ASSERT_TRUE(second.waitUntilPluggedIn()) << second.messages().toStdString();
    ASSERT_TRUE(tool.waitForFinished(180000));
    err += QString::fromUtf8(tool.readAllStandardError());
    EXPECT_EQ(tool.exitCode(), 0) << err.toStdString();
    EXPECT_TRUE(err.contains(u"The logger is back: the download goes on from byte "_s))
        << err.toStdString();
    EXPECT_EQ(contents(out()), contents(simDir() + u"/back.drive/LOG0001.CSV"_s));
    EXPECT_TRUE(second.stop()) << second.messages().toStdString();
}

// A simulator that dies halfway leaves its socket behind; the next one makes it anew under the
// same name. The end of the connection is the logger's removal, and the new socket is tried.
TEST_F(DeviceDownload, ALoggerThatDiesAndIsStartedAgainIsDownloadedToTheEnd) {
    const QStringList options = {
        u"--rows"_s,        u"1000"_s, u"--logging"_s, u"on"_s,
        u"--interval"_s,    u"600"_s,  u"--clock"_s,   u"2026-12-01 08:00:00"_s,
        u"--block-bytes"_s, u"16"_s};
    auto first = std::make_unique<LoggerSimProcess>(simDir(), u"reborn"_s, options);
    ASSERT_TRUE(first->waitUntilPluggedIn()) << first->messages().toStdString();
    QProcess tool;
    startTool(
        tool,
        QStringList{u"device"_s, u"download"_s, out(), u"--lang"_s, u"en"_s, u"--wait"_s, u"120"_s},
        simDir());
    QString err;
    const auto waitForText = [&](const QString& text) { return waitForError(tool, err, text); };
    ASSERT_TRUE(waitForText(u"LOG0001.CSV: "_s)) << err.toStdString();
    first->kill();
    first.reset();
    ASSERT_TRUE(waitForText(u"The logger was removed: waiting for it to come back."_s))
        << err.toStdString();
    LoggerSimProcess second(simDir(), u"reborn"_s, options);
    ASSERT_TRUE(second.waitUntilPluggedIn()) << second.messages().toStdString();
    ASSERT_TRUE(tool.waitForFinished(180000));
    err += QString::fromUtf8(tool.readAllStandardError());
    EXPECT_EQ(tool.exitCode(), 0) << err.toStdString();
    EXPECT_TRUE(err.contains(u"The logger is back: the download goes on from byte "_s))
        << err.toStdString();
    EXPECT_EQ(contents(out()), contents(simDir() + u"/reborn.drive/LOG0001.CSV"_s));
    EXPECT_TRUE(second.stop()) << second.messages().toStdString();
}

// Unplugged halfway; while away, the logger ended that log and began another by its key. The
// first log's rest never comes over the link: what came of it is kept as partial, and the new
// log is not taken for it.
TEST_F(DeviceDownload, ALoggerThatComesBackWithANewLogKeepsTheFirstAsPartial) {
    const QStringList common = {u"--logging"_s, u"on"_s,      u"--interval"_s,
                                u"600"_s,       u"--clock"_s, u"2026-12-01 08:00:00"_s};
    auto first = std::make_unique<LoggerSimProcess>(
        simDir(), u"renewed"_s,
        common + QStringList{u"--rows"_s, u"1000"_s, u"--block-bytes"_s, u"16"_s,
                             u"--unplug-after"_s, u"6"_s});
    ASSERT_TRUE(first->waitUntilPluggedIn()) << first->messages().toStdString();
    QProcess tool;
    startTool(
        tool,
        QStringList{u"device"_s, u"download"_s, out(), u"--lang"_s, u"en"_s, u"--wait"_s, u"120"_s},
        simDir());
    QString err;
    for (int i = 0; i < 600 && !err.contains(u"waiting for it to come back"_s) &&
                    tool.state() != QProcess::NotRunning;
         ++i) {
        tool.waitForReadyRead(100);
        err += QString::fromUtf8(tool.readAllStandardError());
    }
    ASSERT_TRUE(err.contains(u"waiting for it to come back"_s)) << err.toStdString();
    ASSERT_TRUE(err.contains(u"LOG0001.CSV: "_s)) << "the first log had begun to come";
    EXPECT_TRUE(first->stop()) << first->messages().toStdString();
    first.reset();
    const QByteArray firstLog = contents(simDir() + u"/renewed.drive/LOG0001.CSV"_s);
    LoggerSimProcess second(simDir(), u"renewed"_s,
                            common +
                                QStringList{u"--history-files"_s, u"1"_s, u"--rows"_s, u"2"_s});
    ASSERT_TRUE(second.waitUntilPluggedIn()) << second.messages().toStdString();
    ASSERT_TRUE(tool.waitForFinished(180000));
    err += QString::fromUtf8(tool.readAllStandardError());
    EXPECT_EQ(tool.exitCode(), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(u"The download is not complete: the logger started a new log "
                             u"(LOG0002.CSV) before LOG0001.CSV had come whole."_s))
        << err.toStdString();
    EXPECT_FALSE(QFile::exists(out())) << "the new log is not the one asked for";
    const QByteArray kept = contents(QFileInfo(out()).dir().filePath(u"out.partial.csv"_s));
    ASSERT_FALSE(kept.isEmpty()) << err.toStdString();
    EXPECT_TRUE(firstLog.startsWith(kept)) << "the partial file is the first log's beginning";
    EXPECT_TRUE(second.stop()) << second.messages().toStdString();
}

#endif

} // namespace

// Every file the tool writes (convert, pdf, print, export): never over the log it reads, by any
// name of it; through a link to another file, into that file; and an earlier output as it was
// when the disk is full or the tool is killed part way.
#include "ToolProcess.h"
#include "logdata/files/LogFiles.h"
#include "logdata/record/Log.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString kSample = QStringLiteral(TAVRIX_FIXTURES "/QM-05_SAMPLE.CSV");
const QString kRefusal = u"it is the file the log was read from: choose another file name"_s;

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A writer of the tool and the extension its output takes.
struct Writer {
    QString command;
    QString extension;
};
const Writer kWriters[] = {{u"convert"_s, u"ZKF"_s},
                           {u"export"_s, u"csv"_s},
                           {u"pdf"_s, u"pdf"_s},
                           {u"print"_s, u"pdf"_s}};

ToolRun runWriter(const Writer& writer, const QString& in, const QString& out,
                  const QString& folder) {
    return runTool({writer.command, in, out, u"--lang"_s, u"en"_s}, folder);
}

// The folder with the sample as LOG.CSV and as an archive under the name "log.<extension>" (an
// archive is known by its first bytes, whatever its name), so that every writer's output can
// be spelled as its input.
class OutputFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir(dir_.path()).mkdir(u"sub"_s));
        ASSERT_TRUE(QFile::copy(kSample, path(u"LOG.CSV"_s)));
        LogFiles::LoadResult loaded = LogFiles::load(kSample, 0);
        ASSERT_TRUE(loaded.log);
        const QString zkf = path(u"LOG.ZKF"_s);
        ASSERT_TRUE(LogFiles::save(*loaded.log, zkf, 0).isEmpty());
        ASSERT_TRUE(QFile::copy(zkf, path(u"log.pdf"_s)));
    }
    QString path(const QString& name) const { return dir_.filePath(name); }
    // The input whose own name the writer's output can have.
    QString namedInput(const Writer& writer) const {
        if (writer.extension == u"pdf"_s)
            return u"log.pdf"_s;
        return writer.extension == u"ZKF"_s ? u"LOG.ZKF"_s : u"LOG.CSV"_s;
    }

    QTemporaryDir dir_;
};

TEST_F(OutputFiles, NoWriterWritesOverTheLogItReadsByAnyOfItsNames) {
    const QString log = path(u"LOG.CSV"_s);
    for (const Writer& writer : kWriters) {
        const QString own = namedInput(writer);
        const QString link = u"link."_s + writer.extension;
        const QString hard = u"hard."_s + writer.extension;
        ASSERT_TRUE(QFile::link(log, path(link)));
        ASSERT_EQ(
            ::link(QFile::encodeName(log).constData(), QFile::encodeName(path(hard)).constData()),
            0);
        const QStringList before = filesIn(dir_.path());
        const struct {
            QString in;
            QString out;
        } cases[] = {
            {path(own), path(own)},
            {path(own), dir_.path() + u"/./"_s + own},
            {path(own), dir_.path() + u"/sub/../"_s + own},
            {log, path(link)}, // a symbolic link to the log
            {log, path(hard)}, // a hard link
        };
        for (const auto& c : cases) {
            SCOPED_TRACE((writer.command + u' ' + c.in + u' ' + c.out).toStdString());
            const QByteArray original = contents(c.in);
            const ToolRun run = runWriter(writer, c.in, c.out, dir_.path());
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_TRUE(run.err.contains(kRefusal)) << run.err.toStdString();
            EXPECT_TRUE(run.out.isEmpty());
            EXPECT_EQ(contents(c.in), original);
            EXPECT_EQ(filesIn(dir_.path()), before);
        }
        EXPECT_TRUE(QFileInfo(path(link)).isSymLink());
        QFile::remove(path(link));
        QFile::remove(path(hard));
    }
}

// A link to another file is followed as a save follows it: the file it leads to gets the
// output, the link stays.
TEST_F(OutputFiles, ALinkToAnotherFileLeadsTheOutputThere) {
    const QString log = path(u"LOG.CSV"_s);
    const QByteArray original = contents(log);
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.command.toStdString());
        const QString target = path(u"earlier."_s + writer.extension);
        writeFile(target, "earlier");
        const QString link = path(u"out."_s + writer.extension);
        ASSERT_TRUE(QFile::link(target, link));
        const ToolRun run = runWriter(writer, log, link, dir_.path());
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_GT(contents(target).size(), 100);
        EXPECT_EQ(contents(log), original);
        QFile::remove(link);
        QFile::remove(target);
    }
    EXPECT_EQ(filesIn(dir_.path()), (QStringList{u"LOG.CSV"_s, u"LOG.ZKF"_s, u"log.pdf"_s}));
}

// Runs the tool with a file size limit, as a disk with that much room would take the output:
// SIGXFSZ ignored, a write beyond the limit fails with its reason.
ToolRun runOnAFullDisk(const QStringList& args, const QString& folder, rlim_t room) {
    QProcess process;
    process.setChildProcessModifier([room] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = room;
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    startTool(process, args, folder);
    ToolRun run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

TEST_F(OutputFiles, AFullDiskKeepsTheEarlierReportAndSaysWhy) {
    const QString log = path(u"LOG.CSV"_s);
    const QString out = path(u"out.pdf"_s);
    const struct {
        QStringList args;
        QString reason;
    } cases[] = {
        {{u"pdf"_s, log, out, u"--data"_s},
         u"The PDF report "_s + out + u" was not written: "_s +
             QString::fromLocal8Bit(strerror(EFBIG))},
        // The printer finds out at a new page or at the end, as the disk's room falls.
        {{u"print"_s, log, out},
         u"\nThe file was not written in full: the disk may be full.\nCould not write "_s + out +
             u'.'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        writeFile(out, "an earlier report");
        const ToolRun run =
            runOnAFullDisk(c.args + QStringList{u"--lang"_s, u"en"_s}, dir_.path(), 4096);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.endsWith(c.reason + u'\n')) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(contents(out), "an earlier report");
        EXPECT_EQ(filesIn(dir_.path()),
                  (QStringList{u"LOG.CSV"_s, u"LOG.ZKF"_s, u"log.pdf"_s, u"out.pdf"_s}));
    }
}

// A log of many pages, so that a print is still under way when it is killed.
QByteArray longLog(int rows) {
    QByteArray bytes = "Date,Time,T.(C),H.(%)\r\n";
    const QDateTime start(QDate(2024, 3, 5), QTime(8, 0));
    for (int r = 0; r < rows; ++r)
        bytes += start.addSecs(60LL * r).toString(u"yyyy-MM-dd,HH:mm:ss"_s).toLatin1() + ",24." +
                 QByteArray::number(r % 10) + ",46.0\r\n";
    return bytes + "Model,QM-05\r\nSerial No.,QM05-2403-0117\r\n";
}

// Killed part way, the print leaves the earlier file whole; what it had printed is in a file
// whose name says it is temporary, never under the output's name.
TEST_F(OutputFiles, APrintKilledPartWayLeavesTheEarlierFile) {
    const QString log = path(u"LONG.CSV"_s);
    writeFile(log, longLog(20000));
    const QString out = path(u"out.pdf"_s);
    writeFile(out, "an earlier report");
    const QStringList before = filesIn(dir_.path());
    QProcess process;
    startTool(process, {u"print"_s, log, out, u"--lang"_s, u"en"_s}, dir_.path());
    ASSERT_TRUE(process.waitForStarted(60000));
    // Until the print has written into a file of its own, or into the output.
    const auto printing = [&] {
        if (contents(out) != "an earlier report")
            return true;
        for (const QString& name : filesIn(dir_.path()))
            if (!before.contains(name) && QFileInfo(path(name)).size() > 0)
                return true;
        return false;
    };
    QElapsedTimer waited;
    waited.start();
    while (!printing() && process.state() == QProcess::Running && waited.elapsed() < 60000)
        QThread::msleep(5);
    ASSERT_TRUE(printing()) << "the print ended before it could be killed";
    process.kill();
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit); // killed, not done
    EXPECT_EQ(contents(out), "an earlier report");
    for (const QString& name : filesIn(dir_.path())) {
        if (!before.contains(name)) {
            EXPECT_TRUE(name.startsWith(u"out.pdf."_s) && name.endsWith(u".tmp"_s))
                << name.toStdString();
        }
    }
}

} // namespace

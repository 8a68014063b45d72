#include "../SampleInfoLines.h"
#include "logdata/files/LogFiles.h"
#include "logdata/record/Log.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString kSample = QStringLiteral(TAVRIX_FIXTURES "/QM-05_SAMPLE.CSV");

struct CliRun {
    int exitCode = -1;
    QStringList out; // the lines of standard output
    QString err;
};

// Runs the built tool in a fixed time zone and, unless lang is given, the English locale;
// inChild runs in the tool's process before it starts.
CliRun runCli(const QStringList& args, const QString& lang = u"C"_s,
              const std::function<void()>& inChild = {}) {
    QProcess process;
    if (inChild)
        process.setChildProcessModifier(inChild);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(u"LC_ALL"_s);
    env.remove(u"LC_MESSAGES"_s);
    env.insert(u"LANG"_s, lang);
    env.insert(u"TZ"_s, u"UTC"_s);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TAVRIX_CLI), args);
    CliRun run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    QString out = QString::fromUtf8(process.readAllStandardOutput());
    if (out.endsWith(u'\n'))
        out.chop(1);
    run.out = out.isEmpty() ? QStringList() : out.split(u'\n');
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

const QStringList kEnglishInfo = sampleInfoLines(u"en"_s);
const QStringList kChineseInfo = sampleInfoLines(u"zh"_s);

// The sample's info with the statistics over rows 10 to 29 instead of the whole log.
QStringList englishInfoOfRows10To29() {
    return sampleInfoLines(u"en-rows-10-29"_s);
}

struct OutputCase {
    QStringList args;
    QString lang; // the environment's locale
    QStringList expected;
};

TEST(TavrixCli, InfoPrintsThePageLines) {
    const std::vector<OutputCase> cases = {
        {{u"info"_s, kSample, u"--lang"_s, u"en"_s}, u"zh_CN.UTF-8"_s, kEnglishInfo},
        {{u"info"_s, u"--lang"_s, u"zh"_s, kSample}, u"C"_s, kChineseInfo},
        // Without --lang the system language decides.
        {{u"info"_s, kSample}, u"zh_CN.UTF-8"_s, kChineseInfo},
        {{u"info"_s, kSample}, u"en_US.UTF-8"_s, kEnglishInfo},
        {{u"info"_s, kSample, u"--range"_s, u"10"_s, u"29"_s}, u"C"_s, englishInfoOfRows10To29()},
        // A range beyond the rows ends at the last row.
        {{u"info"_s, kSample, u"--range"_s, u"0"_s, u"1000"_s}, u"C"_s, kEnglishInfo},
    };
    for (const OutputCase& c : cases) {
        const CliRun run = runCli(c.args, c.lang);
        EXPECT_EQ(run.exitCode, 0) << c.args.join(u' ').toStdString();
        EXPECT_EQ(run.out, c.expected) << c.args.join(u' ').toStdString();
        EXPECT_EQ(run.err, QString());
    }
}

TEST(TavrixCli, TablePrintsHeadersAndCellsSeparatedByTabs) {
    const CliRun english = runCli({u"table"_s, kSample, u"--lang"_s, u"en"_s});
    ASSERT_EQ(english.exitCode, 0);
    ASSERT_EQ(english.out.size(), 41);
    EXPECT_EQ(english.out[0], u"No\tDate\tTime\tTemp[C]\tHumid[%]"_s);
    EXPECT_EQ(english.out[1], u"1\t2024-03-05\t08:00:00\t24.0\t46.0"_s);
    EXPECT_EQ(english.out[8], u"8\t2024-03-05\t08:35:00\tN/A\t44.5"_s);
    EXPECT_EQ(english.out[40], u"40\t2024-03-05\t11:15:00\t26.0\t38.2"_s);

    const CliRun chinese = runCli({u"table"_s, kSample, u"--lang"_s, u"zh"_s});
    ASSERT_EQ(chinese.out.size(), 41);
    EXPECT_EQ(chinese.out[0], u"序号\t日期\t时间\t温度[℃]\t湿度[%]"_s);
    EXPECT_EQ(chinese.out[8], u"8\t2024-03-05\t08:35:00\t不可用\t44.5"_s);
    EXPECT_EQ(chinese.out[32], u"32\t2024-03-05\t10:35:00\t26.0\t不可用"_s);
}

TEST(TavrixCli, ConvertKeepsTheLog) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString zkf = dir.filePath(u"SAMPLE.zkf"_s);
    const QString csv = dir.filePath(u"COPY.CSV"_s);
    ASSERT_EQ(runCli({u"convert"_s, kSample, zkf}).exitCode, 0);
    // The archive holds everything the pages show.
    for (const QString& lang : {u"en"_s, u"zh"_s}) {
        EXPECT_EQ(runCli({u"info"_s, zkf, u"--lang"_s, lang}).out,
                  runCli({u"info"_s, kSample, u"--lang"_s, lang}).out)
            << lang.toStdString();
    }
    EXPECT_EQ(runCli({u"table"_s, zkf}).out, runCli({u"table"_s, kSample}).out);
    // Saving as CSV writes the logger's text back byte for byte.
    ASSERT_EQ(runCli({u"convert"_s, kSample, csv}).exitCode, 0);
    QFile original(kSample), copy(csv);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), original.readAll());

    // Another extension is refused and leaves no file.
    const QString text = dir.filePath(u"SAMPLE.TXT"_s);
    const CliRun refused = runCli({u"convert"_s, kSample, text});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.startsWith(text)) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(text));
}

TEST(TavrixCli, InfoShowsTheNameAndNoteOfAnArchive) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    LogFiles::LoadResult sample = LogFiles::load(kSample, 0);
    ASSERT_TRUE(sample.log) << sample.error.toStdString();
    sample.log->setLoggerName(u"Freezer 1"_s);
    // The note page's edit writes CR LF line ends: each is shown as one \x0A, so that a line of
    // the note cannot pass for a line of the tool's own.
    sample.log->setNote(u"door left open\r\nat 09:30"_s);
    const QString zkf = dir.filePath(u"NOTE.ZKF"_s);
    ASSERT_EQ(LogFiles::save(*sample.log, zkf, 0), QString());

    const CliRun run = runCli({u"info"_s, zkf, u"--lang"_s, u"en"_s});
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.out.size(), kEnglishInfo.size());
    EXPECT_EQ(run.out.mid(3, 2),
              (QStringList{u"Name: Freezer 1"_s, u"Note: door left open\\x0Aat 09:30"_s}));
    EXPECT_EQ(run.out.mid(5), kEnglishInfo.mid(5));
}

struct FailureCase {
    QString fileName;
    QByteArray content;
    QStringList options;
    QString message; // after the file's path or title, as the program shows it
    bool fullPath;
};

TEST(TavrixCli, InvalidFilesFailWithTheProgramsMessage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray badHeader = "Date,Time,Temp\r\n2024-03-05,10:00:00,21.5\r\n";
    const std::vector<FailureCase> cases = {
        {u"T.CSV"_s, badHeader, {u"--lang"_s, u"en"_s}, u" is invalid!"_s, false},
        {u"T.CSV"_s, badHeader, {u"--lang"_s, u"zh"_s}, u" 不是有效的记录文件"_s, false},
        {u"BROKEN.ZKF"_s, "\xff\xff\x01\x00", {u"--lang"_s, u"en"_s}, u" is invalid"_s, true},
        {u"BROKEN.zkf"_s, "", {u"--lang"_s, u"zh"_s}, u" 文件格式无效"_s, true},
    };
    for (const FailureCase& c : cases) {
        const QString path = dir.filePath(c.fileName);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        file.close();
        const QString expected = (c.fullPath ? path : c.fileName) + c.message + u'\n';
        for (const QString& command : {u"info"_s, u"table"_s, u"convert"_s}) {
            QStringList args = {command, path};
            if (command == u"convert")
                args << dir.filePath(u"OUT.ZKF"_s);
            const CliRun run = runCli(args + c.options);
            EXPECT_EQ(run.exitCode, 1) << command.toStdString() << ' ' << path.toStdString();
            EXPECT_EQ(run.err, expected) << command.toStdString();
            EXPECT_TRUE(run.out.isEmpty());
        }
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(u"OUT.ZKF"_s)));
}

QByteArray sampleBytes() {
    QFile file(kSample);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return file.fileName();
}

// The sample up to the end of a text in it.
QByteArray sampleCutAfter(const QByteArray& text) {
    const QByteArray sample = sampleBytes();
    const qsizetype at = sample.indexOf(text);
    EXPECT_GE(at, 0) << text.toStdString();
    return sample.left(at + text.size());
}

struct DamagedCase {
    QString what;
    QString fileName;
    QByteArray bytes;
    QStringList expectedLines; // among the info lines
};

// The files of users: cut short, with a range or values the program cannot take as they stand.
// info shows what the file holds and nothing more, and convert keeps no more than that.
TEST(TavrixCli, DamagedFilesShowOnlyWhatTheyHold) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray farRange;
    {
        const QString zkf = dir.filePath(u"SAMPLE.ZKF"_s);
        ASSERT_EQ(runCli({u"convert"_s, kSample, zkf}).exitCode, 0);
        QFile file(zkf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        farRange = file.readAll();
        farRange.chop(8);
        farRange += QByteArray("\0\0\0\x80\xff\xff\xff\xff", 8); // INT_MIN, -1
    }
    QByteArray huge = "Date,Time,T.(C),H.(%)\r\n";
    for (int i = 0; i < 5; ++i)
        huge +=
            "2024-03-05,08:0" + QByteArray::number(i) + ":00,99999999999999999999999999999,45\r\n";
    const std::vector<DamagedCase> cases = {
        {u"last row cut after its time"_s,
         u"CUT1.CSV"_s,
         sampleCutAfter("2024-03-05,11:15:00"),
         {u"Log Count:    39"_s, u"Log Min.:    T.(C): 24[]  H.(%): 14.3[]  "_s}},
        {u"row cut inside its humidity"_s,
         u"CUT2.CSV"_s,
         sampleCutAfter("2024-03-05,08:05:00,24.1,4"),
         {u"Log Count:    1"_s, u"Log Max.:    T.(C): 24[]  H.(%): 46[]  "_s}},
        {u"property row cut inside a limit"_s,
         u"CUT3.CSV"_s,
         sampleCutAfter("Alarm Max.,,30,8"),
         {u"Alarm Max.:    Temp: 30[C]  Humid: [%]  "_s, u"Log Count:    40"_s}},
        {u"statistics range from INT_MIN"_s,
         u"RANGE.ZKF"_s,
         farRange,
         {u"Log Count:    40"_s, u"Start Time:    2024-03-05  08:00:00"_s}},
        {u"29-digit values"_s,
         u"HUGE.CSV"_s,
         huge,
         {u"Log Valid.:    T.(C): 0   H.(%): 5   "_s, u"Log Max.:    T.(C): 0[]  H.(%): 45[]  "_s}},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        const QString file = writeFile(dir, c.fileName, c.bytes);
        const CliRun info = runCli({u"info"_s, file, u"--lang"_s, u"en"_s});
        EXPECT_EQ(info.exitCode, 0);
        EXPECT_EQ(info.err, QString());
        for (const QString& line : c.expectedLines)
            EXPECT_TRUE(info.out.contains(line)) << line.toStdString() << "\n"
                                                 << info.out.join(u'\n').toStdString();
        const QString copy = dir.filePath(u"COPY.ZKF"_s);
        ASSERT_EQ(runCli({u"convert"_s, file, copy}).exitCode, 0);
        EXPECT_EQ(runCli({u"info"_s, copy, u"--lang"_s, u"en"_s}).out, info.out);
    }
}

struct ReasonCase {
    QString what;
    QStringList args;
    QString message; // the program's message, as the window shows it
    QString reason;  // the system's reason on the next line, or none
};

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// A file the tool cannot read or write: the program's message, and on the next line why.
TEST(TavrixCli, FailuresGiveTheSystemsReasonOnASecondLine) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(u"x.csv"_s);
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.filePath(u"zero.csv"_s);
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, zero));
    const QString unreadable = dir.filePath(u"mem.csv"_s);
    ASSERT_TRUE(QFile::link(u"/proc/self/mem"_s, unreadable));
    const QString folder = dir.filePath(u"folder.zkf"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString sparse = writeFile(dir, u"sparse.zkf"_s, QByteArray());
    ASSERT_EQ(truncate(QFile::encodeName(sparse).constData(), off_t(2500) << 20), 0);
    const QString empty = writeFile(dir, u"empty.csv"_s, QByteArray());
    const QString missing = dir.filePath(u"missing.zkf"_s);
    const QString out = dir.filePath(u"OUT.ZKF"_s);
    const QString inMissingFolder = dir.filePath(u"no/OUT.ZKF"_s);
    const std::vector<ReasonCase> cases = {
        {u"missing"_s, {u"info"_s, missing}, missing + u" is invalid"_s, systemReason(ENOENT)},
        {u"unreadable"_s, {u"table"_s, unreadable}, u"mem.csv is invalid!"_s, systemReason(EIO)},
        {u"folder"_s, {u"info"_s, folder}, folder + u" is invalid"_s, systemReason(EISDIR)},
        {u"FIFO, once waited on for ever"_s,
         {u"info"_s, fifo},
         u"x.csv is invalid!"_s,
         u"not a regular file"_s},
        {u"link to /dev/zero, once read for ever"_s,
         {u"convert"_s, zero, out},
         u"zero.csv is invalid!"_s,
         u"not a regular file"_s},
        {u"2.5 GB sparse file"_s,
         {u"info"_s, sparse},
         sparse + u" is invalid"_s,
         systemReason(EFBIG)},
        {u"0-byte CSV, no header"_s, {u"info"_s, empty}, u"empty.csv is invalid!"_s, QString()},
        {u"Chinese"_s,
         {u"info"_s, fifo, u"--lang"_s, u"zh"_s},
         u"x.csv 不是有效的记录文件"_s,
         u"不是普通文件"_s},
        {u"save into a missing folder"_s,
         {u"convert"_s, kSample, inMissingFolder},
         inMissingFolder + u" could not be saved"_s,
         systemReason(ENOENT)},
        {u"save over a folder"_s,
         {u"convert"_s, kSample, folder},
         folder + u" could not be saved"_s,
         systemReason(EISDIR)},
    };
    for (const ReasonCase& c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        const CliRun run = runCli(c.args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, c.message + u'\n' + (c.reason.isEmpty() ? QString() : c.reason + u'\n'));
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(out));

    // A full disk, as the file size limit makes it.
    const CliRun full = runCli({u"convert"_s, kSample, out}, u"C"_s, [] {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit small{64, 64};
        setrlimit(RLIMIT_FSIZE, &small);
    });
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_EQ(full.err, out + u" could not be saved\n"_s + systemReason(EFBIG) + u'\n');
    EXPECT_FALSE(QFile::exists(out));
}

// A log without rows still holds its model, names, limits and titles: saved as CSV it would
// be an empty file, which is no log.
TEST(TavrixCli, ConvertRefusesToWriteALogWithoutCsvTextAsCsv) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString csv =
        writeFile(dir, u"NOROWS.CSV"_s, "Date,Time,T.(C)\r\nModel,QM-05\r\nSerial No.,S1\r\n");
    const QString zkf = dir.filePath(u"NOROWS.ZKF"_s);
    ASSERT_EQ(runCli({u"convert"_s, csv, zkf}).exitCode, 0);
    const QString back = dir.filePath(u"BACK.CSV"_s);
    const CliRun run = runCli({u"convert"_s, zkf, back});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              back + u" could not be saved: this log holds no CSV text, save it as ZKF\n"_s);
    EXPECT_FALSE(QFile::exists(back));
}

// Texts from a file go to a terminal as text: the ESC of a terminal sequence, a carriage
// return and the C1 controls are shown as \xHH, in a name, a note, a cell or a file name.
TEST(TavrixCli, ControlCharactersFromAFileAreShownEscaped) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString csv = writeFile(dir, u"ESC.CSV"_s,
                                  "Date,Time,T.(C),Note\r\n"
                                  "2024-03-05,08:00:00,1,\x1b[31mred\x9b\x08\r\n"
                                  "Model,QM-05\r\n"
                                  "Name,\x1b]0;title\x07\r\n");
    const CliRun table = runCli({u"table"_s, csv, u"--lang"_s, u"en"_s});
    EXPECT_EQ(table.exitCode, 0);
    ASSERT_EQ(table.out.size(), 2);
    EXPECT_EQ(table.out[1], u"1\t2024-03-05\t08:00:00\t1\t\\x1B[31mred\\x9B\\x08"_s);

    // A name or a note never sends a control character, a line break of the note neither.
    const QString zkf = dir.filePath(u"ESC.ZKF"_s);
    LogFiles::LoadResult loaded = LogFiles::load(csv, 0);
    ASSERT_TRUE(loaded.log);
    loaded.log->setNote(u"first\r\n\x1b[2Jsecond\tend"_s);
    ASSERT_EQ(LogFiles::save(*loaded.log, zkf, 0), QString());
    const CliRun info = runCli({u"info"_s, zkf, u"--lang"_s, u"en"_s});
    EXPECT_EQ(info.exitCode, 0);
    EXPECT_TRUE(info.out.contains(u"Name: \\x1B]0;title\\x07"_s))
        << info.out.join(u'\n').toStdString();
    EXPECT_TRUE(info.out.contains(u"Note: first\\x0A\\x1B[2Jsecond\\x09end"_s))
        << info.out.join(u'\n').toStdString();
    const QByteArray raw = info.out.join(u'\n').toUtf8() + table.out.join(u'\n').toUtf8();
    for (const char c : raw)
        EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') << int(c);

    // The name of a file, in a message.
    const QString strange = dir.filePath(u"\x1b[2J.csv"_s);
    const CliRun missing = runCli({u"info"_s, strange});
    EXPECT_EQ(missing.err, u"\\x1B[2J.csv is invalid!\n"_s + systemReason(ENOENT) + u'\n');
}

// A tab or a line feed from outside (a file's name, an argument, a name or a note in a file) is
// shown as \x09 or \x0A: only the tool's own line breaks end a line, so no line can be forged.
TEST(TavrixCli, TabsAndLineFeedsFromOutsideNeverStartALine) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    LogFiles::LoadResult sample = LogFiles::load(kSample, 0);
    ASSERT_TRUE(sample.log) << sample.error.toStdString();
    sample.log->setLoggerName(u"Freezer\tNorth\nModel: FAKE"_s);
    sample.log->setNote(u"door open\r\nSerial No.: FAKE"_s);
    const QString zkf = dir.filePath(u"FORGED.ZKF"_s);
    ASSERT_EQ(LogFiles::save(*sample.log, zkf, 0), QString());
    const QString folder = dir.path();
    const QString missingCsv = dir.filePath(u"x\nFAKE.csv"_s);
    const QString unwritable = folder + u"/none/y\nFAKE.zkf"_s;
    const QString exported = dir.filePath(u"out\nFAKE.csv"_s);
    const QString pdf = folder + u"/none/z\tFAKE.pdf"_s;

    struct Case {
        QStringList args;
        int exitCode;
        QStringList out;
        QString errStart;
    };
    const std::vector<Case> cases = {
        {{u"info"_s, missingCsv}, 1, {}, u"x\\x0AFAKE.csv is invalid!\n"_s},
        {{u"convert"_s, kSample, unwritable},
         1,
         {},
         folder + u"/none/y\\x0AFAKE.zkf could not be saved\n"_s},
        {{u"export"_s, kSample, exported},
         0,
         {u"Exported 40 rows to "_s + folder + u"/out\\x0AFAKE.csv."_s},
         u""_s},
        {{u"pdf"_s, kSample, pdf},
         1,
         {},
         u"The PDF report "_s + folder + u"/none/z\\x09FAKE.pdf"_s},
        {{u"info"_s, kSample, u"--x\nFAKE"_s},
         2,
         {},
         u"tavrix-cli: unknown option: --x\\x0AFAKE\n"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const CliRun run = runCli(c.args + QStringList{u"--lang"_s, u"en"_s});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err.left(c.errStart.size()), c.errStart);
    }

    const CliRun info = runCli({u"info"_s, zkf, u"--lang"_s, u"en"_s});
    EXPECT_EQ(info.exitCode, 0);
    EXPECT_TRUE(info.out.contains(u"Name: Freezer\\x09North\\x0AModel: FAKE"_s))
        << info.out.join(u'\n').toStdString();
    EXPECT_TRUE(info.out.contains(u"Note: door open\\x0ASerial No.: FAKE"_s))
        << info.out.join(u'\n').toStdString();
    for (const QString& line : info.out)
        EXPECT_TRUE(!line.contains(u"FAKE"_s) || line.startsWith(u"Name: "_s) ||
                    line.startsWith(u"Note: "_s))
            << line.toStdString();
}

struct UsageCase {
    QStringList args;
    QString problem; // the first line on standard error
};

TEST(TavrixCli, UsageErrorsExitWithTwo) {
    const std::vector<UsageCase> cases = {
        {{}, u"tavrix-cli: no subcommand given"_s},
        {{u"show"_s, kSample}, u"tavrix-cli: unknown subcommand: show"_s},
        {{u"info"_s}, u"tavrix-cli: missing argument: FILE"_s},
        {{u"convert"_s, kSample}, u"tavrix-cli: missing argument: OUT"_s},
        {{u"info"_s, kSample, u"extra"_s}, u"tavrix-cli: unexpected argument: extra"_s},
        {{u"info"_s, kSample, u"--verbose"_s}, u"tavrix-cli: unknown option: --verbose"_s},
        {{u"table"_s, kSample, u"--range"_s, u"1"_s, u"2"_s},
         u"tavrix-cli: unknown option: --range"_s},
        {{u"info"_s, kSample, u"--lang"_s}, u"tavrix-cli: missing argument: --lang en|zh"_s},
        {{u"info"_s, kSample, u"--lang"_s, u"de"_s},
         u"tavrix-cli: --lang takes en or zh, not de"_s},
        {{u"info"_s, kSample, u"--range"_s, u"3"_s},
         u"tavrix-cli: missing argument: --range FIRST LAST"_s},
        {{u"info"_s, kSample, u"--range"_s, u"x"_s, u"3"_s},
         u"tavrix-cli: --range takes two row indexes FIRST <= LAST, not x 3"_s},
        {{u"info"_s, kSample, u"--range"_s, u"-1"_s, u"3"_s},
         u"tavrix-cli: --range takes two row indexes FIRST <= LAST, not -1 3"_s},
        {{u"info"_s, kSample, u"--range"_s, u"5"_s, u"3"_s},
         u"tavrix-cli: --range takes two row indexes FIRST <= LAST, not 5 3"_s},
        {{u"info"_s, kSample, u"--range"_s, u"0"_s, u"99999999999"_s},
         u"tavrix-cli: --range takes two row indexes FIRST <= LAST, not 0 99999999999"_s},
        {{u"device"_s},
         u"tavrix-cli: missing argument: device list|probe|drive|status|download|clock|interval|"
         u"alarms|name|start|stop|password|errors|phones|delete-all"_s},
        {{u"device"_s, u"show"_s}, u"tavrix-cli: unknown subcommand: device show"_s},
        // Words of the table that are no subcommand as one argument, or empty.
        {{QString()}, u"tavrix-cli: unknown subcommand: "_s},
        {{u"device list"_s}, u"tavrix-cli: unknown subcommand: device list"_s},
        {{u"device"_s, QString()}, u"tavrix-cli: unknown subcommand: device "_s},
        {{u"device"_s, u"list x"_s}, u"tavrix-cli: unknown subcommand: device list x"_s},
        {{u"device"_s, u"list"_s, u"extra"_s}, u"tavrix-cli: unexpected argument: extra"_s},
        {{u"device"_s, u"list"_s, u"--range"_s, u"1"_s, u"2"_s},
         u"tavrix-cli: unknown option: --range"_s},
        {{u"device"_s, u"list"_s, u"--wait"_s, u"5"_s}, u"tavrix-cli: unknown option: --wait"_s},
        {{u"device"_s, u"probe"_s, u"--wait"_s}, u"tavrix-cli: missing argument: --wait SECONDS"_s},
        {{u"device"_s, u"probe"_s, u"--wait"_s, u"0"_s},
         u"tavrix-cli: --wait takes a number of seconds from 1 to 3600, not 0"_s},
        {{u"device"_s, u"probe"_s, u"--wait"_s, u"2.5"_s},
         u"tavrix-cli: --wait takes a number of seconds from 1 to 3600, not 2.5"_s},
        {{u"device"_s, u"probe"_s, u"--wait"_s, u"3601"_s},
         u"tavrix-cli: --wait takes a number of seconds from 1 to 3600, not 3601"_s},
    };
    for (const UsageCase& c : cases) {
        const CliRun run = runCli(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args.join(u' ').toStdString();
        EXPECT_EQ(run.err.section(u'\n', 0, 0), c.problem);
        EXPECT_TRUE(run.err.contains(u"Usage: tavrix-cli info FILE"_s));
        EXPECT_TRUE(run.out.isEmpty());
    }
    // The usage follows the language too.
    EXPECT_TRUE(runCli({u"show"_s, u"--lang"_s, u"zh"_s})
                    .err.startsWith(u"tavrix-cli: 未知的子命令：show\n用法："_s));
}

TEST(TavrixCli, HelpPrintsTheUsage) {
    for (const QStringList& args : {QStringList{u"--help"_s}, QStringList{u"info"_s, u"-h"_s}}) {
        const CliRun run = runCli(args);
        EXPECT_EQ(run.exitCode, 0);
        ASSERT_FALSE(run.out.isEmpty());
        EXPECT_TRUE(run.out[0].startsWith(u"Usage: tavrix-cli info FILE"_s));
        EXPECT_TRUE(run.out.join(u'\n').contains(u"--range FIRST LAST"_s));
        EXPECT_TRUE(run.out.join(u'\n').contains(u"tavrix-cli device list [--lang en|zh]"_s));
        EXPECT_TRUE(run.out.join(u'\n').contains(
            u"tavrix-cli device probe [--lang en|zh] [--wait SECONDS]"_s));
        EXPECT_EQ(run.err, QString());
    }
}

} // namespace

#include "logdata/csv/CsvExport.h"

#include "../CsvTestLog.h"
#include "../ScopedFileSizeLimit.h"
#include "../ScopedTimeZone.h"
#include "logdata/files/LogFiles.h"
#include "logdata/record/Log.h"
#include "logdata/values/TextTables.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

std::unique_ptr<Log> logOf(const QByteArray& csv) {
    return parsedLog(std::string_view(csv.constData(), size_t(csv.size())));
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

TEST(CsvExport, FieldsAreQuotedAsRfc4180Asks) {
    struct Case {
        QString text;
        QString field;
    };
    const std::vector<Case> cases = {
        {u""_s, u""_s},
        {u"Temp (C)"_s, u"Temp (C)"_s},
        {u"24.5"_s, u"24.5"_s},
        {u"a,b"_s, u"\"a,b\""_s},
        {u"say \"hi\""_s, u"\"say \"\"hi\"\"\""_s},
        {u"\""_s, u"\"\"\"\""_s},
        {u"two\nlines"_s, u"\"two\nlines\""_s},
        {u"cr\rhere"_s, u"\"cr\rhere\""_s},
        // Blanks and other characters stay as they are, unquoted.
        {u" padded "_s, u" padded "_s},
        {u"温度 (℃)"_s, u"温度 (℃)"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CsvExport::field(c.text), c.field) << c.text.toStdString();
}

// A spreadsheet evaluates a cell that begins like a formula: a text cell gets an apostrophe in
// front, a sample stays the number it is, a negative one too.
TEST(CsvExport, TextCellsThatBeginLikeAFormulaAreKeptText) {
    struct Case {
        QString text;
        QString field;
    };
    const std::vector<Case> cases = {
        {u"=HYPERLINK(\"http://x\")"_s, u"\"'=HYPERLINK(\"\"http://x\"\")\""_s},
        {u"+1"_s, u"'+1"_s},
        {u"-1 (C)"_s, u"'-1 (C)"_s},
        {u"@SUM(A1)"_s, u"'@SUM(A1)"_s},
        {u"\tcmd"_s, u"'\tcmd"_s},
        {u"\rcmd"_s, u"\"'\rcmd\""_s},
        {u"=1,2"_s, u"\"'=1,2\""_s},
        {u"Temp (C)"_s, u"Temp (C)"_s},
        {u"a=b"_s, u"a=b"_s},
        {u""_s, u""_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CsvExport::textField(c.text), c.field) << c.text.toStdString();

    // The titles of an archive's channels are its own texts, whatever they hold.
    ScopedTimeZone zone("UTC0");
    const std::unique_ptr<Log> log = logOf("Date,Time,T.(C),H.(%),T.(C)\r\n"
                                           "2024-03-05,08:00:00,-5.0,+3,-0.25\r\n"
                                           "Model,ZZ-99\r\n");
    ASSERT_EQ(log->rowCount(), 1);
    log->columnTitles().clear();
    for (const QString& title : {u"Date"_s, u"Time"_s, u"=HYPERLINK(1)"_s, u"@x"_s, u"-5"_s})
        log->columnTitles().add(title);
    EXPECT_EQ(CsvExport::text(*log, Language::kEnglish),
              "time,'=HYPERLINK(1),'@x,'-5\r\n"
              "2024-03-05T08:00:00+00:00,-5.0,+3,-0.25\r\n");
}

TEST(CsvExport, RowsHoldTheIsoTimeAndTheLogsOwnValues) {
    ScopedTimeZone zone("UTC0");
    const std::unique_ptr<Log> log = logOf("Date,Time,T.(C),H.(%)\r\n"
                                           "2024-03-05,08:00:00,24.0,46\r\n"
                                           "2024-03-05,08:05:00,N/A,-0.50\r\n"
                                           "2024-03-05,08:10:00,,Error\r\n"
                                           "2024-3-6,0:0:0,100.25,7\r\n"
                                           "Model,QM-05\r\n");
    ASSERT_EQ(log->rowCount(), 4);
    // Digits as the logger wrote them, nothing for a sample it could not take nor for an empty
    // field: a missing reading, not 0.
    EXPECT_EQ(CsvExport::text(*log, Language::kEnglish), "time,Temp (C),Humid (%)\r\n"
                                                         "2024-03-05T08:00:00+00:00,24.0,46\r\n"
                                                         "2024-03-05T08:05:00+00:00,,-0.50\r\n"
                                                         "2024-03-05T08:10:00+00:00,,\r\n"
                                                         "2024-03-06T00:00:00+00:00,100.25,7\r\n");
}

// A long log goes out in pieces as they are made, never as the whole table at once: the pieces
// stay small, follow one another as the table reads, and the first one refused ends the export.
TEST(CsvExport, ALongTableGoesOutInSmallPieces) {
    ScopedTimeZone zone("UTC0");
    std::string csv = "Date,Time,T.(C),H.(%)\r\n";
    for (int row = 0; row < 20000; ++row)
        csv += "2024-03-05,08:00:00,24.0,46.5\r\n";
    csv += "Model,QM-05\r\n";
    const std::unique_ptr<Log> log = parsedLog(csv);
    ASSERT_EQ(log->rowCount(), 20000);
    const QByteArray line = "2024-03-05T08:00:00+00:00,24.0,46.5\r\n";
    QByteArray whole = "time,Temp (C),Humid (%)\r\n";
    for (int row = 0; row < 20000; ++row)
        whole += line;

    std::vector<QByteArray> pieces;
    EXPECT_TRUE(CsvExport::write(*log, Language::kEnglish, [&pieces](const QByteArray& piece) {
        pieces.push_back(piece);
        return true;
    }));
    ASSERT_GT(pieces.size(), size_t(5));
    QByteArray joined;
    for (const QByteArray& piece : pieces) {
        EXPECT_LE(piece.size(), 128 * 1024);
        joined += piece;
    }
    EXPECT_EQ(joined, whole);
    EXPECT_EQ(CsvExport::text(*log, Language::kEnglish), whole);

    int offered = 0;
    EXPECT_FALSE(CsvExport::write(*log, Language::kEnglish, [&offered](const QByteArray&) {
        ++offered;
        return offered < 2;
    }));
    EXPECT_EQ(offered, 2);
}

TEST(CsvExport, ColumnsAreNamedAsTheDataTableNamesThem) {
    struct Case {
        const char* csv;
        int lang;
        QStringList names;
    };
    const std::vector<Case> cases = {
        {"Date,Time,T.(C),H.(%)\r\n2024-03-05,08:00:00,1,2\r\nModel,QM-05\r\n",
         Language::kEnglish,
         {u"time"_s, u"Temp (C)"_s, u"Humid (%)"_s}},
        {"Date,Time,T.(C),H.(%)\r\n2024-03-05,08:00:00,1,2\r\nModel,QM-05\r\n",
         Language::kChinese,
         {u"time"_s, u"温度 (℃)"_s, u"湿度 (%)"_s}},
        // A model the table does not know keeps the file's own titles; a title that repeats
        // gets the channel's number.
        {"Date,Time,T.(C),T.(C)\r\n2024-03-05,08:00:00,1,2\r\nModel,ZZ-99\r\n",
         Language::kEnglish,
         {u"time"_s, u"T.(C)"_s, u"T.(C) 2"_s}},
        // A channel beyond the model's own has no name there: it is named by its number.
        {"Date,Time,T.(C),H.(%)\r\n2024-03-05,08:00:00,1,2\r\nModel,QM-01\r\n",
         Language::kEnglish,
         {u"time"_s, u"Temp (C)"_s, u"channel 2 (%)"_s}},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<Log> log = logOf(c.csv);
        EXPECT_EQ(CsvExport::columnNames(*log, c.lang), c.names) << c.csv;
    }
}

TEST(CsvExport, TheOffsetSwitchesAtTheRowOfTheDaylightSavingChange) {
    ScopedTimeZone zone(ScopedTimeZone::kCentralEurope);
    struct Case {
        const char* rows;
        QStringList times;
    };
    const std::vector<Case> cases = {
        // The last Sunday of October 2026: summer time ends at 03:00, clocks go back to 02:00.
        {"2026-10-24,23:30:00,1\r\n2026-10-25,01:59:00,2\r\n2026-10-25,03:00:00,3\r\n"
         "2026-10-25,12:00:00,4\r\n",
         {u"2026-10-24T23:30:00+02:00"_s, u"2026-10-25T01:59:00+02:00"_s,
          u"2026-10-25T03:00:00+01:00"_s, u"2026-10-25T12:00:00+01:00"_s}},
        // A logger's clock in local time passes through 02:00-02:59 twice: the second pass is
        // winter time, so the instants keep increasing.
        {"2026-10-25,01:30:00,1\r\n2026-10-25,02:00:00,2\r\n2026-10-25,02:59:00,3\r\n"
         "2026-10-25,02:00:00,4\r\n2026-10-25,02:30:00,5\r\n2026-10-25,03:00:00,6\r\n",
         {u"2026-10-25T01:30:00+02:00"_s, u"2026-10-25T02:00:00+02:00"_s,
          u"2026-10-25T02:59:00+02:00"_s, u"2026-10-25T02:00:00+01:00"_s,
          u"2026-10-25T02:30:00+01:00"_s, u"2026-10-25T03:00:00+01:00"_s}},
        // One log across both changes, every 30 minutes through the night.
        {"2026-03-29,01:30:00,1\r\n2026-03-29,03:00:00,2\r\n2026-10-25,01:30:00,3\r\n"
         "2026-10-25,02:00:00,4\r\n2026-10-25,02:30:00,5\r\n2026-10-25,02:00:00,6\r\n"
         "2026-10-25,02:30:00,7\r\n2026-10-25,03:00:00,8\r\n",
         {u"2026-03-29T01:30:00+01:00"_s, u"2026-03-29T03:00:00+02:00"_s,
          u"2026-10-25T01:30:00+02:00"_s, u"2026-10-25T02:00:00+02:00"_s,
          u"2026-10-25T02:30:00+02:00"_s, u"2026-10-25T02:00:00+01:00"_s,
          u"2026-10-25T02:30:00+01:00"_s, u"2026-10-25T03:00:00+01:00"_s}},
        // The last Sunday of March 2026: summer time starts at 02:00, clocks go on to 03:00.
        {"2026-03-29,01:00:00,1\r\n2026-03-29,01:59:59,2\r\n2026-03-29,03:00:00,3\r\n",
         {u"2026-03-29T01:00:00+01:00"_s, u"2026-03-29T01:59:59+01:00"_s,
          u"2026-03-29T03:00:00+02:00"_s}},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<Log> log =
            logOf(QByteArray("Date,Time,T.(C)\r\n") + c.rows + "Model,QM-01\r\n");
        const QList<QByteArray> lines = CsvExport::text(*log, Language::kEnglish).split('\n');
        QStringList times;
        for (const QByteArray& line : lines.mid(1, lines.size() - 2))
            times.append(QString::fromUtf8(line.left(line.indexOf(','))));
        EXPECT_EQ(times, c.times) << c.rows;
    }
}

class CsvExportSave : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        source_ = writeFile(path(u"LOG.CSV"_s), kCsv);
        LogFiles::LoadResult loaded = LogFiles::load(source_, Language::kEnglish);
        ASSERT_TRUE(loaded.log);
        log_ = std::move(loaded.log);
    }
    QString path(const QString& name) const { return dir_.filePath(name); }
    QStringList files() const { return QDir(dir_.path()).entryList(QDir::Files); }

    static constexpr const char* kCsv = "Date,Time,T.(C)\r\n2024-03-05,08:00:00,24.0\r\n"
                                        "2024-03-05,08:05:00,24.5\r\nModel,QM-01\r\n";
    QTemporaryDir dir_;
    QString source_;
    std::unique_ptr<Log> log_;
};

TEST_F(CsvExportSave, WritesTheTableAndReplacesAnEarlierFile) {
    const QString target = writeFile(path(u"out.csv"_s), "an earlier export");
    EXPECT_EQ(CsvExport::save(*log_, target, Language::kEnglish), QString());
    EXPECT_EQ(readFile(target), CsvExport::text(*log_, Language::kEnglish));
    EXPECT_EQ(files(), QStringList({u"LOG.CSV"_s, u"out.csv"_s}));
}

TEST_F(CsvExportSave, NeverWritesOverTheLogItExports) {
    ASSERT_TRUE(QFile::link(source_, path(u"link.csv"_s)));
    const QStringList names = {source_, path(u"link.csv"_s), dir_.path() + u"/./LOG.CSV"_s};
    for (const QString& name : names) {
        for (const int lang : {Language::kEnglish, Language::kChinese}) {
            const QString error = CsvExport::save(*log_, name, lang);
            const QString expected =
                lang == Language::kEnglish
                    ? u" could not be written\nit is the file the log was read from: choose "
                      u"another file name"_s
                    : u" 无法写入\n它是读取该记录的文件：请换一个文件名"_s;
            EXPECT_EQ(error, QFileInfo(name).absoluteFilePath() + expected) << name.toStdString();
        }
        EXPECT_EQ(readFile(source_), kCsv);
    }
}

TEST_F(CsvExportSave, AFailedExportLeavesNoFileAndAnEarlierOneAsItWas) {
    // No such folder, and a folder where the file would go: the system's reason follows.
    const QString missing = path(u"gone/out.csv"_s);
    EXPECT_EQ(CsvExport::save(*log_, missing, Language::kEnglish),
              missing + u" could not be written\n"_s + QString::fromLocal8Bit(strerror(ENOENT)));
    ASSERT_TRUE(QDir(dir_.path()).mkdir(u"folder.csv"_s));
    EXPECT_EQ(CsvExport::save(*log_, path(u"folder.csv"_s), Language::kChinese),
              path(u"folder.csv"_s) + u" 无法写入\n"_s + QString::fromLocal8Bit(strerror(EISDIR)));

    // A disk that takes only 16 bytes.
    const QByteArray earlier = "an earlier export";
    const QString target = writeFile(path(u"out.csv"_s), earlier);
    const QString error = [&] {
        ScopedFileSizeLimit limit(16);
        return CsvExport::save(*log_, target, Language::kEnglish);
    }();
    EXPECT_TRUE(error.startsWith(target + u" could not be written\n"_s)) << error.toStdString();
    EXPECT_EQ(readFile(target), earlier);
    EXPECT_EQ(files(), QStringList({u"LOG.CSV"_s, u"out.csv"_s})); // no temporary file left
}

} // namespace

#include "reports/pdf/PdfReport.h"

#include "../../PdfFiles.h"
#include "../../logdata/ScopedFileSizeLimit.h"
#include "../ReportTestLogs.h"
#include "logdata/values/TextTables.h"
#include "reports/pdf/ChineseReportFont.h"
#include "reports/pdf/PdfDataTable.h"
#include "reports/pdf/PdfDocument.h"
#include "reports/pdf/PdfLogSource.h"
#include "reports/pdf/PdfPagination.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <numeric>
#include <set>

using namespace Qt::StringLiterals;
using namespace ReportTestLogs;

namespace {

PdfReport::Options options(bool dataReport, int lang = Language::kEnglish,
                           const QString& font = ChineseReportFont::path()) {
    PdfReport::Options o;
    o.dataReport = dataReport;
    o.language = lang;
    o.chineseFontPath = font;
    return o;
}

// Writes the report of log into the folder; the path, or empty when it was not written.
QString written(const QTemporaryDir& folder, const Log& log, const PdfReport::Options& o,
                const QString& name = u"report.pdf"_s) {
    const QString path = folder.filePath(name);
    PdfReport report(log, o);
    return report.write(path) ? path : QString();
}

TEST(PdfReportPages, OnePageForTheGraphsAndOneForEach86Rows) {
    QTemporaryDir folder;
    const struct {
        int rows;
        bool data;
        int pages;
    } cases[] = {{87, true, 3}, {86, true, 2}, {2, true, 2}, {173, true, 4}, {87, false, 1}};
    for (const auto& c : cases) {
        const auto log = plainLog(c.rows);
        const QString path = written(folder, *log, options(c.data));
        ASSERT_FALSE(path.isEmpty());
        EXPECT_EQ(PdfFiles::pageCount(path), c.pages) << c.rows << (c.data ? " data" : " graph");
        EXPECT_EQ(PdfReport(*log, options(c.data)).pageCount(), c.pages);
    }
    // The rows of each page of 87: 1 .. 86 on page 2, 87 alone on page 3, none on page 1.
    const PdfPagination pages(true, 87);
    EXPECT_GT(pages.firstRow(1), pages.lastRow(1));
    EXPECT_EQ(pages.firstRow(2), 1);
    EXPECT_EQ(pages.lastRow(2), 86);
    EXPECT_EQ(pages.firstRow(3), 87);
    EXPECT_EQ(pages.lastRow(3), 87);
}

TEST(PdfReportPages, ProgressIsToldBeforeEachPage) {
    QTemporaryDir folder;
    const auto log = plainLog(87);
    std::vector<std::pair<int, int>> told;
    PdfReport::Options o = options(true);
    o.progress = [&](int page, int count) { told.emplace_back(page, count); };
    ASSERT_FALSE(written(folder, *log, o).isEmpty());
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
}

// Every pattern matches a line of the text.
void expectLines(const QStringList& lines, std::initializer_list<QString> patterns) {
    for (const QString& pattern : patterns)
        EXPECT_FALSE(PdfFiles::lineMatching(lines, pattern).isEmpty())
            << pattern.toStdString() << "\n"
            << lines.join(u'\n').toStdString();
}

// The text of every element where it belongs on its page, as pdftotext lays it out.
TEST(PdfReportText, LabelsValuesCellsAndFooters) {
    QTemporaryDir folder;
    auto rows = std::vector<std::vector<std::string>>(87, {"20.0", "50.0"});
    rows[7] = {"N/A", "51.5"};
    rows[86] = {"-3.25", "48.0"};
    const auto log = logOf(rows);
    const QString path = written(folder, *log, options(true));
    ASSERT_FALSE(path.isEmpty());

    expectLines(PdfFiles::layoutLines(path, 1, 1),
                {u"^\\s+05$"_s, u"^Data Logger record\\s+2024-03-05 09:26:00$"_s,
                 u"^\\s+Device specification$"_s, u"^\\s+Name\\s+Cold Room$"_s,
                 u"^\\s+Model\\s+05$"_s, u"^\\s+SerialNo\\.\\s+0117$"_s,
                 u"^\\s+RecordInterval\\s+00H01M00S$"_s, u"^\\s+RecordDuration\\s+00D01H26M00S$"_s,
                 u"^\\s+AlarmUpper\\s+Temp: 30\\[C\\] Humid: 80\\[%\\]$"_s,
                 u"^\\s+AlarmLower\\s+Temp: 10\\[C\\] Humid: 20\\[%\\]$"_s,
                 u"^\\s+StartTime\\s+2024-03-05 08:00:00$"_s,
                 u"^\\s+EndTime\\s+2024-03-05 09:26:00$"_s, u"^\\s+Statistics$"_s,
                 u"^\\s+RecordMax\\s+Temp: 20(\\.0)?\\[C\\] Humid: 51\\.5\\[%\\]$"_s,
                 u"^\\s+RecordMin\\s+Temp: -3\\.25\\[C\\] Humid: 48(\\.0)?\\[%\\]$"_s,
                 u"^\\s+RecordAver\\s+Temp: 19\\.7\\[C\\] Humid: 50\\.0\\[%\\]$"_s,
                 u"^\\s+Graph$"_s, u"^\\s+1/3$"_s});

    expectLines(PdfFiles::layoutLines(path, 2, 2),
                {u"^\\s+Data$"_s,
                 u"^\\s+No\\.\\s+Date\\s+Time\\s+T\\.\\(C\\)\\s+H\\.\\(%\\)\\s+No\\."_s,
                 u"^\\s+1\\s+2024-03-05\\s+08:00:00\\s+20\\.0\\s+50\\.0\\s+44\\s+2024-03-05\\s+"
                 u"08:43:00\\s+20\\.0\\s+50\\.0$"_s,
                 u"^\\s+8\\s+2024-03-05\\s+08:07:00\\s+N/A\\s+51\\.5\\s+51\\s"_s, u"^\\s+2/3$"_s});
    expectLines(PdfFiles::layoutLines(path, 3, 3),
                {u"^\\s+87\\s+2024-03-05\\s+09:26:00\\s+-3\\.2\\s+48\\.0$"_s, u"^\\s+3/3$"_s});
}

// Row numbers of a page: those in the No. column of the left block and of the right one.
std::pair<std::set<int>, std::set<int>> rowNumbersByBlock(const QString& path, int page) {
    constexpr double kLeft = 35, kRight = kLeft + PdfDataTable::kSecondBlockOffset, kNumber = 39.2;
    std::set<int> first, second;
    for (const PdfFiles::Word& word : PdfFiles::words(path, page)) {
        bool isNumber = false;
        const int n = word.text.toInt(&isNumber);
        if (isNumber && word.left > kLeft && word.left < kLeft + kNumber)
            first.insert(n);
        if (isNumber && word.left > kRight && word.left < kRight + kNumber)
            second.insert(n);
    }
    return {first, second};
}

std::set<int> range(int first, int last) {
    std::set<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers.insert(n);
    return numbers;
}

TEST(PdfDataTable, FiftyRowsAre43OnTheLeftAnd7OnTheRight) {
    QTemporaryDir folder;
    const QString path = written(folder, *plainLog(50), options(true));
    const auto [left, right] = rowNumbersByBlock(path, 2);
    EXPECT_EQ(left, range(1, 43));
    EXPECT_EQ(right, range(44, 50));
    // A second page of a longer log starts again at the left.
    const QString longer = written(folder, *plainLog(140), options(true), u"longer.pdf"_s);
    const auto [left3, right3] = rowNumbersByBlock(longer, 3);
    EXPECT_EQ(left3, range(87, 129));
    EXPECT_EQ(right3, range(130, 140));
}

TEST(PdfDataTable, CellTexts) {
    const auto log = logOf({{"20.04", "N/A"}, {"-0.05", "100"}});
    const PdfLogSource source(*log, Language::kEnglish);
    EXPECT_EQ(PdfDataTable::cellText(source, 0, 0), "1");
    EXPECT_EQ(PdfDataTable::cellText(source, 1, 1), "2024-03-05");
    EXPECT_EQ(PdfDataTable::cellText(source, 1, 2), "08:01:00");
    EXPECT_EQ(PdfDataTable::cellText(source, 0, 3), "20.0");
    EXPECT_EQ(PdfDataTable::cellText(source, 0, 4), "N/A");
    EXPECT_EQ(PdfDataTable::cellText(source, 1, 4), "100.0");
    EXPECT_EQ(PdfDataTable::headerTexts(source),
              (std::vector<std::string>{"No.", "Date", "Time", "T.(C)", "H.(%)"}));
}

// A value within 0.01 of a limit is an alarm in the table, one 0.001 beyond it is not yet in
// the graph; both must hold for the same value.
TEST(PdfDataTable, AlarmWithinAHundredthOfALimit) {
    const auto log = logOf({{"29.995", "50"},
                            {"29.99", "50"},
                            {"10.005", "79.995"},
                            {"10.01", "20.01"},
                            {"35", "50"},
                            {"N/A", "50"}});
    const PdfLogSource source(*log, Language::kEnglish);
    const bool expected[][2] = {{true, false},  {false, false}, {true, true},
                                {false, false}, {true, false},  {false, false}};
    for (int row = 0; row < 6; ++row) {
        for (int k = 0; k < 2; ++k)
            EXPECT_EQ(source.isTableAlarm(k, row), expected[row][k]) << row << " " << k;
    }
    // Without both limits nothing is an alarm.
    const auto noLow = logOf({{"29.995", "50"}}, kTwoChannelHeader,
                             "Model,QM-05\r\nAlarm Max.,,30,80\r\nAlarm Min.,,OFF,20\r\n");
    EXPECT_FALSE(PdfLogSource(*noLow, Language::kEnglish).isTableAlarm(0, 0));
}

TEST(PdfDataTable, AlarmCellsAreFilledRed) {
    QTemporaryDir folder;
    const auto log = logOf({{"29.995", "50"}, {"29.98", "50"}, {"20", "80"}});
    const QString path = written(folder, *log, options(true));
    const PdfFiles::Picture page = PdfFiles::render(path, 2);
    ASSERT_EQ(page.width, 641);
    // Row k's cells run from the baseline 2 below to 14 above it; the header line is 18 below
    // the block, which starts 28 below the table at 784.
    const auto baseline = [](int k) { return 2 + (784 - 28 - 18) - 16 * k; };
    const int temperature = int(35 + 39.2 + 64.4 + 49.52) + 3;
    const int humidity = int(35 + 39.2 + 64.4 + 49.52 + 51.52) + 3;
    const auto isRed = [](PdfFiles::Picture::Colour c) {
        return c.red > 200 && c.green < 90 && c.blue < 90;
    };
    EXPECT_TRUE(isRed(page.at(temperature, baseline(1) + 11)));
    EXPECT_FALSE(isRed(page.at(temperature, baseline(2) + 11)));
    EXPECT_FALSE(isRed(page.at(humidity, baseline(1) + 11)));
    EXPECT_TRUE(isRed(page.at(humidity, baseline(3) + 11)));
}

TEST(PdfDataTable, ColumnsFitTheirBlock) {
    const auto two = plainLog(2);
    EXPECT_EQ(PdfDataTable::columnWidths(PdfLogSource(*two, Language::kEnglish)),
              (std::vector<float>{39.2f, 64.4f, 49.52f, 51.52f, 43.2f}));
    // Four channels would need 342.56 points: the columns keep their shares of the block.
    const auto four = logOf({{"20", "50", "21", "51"}, {"20", "50", "21", "51"}},
                            "Date,Time,T1.(C),H1.(%),T2.(C),H2.(%)", "Model,QM-21\r\n");
    const std::vector<float> widths =
        PdfDataTable::columnWidths(PdfLogSource(*four, Language::kEnglish));
    ASSERT_EQ(widths.size(), 7u);
    EXPECT_NEAR(std::accumulate(widths.begin(), widths.end(), 0.0f), PdfDataTable::kBlockWidth,
                0.01);
    EXPECT_NEAR(widths[3] / widths[4], 51.52 / 43.2, 1e-4);
}

TEST(PdfReportLanguage, ChineseNeedsAChineseFont) {
    QTemporaryDir folder;
    const auto log = plainLog(2);
    PdfReport withoutFont(*log, options(false, Language::kChinese, QString()));
    EXPECT_EQ(withoutFont.reportLanguage(), Language::kEnglish);
    const QString english = written(folder, *log, options(false, Language::kChinese, QString()));
    const QStringList lines = PdfFiles::layoutLines(english, 1, 1);
    EXPECT_FALSE(PdfFiles::lineMatching(lines, u"Device specification"_s).isEmpty());
    EXPECT_TRUE(PdfFiles::lineMatching(lines, u"基本信息"_s).isEmpty());

    ASSERT_TRUE(ChineseReportFont::isAvailable());
    const QString chinese = written(folder, *log, options(true, Language::kChinese), u"zh.pdf"_s);
    expectLines(PdfFiles::layoutLines(chinese, 1, 2),
                {u"^\\s+基本信息$"_s, u"^\\s+序列号\\s+0117$"_s, u"^\\s+记录间隔\\s+00H01M00S$"_s,
                 u"^\\s+报警上限值\\s+温度: 30 ℃ 湿度: 80 %$"_s, u"^\\s+记录统计$"_s,
                 u"^\\s+记录曲线$"_s, u"^\\s+记录数据$"_s, u"^\\s+序号\\s+日期\\s+时间"_s});
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A disk that takes 4 KiB of a report of about 8 (which a buffer of the writer's would take
// whole), and of one of many pages: the report is not written, the system says why, and the
// earlier report is whole.
TEST(PdfReportFailure, AFullDiskKeepsTheEarlierReportAndSaysWhy) {
    for (const bool dataReport : {false, true}) {
        SCOPED_TRACE(dataReport ? "data report" : "graph report");
        QTemporaryDir folder;
        const auto log = plainLog(dataReport ? 400 : 40);
        const QString existing = folder.filePath(u"report.pdf"_s);
        writeAll(existing, "an earlier report");
        PdfReport report(*log, options(dataReport));
        const bool written = [&] {
            ScopedFileSizeLimit limit(4096);
            return report.write(existing);
        }();
        EXPECT_FALSE(written);
        EXPECT_EQ(report.failure(), PdfReport::Failure::File);
        EXPECT_EQ(report.failureText(existing, Language::kEnglish),
                  u"The PDF report "_s + existing + u" was not written: "_s +
                      QString::fromLocal8Bit(strerror(EFBIG)));
        EXPECT_EQ(readAll(existing), "an earlier report");
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{u"report.pdf"_s});
    }
}

// The log's own file, by its name or through a link to it, is never the report's.
TEST(PdfReportFailure, NeverOverTheLogsOwnFile) {
    QTemporaryDir folder;
    const auto log = plainLog(2);
    const QString own = folder.filePath(u"LOG.CSV"_s);
    writeAll(own, "the log's only copy");
    log->setPath(own);
    const QString link = folder.filePath(u"report.pdf"_s);
    ASSERT_TRUE(QFile::link(own, link));
    for (const QString& path : {own, link}) {
        PdfReport report(*log, options(false));
        EXPECT_FALSE(report.write(path));
        EXPECT_EQ(report.failure(), PdfReport::Failure::SameAsLog);
        EXPECT_EQ(report.failureText(path, Language::kEnglish),
                  u"The PDF report "_s + path +
                      u" was not written: it is the file the log was read from: choose another "
                      u"file name"_s);
        EXPECT_EQ(report.failureText(path, Language::kChinese),
                  u"PDF 报告 "_s + path + u" 没有写出：它是读取该记录的文件：请换一个文件名"_s);
    }
    EXPECT_EQ(readAll(own), "the log's only copy");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

TEST(PdfReportFailure, NothingIsLeftAndTheReasonIsTold) {
    QTemporaryDir folder;
    const auto log = plainLog(2);
    // A folder that is not there.
    const QString missingFolder = folder.filePath(u"gone/report.pdf"_s);
    PdfReport report(*log, options(false));
    EXPECT_FALSE(report.write(missingFolder));
    EXPECT_EQ(report.failure(), PdfReport::Failure::File);
    EXPECT_FALSE(QFile::exists(missingFolder));
    EXPECT_TRUE(report.failureText(missingFolder, Language::kEnglish)
                    .startsWith(u"The PDF report "_s + missingFolder + u" was not written: "_s));
    EXPECT_TRUE(report.failureText(missingFolder, Language::kChinese).startsWith(u"PDF 报告 "));

    // A font file that libharu cannot load: the report fails, an earlier file stays as it was.
    const QString notAFont = folder.filePath(u"broken.ttf"_s);
    QFile font(notAFont);
    ASSERT_TRUE(font.open(QIODevice::WriteOnly));
    font.write("not a font");
    font.close();
    const QString existing = folder.filePath(u"existing.pdf"_s);
    QFile before(existing);
    ASSERT_TRUE(before.open(QIODevice::WriteOnly));
    before.write("earlier");
    before.close();
    PdfReport chinese(*log, options(true, Language::kChinese, notAFont));
    EXPECT_FALSE(chinese.write(existing));
    EXPECT_EQ(chinese.failure(), PdfReport::Failure::Font);
    QFile after(existing);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), "earlier");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
              (QStringList{u"broken.ttf"_s, u"existing.pdf"_s}));
    EXPECT_EQ(chinese.failureText(existing, Language::kEnglish),
              u"The PDF report "_s + existing + u" was not written: the Chinese font file "_s +
                  notAFont + u" cannot be read"_s);
}

// An error libharu reports: its line on standard error, and the document gives no bytes.
TEST(PdfReportFailure, AWriterErrorGivesNoDocument) {
    PdfDocument doc;
    ASSERT_TRUE(doc.isCreated());
    const HPDF_Page page = doc.addPage(641, 850);
    testing::internal::CaptureStderr();
    HPDF_Page_SetLineWidth(page, -1);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(doc.failed());
    EXPECT_NE(doc.errorNumber(), 0u);
    char expected[64];
    std::snprintf(expected, sizeof expected, "ERROR: error_no=%04X, detail_no=%u\n",
                  doc.errorNumber(), doc.detailNumber());
    EXPECT_EQ(errors, expected);
    EXPECT_FALSE(doc.bytes().has_value());
}

TEST(PdfReportFailure, OnlyWholeTrueTypeFilesAreRead) {
    ASSERT_TRUE(ChineseReportFont::isAvailable());
    EXPECT_TRUE(ChineseReportFont::isReadable(ChineseReportFont::path()));
    QFile real(ChineseReportFont::path());
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    const QByteArray start = real.read(4096);
    QTemporaryDir folder;
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {{"empty.ttf", {}}, {"text.ttf", "not a font at all"}, {"cut.ttc", start}};
    for (const auto& c : cases) {
        QFile file(folder.filePath(QString::fromLatin1(c.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        EXPECT_FALSE(ChineseReportFont::isReadable(file.fileName())) << c.name;
    }
    EXPECT_FALSE(ChineseReportFont::isReadable(folder.filePath(u"missing.ttf"_s)));
}

} // namespace

namespace {

TEST(PdfLogSource, GraphDataOfAChannel) {
    const auto log =
        logOf({{"20.5", "N/A"}, {"N/A", "41"}, {"-2", "43.25"}}, ReportTestLogs::kTwoChannelHeader,
              "Model,QM-05\r\nAlarm Max.,,30,OFF\r\nAlarm Min.,,10,20\r\n");
    const PdfGraphData temperature = PdfLogSource(*log, Language::kEnglish).graphData(0);
    EXPECT_EQ(temperature.title, "Temp[C]");
    EXPECT_EQ(temperature.colourIndex, 0);
    EXPECT_FALSE(temperature.chinese);
    EXPECT_EQ(temperature.times,
              (std::vector<int64_t>{log->times().at(0), log->times().at(1), log->times().at(2)}));
    EXPECT_EQ(temperature.times[1] - temperature.times[0], 60);
    ASSERT_EQ(temperature.values.size(), 3u);
    EXPECT_EQ(temperature.values[0], DecimalValue(u"20.5"));
    EXPECT_FALSE(temperature.values[1].has_value());
    EXPECT_EQ(temperature.values[2], DecimalValue(-2));
    EXPECT_EQ(temperature.maximum, DecimalValue(u"20.5"));
    EXPECT_EQ(temperature.minimum, DecimalValue(-2));
    EXPECT_EQ(temperature.high, DecimalValue(30));
    EXPECT_EQ(temperature.low, DecimalValue(10));

    const PdfGraphData humidity = PdfLogSource(*log, Language::kChinese).graphData(1);
    EXPECT_EQ(humidity.title, "\xCA\xAA\xB6\xC8[%]"); // 湿度[%] in GBK
    EXPECT_EQ(humidity.colourIndex, 1);
    EXPECT_TRUE(humidity.chinese);
    EXPECT_FALSE(humidity.values[0].has_value());
    EXPECT_EQ(humidity.maximum, DecimalValue(u"43.25"));
    EXPECT_EQ(humidity.minimum, DecimalValue(41));
    EXPECT_FALSE(humidity.high.has_value()); // OFF
    EXPECT_EQ(humidity.low, DecimalValue(20));
}

} // namespace

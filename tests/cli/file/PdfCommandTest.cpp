/*
 * Runs the tool's pdf command on the sample log and checks the PDF it writes or the error it
 * gives. One test reads the finished file back for its page count and title line. The other
 * expects exit code 1 when the report cannot be made and 2 for wrong arguments, and looks for
 * anything left in the output folder. The pdf runs go through runPdf, which adds the command name
 * and a folder apart from the output.
 */
#include "../../PdfFiles.h"
#include "../ToolProcess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kSample = QStringLiteral(TAVRIX_FIXTURES "/QM-05_SAMPLE.CSV");

ToolRun runPdf(const QStringList& args) {
    QTemporaryDir noLoggers;
    return runTool(QStringList{u"pdf"_s} + args, noLoggers.path());
}

TEST(TavrixCliPdf, WritesTheGraphOrTheDataReport) {
    QTemporaryDir folder;
    // The name data.PDF shows that the extension is also accepted in capitals.
    const struct {
        QStringList options;
        QString name;
        int pages;
        QString title;
    } cases[] = {
        {{}, u"graph.pdf"_s, 1, u"Device specification"_s},
        {{u"--data"_s}, u"data.PDF"_s, 2, u"Device specification"_s},
        {{u"--data"_s, u"--lang"_s, u"zh"_s}, u"zh.pdf"_s, 2, u"基本信息"_s},
    };
    for (const auto& c : cases) {
        const QString out = folder.filePath(c.name);
        const ToolRun run = runPdf(QStringList{kSample, out} + c.options);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(PdfFiles::pageCount(out), c.pages) << c.name.toStdString();
        // The pattern wants white space before the title and nothing after it, so a line that
        // merely contains the words does not count.
        EXPECT_FALSE(
            PdfFiles::lineMatching(PdfFiles::layoutLines(out, 1, 1), u"^\\s+"_s + c.title + u"$"_s)
                .isEmpty());
    }
}

TEST(TavrixCliPdf, RefusesWhatItCannotWrite) {
    QTemporaryDir folder;
    const struct {
        QStringList args;
        QString error;
    } cases[] = {
        {{kSample, folder.filePath(u"report.txt"_s)}, u"The file extension must be PDF\n"_s},
        {{kSample, folder.filePath(u"report.txt"_s), u"--lang"_s, u"zh"_s},
         u"文件扩展名必须是PDF\n"_s},
        {{kSample, folder.filePath(u"gone/report.pdf"_s)},
         u"The PDF report "_s + folder.filePath(u"gone/report.pdf"_s) + u" was not written: "_s},
        {{folder.filePath(u"missing.csv"_s), folder.filePath(u"report.pdf"_s)}, u""_s},
    };
    for (const auto& c : cases) {
        const ToolRun run = runPdf(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.args.join(u' ').toStdString();
        // The missing log expects an empty start, which matches any text; for that case the check
        // below, that something was written, decides.
        EXPECT_TRUE(run.err.startsWith(c.error)) << run.err.toStdString();
        EXPECT_FALSE(run.err.isEmpty());
    }
    // Folders are listed too, so creating "gone" on the way would fail here.
    EXPECT_TRUE(
        QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    // --data belongs to pdf alone, and pdf wants both files.
    EXPECT_EQ(runTool({u"info"_s, kSample, u"--data"_s}, folder.path()).exitCode, 2);
    EXPECT_EQ(runPdf({kSample}).exitCode, 2);
}

} // namespace

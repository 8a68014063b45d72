// tavrix-cli print: the printed report of a log as a PDF file, whole or one part, and the
// messages of a print that cannot be made.
#include "../../PdfPageCount.h"
#include "../ToolProcess.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kSample = QStringLiteral(TAVRIX_FIXTURES "/QM-05_SAMPLE.CSV");

} // namespace

// The parts share one output path, so the message can be built once from it and differs between
// the cases only in the page count, with "page" in the singular for 1.
TEST(PrintCommand, EachPartPrintsItsPagesToAPdfFile) {
    QTemporaryDir dir;
    struct Case {
        QString part;
        int pages;
        QString line;
    };
    const QString pdf = dir.filePath(u"report.pdf"_s);
    // The sample's 40 rows fit one data page: summary, data and graph take a page each.
    const Case cases[] = {
        {u"all"_s, 3, u"Printed 3 pages to "_s + pdf + u"."_s},
        {u"summary"_s, 1, u"Printed 1 page to "_s + pdf + u"."_s},
        {u"graph"_s, 1, u"Printed 1 page to "_s + pdf + u"."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part.toStdString());
        // Without this the page count could come from the file of the case before. In the first
        // round there is nothing to remove, which does no harm.
        QFile::remove(pdf);
        const ToolRun run = runTool(
            {u"print"_s, kSample, pdf, u"--part"_s, c.part, u"--lang"_s, u"en"_s}, dir.path());
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // The whole output is compared, so a second line would fail as well.
        EXPECT_EQ(run.out, QStringList{c.line});
        EXPECT_EQ(pdfPageCount(pdf), c.pages);
    }
}

TEST(PrintCommand, NothingPrintedExitsWithOneAndSaysWhy) {
    QTemporaryDir dir;
    struct Case {
        QStringList args;
        int exitCode;
        QString error;
    };
    // Exit code 1 stands for a well-formed command that could not be carried out, 2 for arguments
    // that do not fit. In the last case --printer takes the place of the output file, which leaves
    // the path over as an unexpected argument.
    const Case cases[] = {
        {{kSample, dir.filePath(u"report.txt"_s), u"--lang"_s, u"en"_s},
         1,
         u"the printed report is written to a .pdf file"_s},
        {{kSample, u"/nonexistent-folder/report.pdf"_s, u"--lang"_s, u"en"_s},
         1,
         u"The report could not be printed."_s},
        {{kSample, u"--printer"_s, u"no-such-printer"_s, u"--lang"_s, u"zh"_s},
         1,
         u"没有名为 no-such-printer 的打印机"_s},
        {{u"/nonexistent-folder/LOG.CSV"_s, dir.filePath(u"report.pdf"_s), u"--lang"_s, u"en"_s},
         1,
         u"LOG.CSV"_s},
        {{kSample, dir.filePath(u"report.pdf"_s), u"--part"_s, u"cover"_s, u"--lang"_s, u"en"_s},
         2,
         u"--part takes summary, data, graph or all, not cover"_s},
        {{kSample, u"--printer"_s, u"p"_s, dir.filePath(u"report.pdf"_s), u"--lang"_s, u"en"_s},
         2,
         u"unexpected argument"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const ToolRun run = runTool(QStringList{u"print"_s} + c.args, dir.path());
        EXPECT_EQ(run.exitCode, c.exitCode);
        // The expected texts are fragments, such as the bare file name LOG.CSV, so they may stand
        // anywhere in the message.
        EXPECT_TRUE(run.err.contains(c.error)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    // The refusal has to come before the file is created, not after.
    EXPECT_FALSE(QFile::exists(dir.filePath(u"report.txt"_s)));
}

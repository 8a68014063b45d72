// The table of subcommands in-process: the parser finds every row by its words, and the synopsis
// shows every row.

#include "cli/SubcommandTable.h"

#include "cli/CliTexts.h"
#include "cli/CommandLine.h"
#include "cli/Subcommand.h"
#include "logdata/values/TextTables.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The words of the row and a file name for every file it takes.
QStringList argumentsOf(const Subcommand& row) {
    return row.words.toString().split(u' ') + row.files.toString().split(u' ', Qt::SkipEmptyParts);
}

TEST(SubcommandTable, EveryRowIsParsedFromItsWordsAndItsFiles) {
    for (const Subcommand& row : SubcommandTable::all()) {
        const QStringList args = argumentsOf(row);
        const CommandLine line = CommandLine::parse(args);
        ASSERT_TRUE(line.isValid()) << args.join(u' ').toStdString() << ": "
                                    << line.problemText(Language::kEnglish).toStdString();
        EXPECT_EQ(&line.subcommand(), &row) << args.join(u' ').toStdString();
        EXPECT_EQ(line.files().size(), args.size() - row.words.count(u' ') - 1);
    }
}

TEST(SubcommandTable, TheSynopsisShowsEveryRowInTheOrderOfTheTable) {
    for (const int lang : {Language::kEnglish, Language::kChinese}) {
        const QString synopsis = CliTexts::shortUsage(lang);
        qsizetype from = 0;
        for (const Subcommand& row : SubcommandTable::all()) {
            for (const QString& line : row.synopsis.get(lang).split(u'\n')) {
                const qsizetype at = synopsis.indexOf(line, from);
                ASSERT_GE(at, from) << line.toStdString();
                from = at + line.size();
            }
        }
        EXPECT_EQ(from, synopsis.size());
    }
}

} // namespace

#include "logdata/files/SameFileCheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A log's file and the names an output may give it, or another file.
class SameFileCheckNames : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir(dir_.path()).mkdir(u"sub"_s));
        write(u"LOG.CSV"_s);
        write(u"OTHER.CSV"_s);
    }
    QString path(const QString& name) const { return dir_.filePath(name); }
    void write(const QString& name) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name.toUtf8());
    }

    QTemporaryDir dir_;
};

TEST_F(SameFileCheckNames, EveryNameOfTheLogsFileIsIt) {
    const QString log = path(u"LOG.CSV"_s);
    ASSERT_TRUE(QFile::link(log, path(u"out.pdf"_s)));
    ASSERT_TRUE(QFile::link(path(u"out.pdf"_s), path(u"chain.ZKF"_s)));
    ASSERT_TRUE(QFile::link(path(u"OTHER.CSV"_s), path(u"other.pdf"_s)));
    ASSERT_TRUE(QFile::link(path(u"nowhere"_s), path(u"dangling.pdf"_s)));
    ASSERT_EQ(::link(QFile::encodeName(log).constData(),
                     QFile::encodeName(path(u"hard.csv"_s)).constData()),
              0);
    const struct {
        QString output;
        QString input;
        bool same;
    } cases[] = {
        {log, log, true},
        {dir_.path() + u"/./LOG.CSV"_s, log, true},
        {dir_.path() + u"/sub/../LOG.CSV"_s, log, true},
        {path(u"out.pdf"_s), log, true},   // a symbolic link to it
        {path(u"chain.ZKF"_s), log, true}, // a link to a link to it
        {path(u"hard.csv"_s), log, true},  // a hard link
        {log, path(u"out.pdf"_s), true},   // the log read through a link
        {path(u"OTHER.CSV"_s), log, false},
        {path(u"other.pdf"_s), log, false},    // a link to another file
        {path(u"new.pdf"_s), log, false},      // not there yet
        {path(u"dangling.pdf"_s), log, false}, // a link to nothing yet
        {log, QString(), false},               // a log read from no file
    };
    for (const auto& c : cases)
        EXPECT_EQ(SameFileCheck::isSameFile(c.output, c.input), c.same)
            << c.output.toStdString() << " / " << c.input.toStdString();
}

} // namespace

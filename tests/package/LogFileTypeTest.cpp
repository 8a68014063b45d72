#include "UnpackedPackage.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kLogType = u"application/x-tavrix-log"_s;

// The package's file type in a MIME database of its own, beside the system's, and the files
// to ask xdg-mime about: an archive the packaged tool wrote, and the CSV it was made of.
class LogFileType : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_UNPACKED_PACKAGE();
        for (const char* tool : {"xdg-mime", "update-mime-database", "mimetype"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool
                             << " is not installed (xdg-mime reads the shared MIME "
                                "database through mimetype(1) outside a desktop)";
        const UnpackedPackage& package = UnpackedPackage::instance();
        const QString packages = dir_.filePath(u"share/mime/packages"_s);
        ASSERT_TRUE(QDir().mkpath(packages));
        ASSERT_TRUE(QDir().mkpath(dir_.filePath(u"home"_s)));
        ASSERT_TRUE(QFile::copy(package.path(u"usr/share/mime/packages/tavrix-zkf.xml"_s),
                                packages + u"/tavrix-zkf.xml"_s));
        const ProgramRun update =
            runProgram(u"update-mime-database"_s, {dir_.filePath(u"share/mime"_s)});
        ASSERT_EQ(update.exitCode, 0) << update.err.toStdString();

        sample_ = package.path(u"usr/share/doc/tavrix/examples/QM-05_SAMPLE.CSV"_s);
        archive_ = dir_.filePath(u"made.ZKF"_s);
        const ProgramRun convert =
            runProgram(package.path(u"usr/bin/tavrix-cli"_s), {u"convert"_s, sample_, archive_});
        ASSERT_EQ(convert.exitCode, 0) << convert.err.toStdString();
    }

    // What xdg-mime names the type of a copy of source called name, on no particular desktop.
    QString typeOf(const QString& source, const QString& name) {
        const QString file = dir_.filePath(name);
        QFile::remove(file);
        if (!QFile::copy(source, file))
            return u"(no copy)"_s;
        QProcessEnvironment env;
        env.insert(u"XDG_CURRENT_DESKTOP"_s, u"X-Generic"_s);
        env.insert(u"XDG_DATA_DIRS"_s, dir_.filePath(u"share"_s) + u":/usr/share"_s);
        env.insert(u"XDG_DATA_HOME"_s, dir_.filePath(u"home"_s));
        const ProgramRun run = runProgram(u"xdg-mime"_s, {u"query"_s, u"filetype"_s, file}, env);
        return run.exitCode == 0 ? run.out.trimmed() : u"(failed) "_s + run.err;
    }

    QTemporaryDir dir_;
    QString sample_;
    QString archive_;
};

TEST_F(LogFileType, ArchivesAreKnownByTheirFirstBytesWhateverTheirName) {
    for (const QString& name : {u"log.bin"_s, u"log"_s, u"log.zkf"_s, u"LOG.ZKF"_s})
        EXPECT_EQ(typeOf(archive_, name), kLogType) << name.toStdString();
}

TEST_F(LogFileType, OtherFilesAreNotTakenForArchives) {
    EXPECT_NE(typeOf(sample_, u"table.bin"_s), kLogType);
    EXPECT_NE(typeOf(sample_, u"table.csv"_s), kLogType);
    // The tag of an archive's first class with another magic after it.
    QFile archive(archive_);
    ASSERT_TRUE(archive.open(QIODevice::ReadOnly));
    QByteArray bytes = archive.readAll();
    bytes[16] = 'X'; // the magic's first character
    const QString other = dir_.filePath(u"other.source"_s);
    QFile out(other);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    out.close();
    EXPECT_NE(typeOf(other, u"other.bin"_s), kLogType);
}

} // namespace

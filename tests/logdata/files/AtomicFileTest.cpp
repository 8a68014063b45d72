#include "logdata/files/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// A file written by name, as a printer writes its output file.
class AtomicFileByName : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    static QByteArray readFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static mode_t modeOf(const QString& path) {
        struct stat info {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        return info.st_mode & 0777;
    }
    QStringList files() const {
        return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    // Writes bytes at the temporary path and notes what that path was like meanwhile.
    bool writeByName(const QString& target, const QByteArray& bytes, bool succeed = true) {
        return AtomicFile::writeByName(
            target,
            [&](const QString& temporary) {
                seenTemporary_ = temporary;
                seenMode_ = modeOf(temporary);
                seenFiles_ = files();
                writeFile(temporary, bytes);
                return succeed;
            },
            reason_);
    }

    QTemporaryDir dir_;
    QString reason_;
    QString seenTemporary_;
    mode_t seenMode_ = 0;
    QStringList seenFiles_;
};

TEST_F(AtomicFileByName, ThePrivateTemporaryFileTakesThePlaceOfTheFileOnlyWhenComplete) {
    const QString target = path(u"out.pdf"_s);
    writeFile(target, "earlier");
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ReadGroup | QFile::ReadOther));
    EXPECT_TRUE(writeByName(target, "the new file"));
    EXPECT_TRUE(reason_.isEmpty());
    // Beside the file, by a name that says what it is, readable by the user alone.
    EXPECT_EQ(QFileInfo(seenTemporary_).absolutePath(), dir_.path());
    EXPECT_TRUE(QFileInfo(seenTemporary_).fileName().startsWith(u"out.pdf."_s));
    EXPECT_TRUE(seenTemporary_.endsWith(u".tmp"_s));
    EXPECT_EQ(seenMode_, mode_t(0600));
    EXPECT_EQ(readFile(target), "the new file");
    EXPECT_EQ(modeOf(target), mode_t(0644)); // the permissions of the file it replaced
    EXPECT_EQ(files(), QStringList{u"out.pdf"_s});
    EXPECT_EQ(seenFiles_.size(), 2);
}

TEST_F(AtomicFileByName, AFailedWriteLeavesTheEarlierFileAndNoOther) {
    const QString target = path(u"out.pdf"_s);
    writeFile(target, "earlier");
    EXPECT_FALSE(writeByName(target, "half a fi", false));
    EXPECT_TRUE(reason_.isEmpty()); // the writer knows why
    EXPECT_EQ(readFile(target), "earlier");
    EXPECT_EQ(files(), QStringList{u"out.pdf"_s});

    // Where no file can be made, the writer is not asked to write.
    seenTemporary_.clear();
    EXPECT_FALSE(writeByName(path(u"gone/out.pdf"_s), "never"));
    EXPECT_EQ(reason_, QString::fromLocal8Bit(strerror(ENOENT)));
    EXPECT_TRUE(seenTemporary_.isEmpty());
    ASSERT_TRUE(QDir(dir_.path()).mkdir(u"folder.pdf"_s));
    EXPECT_FALSE(writeByName(path(u"folder.pdf"_s), "never"));
    EXPECT_EQ(reason_, QString::fromLocal8Bit(strerror(EISDIR)));
    EXPECT_EQ(files(), QStringList{u"out.pdf"_s});
}

// A link is followed as a save follows it: the file it leads to is replaced, the link stays.
TEST_F(AtomicFileByName, ALinkKeepsLeadingToTheNewFile) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir(u"reports"_s));
    const QString target = path(u"reports/real.pdf"_s);
    writeFile(target, "earlier");
    const QString link = path(u"link.pdf"_s);
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_TRUE(writeByName(link, "through the link"));
    EXPECT_EQ(QFileInfo(seenTemporary_).absolutePath(), path(u"reports"_s));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readFile(target), "through the link");
    EXPECT_EQ(QDir(path(u"reports"_s)).entryList(QDir::Files), QStringList{u"real.pdf"_s});
}

// A new file has the permissions the user's mask gives new files.
TEST_F(AtomicFileByName, ANewFileHasTheUsualPermissions) {
    const mode_t mask = ::umask(027);
    const QString target = path(u"new.pdf"_s);
    const bool written = writeByName(target, "new");
    ::umask(mask);
    EXPECT_TRUE(written);
    EXPECT_EQ(seenMode_, mode_t(0600));
    EXPECT_EQ(modeOf(target), mode_t(0640));
}

} // namespace

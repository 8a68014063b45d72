/*
 * Tries out how a folder path is classified, and how a private folder is made, on real files in a
 * temporary directory. The first test holds of against a table of paths and link policies, then,
 * as root only, gives the folder to another user. The second follows makePrivate through creating,
 * tightening and refusing, with modeOf reading the permissions back from the disk after each step
 * that could change them.
 */
#include "logdata/files/OwnFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

using State = OwnFolder::State;
using Links = OwnFolder::Links;

// Reads the permission bits along with set-user-ID, set-group-ID and sticky, without the file
// type. stat follows links, so a link gives its target's mode. A failed stat gives 0, which
// differs from the modes the tests expect.
mode_t modeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The simulator's sockets may lie behind a link to a folder of the user's own; a backup must
// not: each caller says which, and gets the same answer for everything else.
TEST(OwnFolder, TellsWhatIsInTheFolderPlace) {
    QTemporaryDir dir;
    const QString own = dir.filePath(u"own"_s);
    const QString link = dir.filePath(u"link"_s);
    const QString file = dir.filePath(u"file"_s);
    ASSERT_TRUE(QDir().mkdir(own));
    ASSERT_TRUE(QFile::link(own, link));
    QFile plain(file);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    struct Case {
        QString path;
        Links links;
        State state;
    };
    const Case cases[] = {
        {own, Links::Refused, State::Own},
        {link, Links::Followed, State::Own},
        {link, Links::Refused, State::SymbolicLink},
        {file, Links::Followed, State::NotAFolder},
        {dir.filePath(u"missing"_s), Links::Refused, State::Missing},
        {QString(), Links::Refused, State::Missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(OwnFolder::of(c.path, c.links), c.state);
    }
    // The skip comes after the table, so a run without root still checks those cases.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder away";
    // Taken before the folder changes hands, since the mode mkdir gave depends on the umask and
    // cannot be written as a fixed number.
    const mode_t before = modeOf(own);
    ASSERT_EQ(::chown(QFile::encodeName(own).constData(), 12345, 12345), 0);
    EXPECT_EQ(OwnFolder::of(own, Links::Refused), State::OtherOwner);
    EXPECT_EQ(OwnFolder::of(link, Links::Followed), State::OtherOwner);
    EXPECT_EQ(OwnFolder::makePrivate(own, Links::Refused), State::OtherOwner);
    EXPECT_EQ(modeOf(own), before) << "a folder of another user is left as it is";
}

TEST(OwnFolder, MakesAFolderOnlyItsOwnerMayEnter) {
    QTemporaryDir dir;
    const QString made = dir.filePath(u"made"_s);
    EXPECT_EQ(OwnFolder::makePrivate(made, Links::Refused), State::Own);
    EXPECT_EQ(modeOf(made), mode_t(0700));
    // Widening the folder first shows that makePrivate also tightens one that is already there:
    // 0755 goes back to 0700.
    ASSERT_EQ(::chmod(QFile::encodeName(made).constData(), 0755), 0);
    EXPECT_EQ(OwnFolder::makePrivate(made, Links::Refused), State::Own);
    EXPECT_EQ(modeOf(made), mode_t(0700));
    // The parent folder does not exist either, and makePrivate does not make it.
    EXPECT_EQ(OwnFolder::makePrivate(dir.filePath(u"no/parent"_s), Links::Refused),
              State::CannotCreate);
    const QString link = dir.filePath(u"link"_s);
    ASSERT_TRUE(QFile::link(made, link));
    // The calls above left 0700. Without this step a mode wrongly set through the link would look
    // the same as one left alone.
    ASSERT_EQ(::chmod(QFile::encodeName(made).constData(), 0755), 0);
    EXPECT_EQ(OwnFolder::makePrivate(link, Links::Refused), State::SymbolicLink);
    EXPECT_EQ(modeOf(made), mode_t(0755)) << "a link is not followed to change its folder";
}

} // namespace

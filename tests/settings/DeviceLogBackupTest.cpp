#include "settings/DeviceLogBackup.h"

#include "logdata/files/AtomicFile.h"
#include "logdata/record/Log.h"
#include "protocol/drive/SimDriveVolumeSource.h"
#include "sim/SimDrive.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace Qt::StringLiterals;

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A simulated logger's drive with two logs, and the live log held in memory.
class DeviceLogBackupTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(drive.prepare(nullptr));
        ASSERT_TRUE(drive.append(u"LOG0001.CSV"_s, first));
        ASSERT_TRUE(drive.append(u"LOG0002.CSV"_s, second));
        live.setTitle(u"LOG0002.CSV"_s);
        live.putBytes(0, liveBytes.size(), liveBytes.constData());
    }

    QTemporaryDir simDir;
    QTemporaryDir dataDir;
    SimDrive drive{simDir.path(), u"logger"_s};
    SimDriveVolumeSource volumes{simDir.path(), u"logger"_s};
    QByteArray first =
        QByteArray("No.,Date,Time\r\n1,2024-3-5,8:00:00\r\n") + QByteArray(3000, 'x');
    QByteArray second{"No.,Date,Time\r\n1,2024-3-6,9:00:00\r\n"};
    QByteArray liveBytes{"No.,Date,Time\r\n1,2024-3-6,9:00:00\r\n2,2024-3-6,9:01:00\r\n"};
    Log live;
    const QDateTime at{QDate(2024, 3, 5), QTime(8, 7, 9)};

    QString base() const { return dataDir.filePath(u"tavrix/backup"_s); }
    QString onDrive(const QString& name) const { return drive.folderPath() + u'/' + name; }
    void putOnDrive(const QString& name, const QByteArray& bytes) const {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(onDrive(name)).absolutePath()));
        QFile file(onDrive(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // The backup folder holds nothing: no folder begun is left behind.
    bool nothingLeft() const {
        return !QFileInfo::exists(base()) ||
               QDir(base())
                   .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                   .isEmpty();
    }
};

TEST_F(DeviceLogBackupTest, CopiesTheDriveAndTheLiveLogIntoAFolderOfTheirOwn) {
    DeviceLogBackup backup(dataDir.path());
    ASSERT_TRUE(backup.run(volumes, u"SN-4711"_s, &live, at))
        << backup.failureText(0).toStdString();
    EXPECT_EQ(backup.folder(), dataDir.filePath(u"tavrix/backup/SN-4711-20240305-080709"_s));
    EXPECT_EQ(backup.copiedFiles(), 3);
    EXPECT_EQ(contentsOf(backup.folder() + u"/LOG0001.CSV"_s), first);
    EXPECT_EQ(contentsOf(backup.folder() + u"/LOG0002.CSV"_s), second);
    EXPECT_EQ(contentsOf(backup.folder() + u"/live-LOG0002.CSV"_s), liveBytes);
    EXPECT_EQ(backup.doneText(Language::kEnglish),
              u"The logs were backed up to "_s + backup.folder() + u"."_s);

    // A second backup in the same second gets a folder of its own.
    DeviceLogBackup again(dataDir.path());
    ASSERT_TRUE(again.run(volumes, u"SN-4711"_s, nullptr, at));
    EXPECT_EQ(again.folder(), backup.folder() + u"-2"_s);
    EXPECT_EQ(again.copiedFiles(), 2);
}

TEST_F(DeviceLogBackupTest, FailsWithoutTheDriveOrWhereNoFolderCanBeMade) {
    {
        QTemporaryDir noLoggerHere;
        SimDriveVolumeSource none(noLoggerHere.path(), u"logger"_s);
        DeviceLogBackup backup(dataDir.path());
        EXPECT_FALSE(backup.run(none, u"SN"_s, &live, at));
        EXPECT_EQ(backup.failureText(Language::kEnglish),
                  u"The logs could not be backed up, so nothing was deleted: the logger's drive "
                  u"was not found."_s);
        EXPECT_EQ(backup.failureText(Language::kChinese),
                  u"无法备份记录，因此没有删除任何数据：未找到记录仪的 U 盘。"_s);
        // The folder begun is taken away again.
        EXPECT_TRUE(QDir(dataDir.path()).isEmpty());
    }
    {
        // A file where the backup folder should go: nothing can be written there, root or not.
        const QString blocked = dataDir.filePath(u"blocked"_s);
        QFile file(blocked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        DeviceLogBackup backup(blocked + u"/tavrix/backup"_s);
        EXPECT_FALSE(backup.run(volumes, u"SN"_s, &live, at));
        EXPECT_TRUE(
            backup.failureText(Language::kEnglish)
                .endsWith(u"the folder "_s + blocked + u"/tavrix/backup could not be created."_s))
            << backup.failureText(Language::kEnglish).toStdString();
    }
}

QJsonArray manifestEntries(const QString& folder) {
    const QJsonObject manifest =
        QJsonDocument::fromJson(contentsOf(folder + u"/manifest.json"_s)).object();
    return manifest.value(u"entries"_s).toArray();
}

mode_t modeOf(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode : 0;
}

// A writer that, like a buffered one on a full disk, may report success for a file it did not
// write as it was given.
enum class Damage { CutShort, OneBitFlipped, Refused };

DeviceLogBackup::Writer damagingWriter(const QString& target, Damage damage) {
    return [target, damage](const QString& path,
                            const std::function<bool(QIODevice&)>& contents) -> QString {
        if (!path.endsWith(u'/' + target))
            return AtomicFile::write(path, contents);
        if (damage == Damage::Refused)
            return u"No space left on device"_s;
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (!contents(buffer))
            return u"the contents failed"_s;
        QByteArray bytes = buffer.data();
        if (damage == Damage::CutShort)
            bytes.truncate(bytes.size() / 2);
        else
            bytes[0] = char(bytes[0] ^ 1);
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()
                   ? QString()
                   : file.errorString();
    };
}

TEST_F(DeviceLogBackupTest, ACopyThatDoesNotReadBackAsWrittenDeletesNothing) {
    const QString folder = base() + u"/SN-20240305-080709"_s;
    const QString prefix = u"The logs could not be backed up, so nothing was deleted: "_s;
    struct Case {
        QString target;
        Damage damage;
        QString reason;
    };
    const Case cases[] = {
        {u"LOG0001.CSV"_s, Damage::CutShort,
         u"the copy %1/LOG0001.CSV holds %2 bytes, not the %3 bytes of %4."_s.arg(
             folder, QString::number(first.size() / 2), QString::number(first.size()),
             onDrive(u"LOG0001.CSV"_s))},
        {u"LOG0002.CSV"_s, Damage::OneBitFlipped,
         u"the copy %1/LOG0002.CSV does not hold the same bytes as %2."_s.arg(
             folder, onDrive(u"LOG0002.CSV"_s))},
        {u"live-LOG0002.CSV"_s, Damage::CutShort,
         u"the copy %1/live-LOG0002.CSV holds %2 bytes, not the %3 bytes of the live log."_s.arg(
             folder, QString::number(liveBytes.size() / 2), QString::number(liveBytes.size()))},
        {u"LOG0001.CSV"_s, Damage::Refused,
         u"%1 could not be copied to %2/LOG0001.CSV: No space left on device"_s.arg(
             onDrive(u"LOG0001.CSV"_s), folder)},
        {u"manifest.json"_s, Damage::Refused,
         u"the backup's list of files could not be saved as %1/manifest.json: No space left on "
         u"device"_s.arg(folder)},
        {u"manifest.json"_s, Damage::OneBitFlipped,
         u"the copy %1/manifest.json does not hold the same bytes as the backup's list of "
         u"files."_s.arg(folder)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        DeviceLogBackup backup(dataDir.path());
        backup.setWriter(damagingWriter(c.target, c.damage));
        EXPECT_FALSE(backup.run(volumes, u"SN"_s, &live, at));
        EXPECT_EQ(backup.failureText(Language::kEnglish), prefix + c.reason);
        EXPECT_TRUE(backup.failureText(Language::kChinese).startsWith(u"无法备份记录"_s));
        EXPECT_TRUE(backup.folder().isEmpty());
        EXPECT_TRUE(nothingLeft());
    }
    DeviceLogBackup backup(dataDir.path());
    backup.setWriter(damagingWriter(u"LOG0001.CSV"_s, Damage::CutShort));
    ASSERT_FALSE(backup.run(volumes, u"SN"_s, &live, at));
    EXPECT_EQ(backup.failureText(Language::kChinese),
              u"无法备份记录，因此没有删除任何数据：副本 %1/LOG0001.CSV 有 %2 字节，而 %3 有 %4 "
              u"字节。"_s.arg(folder, QString::number(first.size() / 2), onDrive(u"LOG0001.CSV"_s),
                              QString::number(first.size())));
}

// A real file system that runs full: only root may mount one, and not in every container.
TEST_F(DeviceLogBackupTest, AFullDiskStopsTheBackup) {
    ASSERT_TRUE(QDir().mkpath(base()));
    const QByteArray target = QFile::encodeName(base());
    if (::mount("tmpfs", target.constData(), "tmpfs", 0, "size=16k,mode=0700") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    struct Unmount {
        QByteArray path;
        ~Unmount() { ::umount2(path.constData(), MNT_DETACH); }
    } unmount{target};
    const QByteArray large(qsizetype(256) * 1024, 'r');
    putOnDrive(u"LOG0003.CSV"_s, large);
    DeviceLogBackup backup(dataDir.path());
    EXPECT_FALSE(backup.run(volumes, u"SN"_s, &live, at));
    EXPECT_TRUE(backup.failureText(Language::kEnglish).contains(u"No space left on device"_s))
        << backup.failureText(Language::kEnglish).toStdString();
    EXPECT_TRUE(nothingLeft());
}

TEST_F(DeviceLogBackupTest, EveryEntryOfTheDriveHasACopyOfItsOwnNamedInTheManifest) {
    // Names that become the same safe name, in any case, and one that is the manifest's.
    const QStringList names = {u"A..CSV"_s,    u"A_.CSV"_s,     u"a_.csv"_s,
                               u".B.CSV"_s,    u"_B.CSV"_s,     u"manifest.json"_s,
                               u"SUB/X.CSV"_s, u"SUB/A..CSV"_s, u"SUB/DEEP/Y.CSV"_s};
    for (const QString& name : names)
        putOnDrive(name, u"bytes of %1\r\n"_s.arg(name).toUtf8());
    ASSERT_TRUE(QDir(drive.folderPath()).mkdir(u"EMPTY"_s));
    ASSERT_TRUE(QDir().mkpath(base()));
    ASSERT_TRUE(QFile::setPermissions(base(), QFile::Permissions(0x7555)));

    DeviceLogBackup backup(dataDir.path());
    ASSERT_TRUE(backup.run(volumes, u"SN"_s, &live, at)) << backup.failureText(0).toStdString();
    const QJsonArray entries = manifestEntries(backup.folder());
    QStringList filesOnDrive;
    QStringList foldersOnDrive;
    QSet<QString> copies;
    for (const QJsonValue value : entries) {
        const QJsonObject entry = value.toObject();
        const QString kind = entry.value(u"kind"_s).toString();
        const QString inBackup = entry.value(u"inBackup"_s).toString();
        SCOPED_TRACE(inBackup.toStdString());
        EXPECT_FALSE(copies.contains(inBackup.toCaseFolded()));
        copies.insert(inBackup.toCaseFolded());
        const QString copy = backup.folder() + u'/' + inBackup;
        if (kind == u"folder"_s) {
            foldersOnDrive.append(entry.value(u"onDrive"_s).toString());
            EXPECT_EQ(modeOf(copy), mode_t(S_IFDIR | 0700));
            continue;
        }
        const QByteArray bytes = contentsOf(copy);
        EXPECT_EQ(entry.value(u"size"_s).toInteger(), bytes.size());
        EXPECT_EQ(entry.value(u"sha256"_s).toString(),
                  QString::fromLatin1(
                      QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
        EXPECT_EQ(modeOf(copy), mode_t(S_IFREG | 0600));
        if (kind == u"liveLog"_s) {
            EXPECT_EQ(bytes, liveBytes);
            continue;
        }
        EXPECT_EQ(kind, u"file"_s);
        const QString name = entry.value(u"onDrive"_s).toString();
        filesOnDrive.append(name);
        EXPECT_EQ(bytes, contentsOf(onDrive(name)));
    }
    QStringList expectedFiles = names + QStringList{u"LOG0001.CSV"_s, u"LOG0002.CSV"_s};
    expectedFiles.sort();
    filesOnDrive.sort();
    EXPECT_EQ(filesOnDrive, expectedFiles);
    foldersOnDrive.sort();
    EXPECT_EQ(foldersOnDrive, (QStringList{u"EMPTY"_s, u"SUB"_s, u"SUB/DEEP"_s}));
    EXPECT_EQ(backup.copiedFiles(), int(expectedFiles.size()) + 1);
    // Nothing but the copies and the manifest.
    QDirIterator it(backup.folder(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    int found = 0;
    while (it.hasNext()) {
        it.next();
        ++found;
    }
    EXPECT_EQ(found, int(entries.size()) + 1);
    EXPECT_EQ(modeOf(backup.folder() + u"/manifest.json"_s), mode_t(S_IFREG | 0600));
    for (const QString& folder : {dataDir.filePath(u"tavrix"_s), base(), backup.folder()})
        EXPECT_EQ(modeOf(folder), mode_t(S_IFDIR | 0700)) << folder.toStdString();
}

TEST(DeviceLogBackup, ANameTakenAlreadyGetsANumberBeforeItsExtension) {
    struct Case {
        QString name;
        QSet<QString> taken;
        QString distinct;
    };
    const Case cases[] = {
        {u"A_.CSV"_s, {}, u"A_.CSV"_s},
        {u"A_.CSV"_s, {u"a_.csv"_s}, u"A_-2.CSV"_s},
        {u"A_.CSV"_s, {u"a_.csv"_s, u"a_-2.csv"_s}, u"A_-3.CSV"_s},
        {u"README"_s, {u"readme"_s}, u"README-2"_s},
        {u"x.tar.gz"_s, {u"x.tar.gz"_s}, u"x.tar-2.gz"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceLogBackup::distinctName(c.name, c.taken), c.distinct);
}

// What is not a folder of this user's own, or no file or folder on the drive, stops the
// backup before anything is copied there.
TEST_F(DeviceLogBackupTest, FoldersNotOfThisUserAndEntriesThatAreNoFilesAreRefused) {
    QTemporaryDir elsewhere;
    const QString tavrix = dataDir.filePath(u"tavrix"_s);
    struct Case {
        const char* what;
        std::function<void()> plant;
        QString reason;
        bool needsRoot;
    };
    const QString other = elsewhere.path();
    const QByteArray link = QFile::encodeName(base());
    const Case cases[] = {
        {"the backup folder a link to a folder of this user's own",
         [&] {
             ASSERT_TRUE(QDir().mkpath(tavrix));
             ASSERT_TRUE(QFile::link(other, base()));
         },
         base() + u" is a symbolic link, not a folder of this user's own."_s, false},
        {"a file in the place of the program's folder",
         [&] {
             QFile file(tavrix);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         },
         tavrix + u" is not a folder."_s, false},
        {"a link on the drive",
         [&] { ASSERT_TRUE(QFile::link(u"/etc/hostname"_s, onDrive(u"LINK.CSV"_s))); },
         onDrive(u"LINK.CSV"_s) +
             u" on the logger's drive is neither a file nor a folder, so it cannot be copied."_s,
         false},
        {"a pipe on the drive",
         [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(onDrive(u"PIPE.CSV"_s)), 0600), 0); },
         onDrive(u"PIPE.CSV"_s) +
             u" on the logger's drive is neither a file nor a folder, so it cannot be copied."_s,
         false},
        {"the backup folder a link into a folder of another user",
         [&] {
             ASSERT_TRUE(QDir().mkpath(tavrix));
             ASSERT_EQ(::chown(QFile::encodeName(other).constData(), 12345, 12345), 0);
             ASSERT_EQ(::chmod(QFile::encodeName(other).constData(), 0777), 0);
             ASSERT_TRUE(QFile::link(other, base()));
         },
         base() + u" is a symbolic link, not a folder of this user's own."_s, true},
        {"the backup folder of another user",
         [&] {
             ASSERT_TRUE(QDir().mkpath(base()));
             ASSERT_EQ(::chown(link.constData(), 12345, 12345), 0);
         },
         u"the folder "_s + base() + u" belongs to another user."_s, true},
        {"the program's folder of another user",
         [&] {
             ASSERT_TRUE(QDir().mkpath(tavrix));
             ASSERT_EQ(::chown(QFile::encodeName(tavrix).constData(), 12345, 12345), 0);
         },
         u"the folder "_s + tavrix + u" belongs to another user."_s, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && ::geteuid() != 0)
            continue; // only root can give a folder away
        QDir(tavrix).removeRecursively();
        QFile::remove(tavrix);
        QFile::remove(onDrive(u"LINK.CSV"_s));
        QFile::remove(onDrive(u"PIPE.CSV"_s));
        c.plant();
        DeviceLogBackup backup(dataDir.path());
        EXPECT_FALSE(backup.run(volumes, u"SN"_s, &live, at));
        EXPECT_EQ(backup.failureText(Language::kEnglish),
                  u"The logs could not be backed up, so nothing was deleted: "_s + c.reason);
        EXPECT_FALSE(backup.failureText(Language::kChinese).isEmpty());
        EXPECT_TRUE(QDir(other).isEmpty()) << "the backup went through the link";
        QFile::remove(base());
        EXPECT_TRUE(nothingLeft());
    }
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
}

TEST_F(DeviceLogBackupTest, TwoLoggerDrivesCannotBeToldApart) {
    SimDrive second{simDir.path(), u"other"_s};
    ASSERT_TRUE(second.prepare(nullptr));
    SimDriveVolumeSource both(simDir.path());
    DeviceLogBackup backup(dataDir.path());
    EXPECT_FALSE(backup.run(both, u"SN"_s, &live, at));
    EXPECT_EQ(
        backup.failureText(Language::kEnglish),
        u"The logs could not be backed up, so nothing was deleted: more than one logger's "
        u"drive is mounted (%1/, %2/): which of them is this logger's cannot be told. "
        u"Unplug the other loggers and try again."_s.arg(drive.folderPath(), second.folderPath()));
    EXPECT_TRUE(nothingLeft());
}

TEST(DeviceLogBackup, SerialNumbersBecomeOneSafeFileName) {
    struct Case {
        QString serial;
        QString name;
    };
    const Case cases[] = {
        {u"SN-4711"_s, u"SN-4711"_s}, {u"../../etc"_s, u"_.__._etc"_s},
        {u"a/b\\c"_s, u"a_b_c"_s},    {u"\x1b[31mX\r\n"_s, u"_[31mX__"_s},
        {u".."_s, u"_."_s},           {u".hidden"_s, u"_hidden"_s},
        {QString(), u"logger"_s},     {u"   "_s, u"logger"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial.toStdString());
        const QString name = DeviceLogBackup::safeFileName(c.serial);
        EXPECT_EQ(name, c.name);
        EXPECT_FALSE(name.contains(u'/'));
        EXPECT_FALSE(name.contains(u".."_s));
    }
}

} // namespace

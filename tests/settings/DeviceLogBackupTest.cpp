#include "settings/DeviceLogBackup.h"

#include "logdata/KVFile.h"
#include "protocol/SimDriveVolumeSource.h"
#include "sim/SimDrive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
    KVFile live;
    const QDateTime at{QDate(2024, 3, 5), QTime(8, 7, 9)};
};

TEST_F(DeviceLogBackupTest, CopiesTheDriveAndTheLiveLogIntoAFolderOfTheirOwn) {
    DeviceLogBackup backup(dataDir.path());
    ASSERT_TRUE(backup.run(volumes, u"SN-4711"_s, &live, at))
        << backup.failureText(0).toStdString();
    EXPECT_EQ(backup.folder(), dataDir.filePath(u"SN-4711-20240305-080709"_s));
    EXPECT_EQ(backup.copiedFiles(), 3);
    EXPECT_EQ(contentsOf(backup.folder() + u"/LOG0001.CSV"_s), first);
    EXPECT_EQ(contentsOf(backup.folder() + u"/LOG0002.CSV"_s), second);
    EXPECT_EQ(contentsOf(backup.folder() + u"/live-LOG0002.CSV"_s), liveBytes);
    EXPECT_EQ(backup.doneText(Language::English),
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
        EXPECT_EQ(backup.failureText(Language::English),
                  u"The logs could not be backed up, so nothing was deleted: the logger's drive "
                  u"was not found."_s);
        EXPECT_EQ(backup.failureText(Language::Chinese),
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
            backup.failureText(Language::English)
                .endsWith(u"the folder "_s + blocked + u"/tavrix/backup could not be created."_s))
            << backup.failureText(Language::English).toStdString();
    }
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

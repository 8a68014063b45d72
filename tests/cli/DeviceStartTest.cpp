// tavrix-cli device name, device start and device delete-all against tavrix-logger-sim as a
// program of its own, over its socket and in real time.

#ifdef TAVRIX_SIM
#include "../link/LoggerSimProcess.h"
#endif
#include "SimulatedLoggerTest.h"
#include "ToolProcess.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// The tool's runs with a data folder of their own, where delete-all puts its backups.
class DeviceStartAndDelete : public SimulatedLoggerTest {
protected:
    void SetUp() override {
        SimulatedLoggerTest::SetUp();
        ASSERT_TRUE(dataHome_.isValid());
    }

    ToolRun device(const QStringList& args, const QByteArray& input = {}) {
        return runTool(QStringList{u"device"_s} + args + QStringList{u"--lang"_s, u"en"_s},
                       simDir(), 120000, {u"XDG_DATA_HOME="_s + dataHome_.path()}, input);
    }
    QString backupBase() const { return dataHome_.filePath(u"tavrix/backup"_s); }

private:
    QTemporaryDir dataHome_;
};

// Refused before the logger is asked anything: no logger is running.
TEST_F(DeviceStartAndDelete, BadValuesAreRefusedBeforeAnythingIsSent) {
    const QString kNameHasControl =
        u"tavrix-cli: The new name holds a control character (such as a tab or a line break), "
        u"which a logger's name cannot hold: the name was not changed.\n"_s;
    struct Case {
        QStringList args;
        int exitCode;
        QString error;
    };
    const Case cases[] = {
        {{u"name"_s, u"0123456789abcdefghijklmnopqrstuvw"_s},
         1,
         u"tavrix-cli: a name has at most 32 characters, not 33.\n"_s},
        {{u"name"_s, u""_s}, 1, u"tavrix-cli: the new name is empty.\n"_s},
        // A control character would break the lines that show the name: it never reaches the
        // logger.
        {{u"name"_s, u"a\nModel: FAKE"_s}, 1, kNameHasControl},
        {{u"name"_s, u"tab\there"_s}, 1, kNameHasControl},
        {{u"name"_s, u"del\x7f"_s}, 1, kNameHasControl},
        {{u"name"_s, u"csi\u009b"_s}, 1, kNameHasControl},
        {{u"start"_s, u"--at"_s, u"2030-02-30 10:00:00"_s},
         1,
         u"tavrix-cli: --at takes a time \"YYYY-MM-DD HH:MM:SS\", not 2030-02-30 10:00:00\n"_s},
        {{u"start"_s, u"--at"_s, u"2001-01-01 00:00:00"_s},
         1,
         u"The start time 2001-01-01 00:00:00 has passed.\n"_s},
        {{u"start"_s, u"--now"_s, u"--at"_s, u"2040-01-01 00:00:00"_s},
         2,
         u"tavrix-cli: --now and --at cannot be given together.\n"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const ToolRun run = device(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.err, c.error);
        EXPECT_TRUE(run.out.isEmpty());
    }
}

#ifdef TAVRIX_SIM

TEST_F(DeviceStartAndDelete, NameIsSetAndReadBack) {
    LoggerSimProcess sim(simDir(), u"renamed"_s, {u"--device-name"_s, u"Old"_s});
    ASSERT_TRUE(sim.waitUntilPluggedIn()) << sim.messages().toStdString();
    ToolRun run = device({u"name"_s});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringList{u"Name: Old"_s});
    run = device({u"name"_s, u"Freezer 12, North Wing, Shelf 17"_s});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringList{u"Name: Freezer 12, North Wing, Shelf 17"_s});
    run = device({u"name"_s});
    EXPECT_EQ(run.out, QStringList{u"Name: Freezer 12, North Wing, Shelf 17"_s});
    EXPECT_TRUE(sim.stop()) << sim.messages().toStdString();
}

TEST_F(DeviceStartAndDelete, StartShowsThePageThenStartsLogging) {
    LoggerSimProcess sim(simDir(), u"started"_s, {u"--model"_s, u"QM-05"_s});
    ASSERT_TRUE(sim.waitUntilPluggedIn()) << sim.messages().toStdString();
    ToolRun run = device({u"start"_s});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_EQ(run.out.size(), 8) << run.out.join(u'\n').toStdString();
    EXPECT_EQ(run.out[0], u"Model: QM-05"_s);
    EXPECT_EQ(run.out[1], u"Alarm Settings: "_s);
    EXPECT_TRUE(run.out[2].startsWith(u"  Temp   Min: "_s));
    EXPECT_TRUE(run.out[3].startsWith(u"  Humid   Min: "_s));
    EXPECT_EQ(run.out[4], u"Free Capacity: 64.9 K"_s);
    EXPECT_EQ(run.out[5], u"Log Interval Time:  0 : 1 : 0"_s);
    EXPECT_EQ(run.out[6], u"Can Log Time:  45 days 1 : 40 : 0"_s);
    EXPECT_EQ(run.out[7], u"Start Timer: OFF"_s);

    const QString at = QDateTime::currentDateTime().addDays(30).toString(u"yyyy-MM-dd HH:mm:ss"_s);
    run = device({u"start"_s, u"--at"_s, at});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringList{u"The logger starts logging at "_s + at + u"."_s});

    run = device({u"start"_s, u"--now"_s});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringList{u"The logger is logging."_s});
    run = device({u"start"_s, u"--now"_s});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, u"The logger is logging already; nothing was sent.\n"_s);
    // The logger does not delete the log it is writing.
    run = device({u"delete-all"_s, u"--yes"_s});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.startsWith(u"The logger is logging: it does not delete"_s));
    EXPECT_FALSE(QDir(backupBase()).exists());
    EXPECT_TRUE(sim.stop()) << sim.messages().toStdString();
}

TEST_F(DeviceStartAndDelete, DeleteAllAsksTwiceBacksUpThenDeletes) {
    LoggerSimProcess sim(simDir(), u"emptied"_s,
                         {u"--rows"_s, u"500"_s, u"--serial"_s, u"SN/../7"_s});
    ASSERT_TRUE(sim.waitUntilPluggedIn()) << sim.messages().toStdString();
    const QString drive = QDir(simDir()).filePath(u"emptied.drive"_s);
    const QStringList logs = QDir(drive).entryList(QDir::Files);
    ASSERT_FALSE(logs.isEmpty());
    QFile log(QDir(drive).filePath(logs[0]));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray bytes = log.readAll();

    // The second question answered no: nothing is copied or deleted.
    ToolRun run = device({u"delete-all"_s}, "y\nn\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, u"Nothing was deleted.\n"_s);
    EXPECT_FALSE(QDir(backupBase()).exists());
    EXPECT_EQ(QDir(drive).entryList(QDir::Files), logs);

    run = device({u"delete-all"_s}, "y\nyes\n");
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_EQ(run.out.size(), 5) << run.out.join(u'\n').toStdString();
    EXPECT_EQ(run.out[0], u"This operation will delete all data on the device"_s);
    EXPECT_EQ(run.out[1], u" Operation will take about 40 second. [y/N]"_s);
    EXPECT_EQ(run.out[2], u"Are you SURE to delete all? [y/N]"_s);
    const QStringList folders = QDir(backupBase()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(folders.size(), 1);
    EXPECT_TRUE(folders[0].startsWith(u"SN__._7-"_s)) << folders[0].toStdString();
    const QString folder = QDir(backupBase()).filePath(folders[0]);
    EXPECT_EQ(run.out[3], u"The logs were backed up to "_s + folder + u"."_s);
    EXPECT_EQ(run.out[4], u"Every record in the logger was deleted."_s);
    QFile copy(QDir(folder).filePath(logs[0]));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), bytes);
    EXPECT_TRUE(QDir(drive).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(sim.stop()) << sim.messages().toStdString();
}

// The bytes of every file of a drive folder, by name.
std::map<QString, QByteArray> filesOf(const QString& folder) {
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        QFile file(QDir(folder).filePath(name));
        if (file.open(QIODevice::ReadOnly))
            files[name] = file.readAll();
    }
    return files;
}

// A logger that serves one host at a time is not seen by a second listing while the tool holds
// it, while another logger is: the backup is of the drive of the logger the tool holds. A link
// in the place of the backup folder stops the delete with its reason.
TEST_F(DeviceStartAndDelete, DeleteAllBacksUpTheDriveOfTheLoggerItHolds) {
    LoggerSimProcess held(simDir(), u"a-held"_s,
                          {u"--rows"_s, u"300"_s, u"--history-files"_s, u"2"_s, u"--serial"_s,
                           u"HELD"_s, u"--one-host"_s, u"on"_s});
    LoggerSimProcess other(simDir(), u"b-other"_s,
                           {u"--rows"_s, u"20"_s, u"--serial"_s, u"OTHER"_s});
    ASSERT_TRUE(held.waitUntilPluggedIn()) << held.messages().toStdString();
    ASSERT_TRUE(other.waitUntilPluggedIn()) << other.messages().toStdString();
    const QString heldDrive = QDir(simDir()).filePath(u"a-held.drive"_s);
    const QString otherDrive = QDir(simDir()).filePath(u"b-other.drive"_s);
    const std::map<QString, QByteArray> heldFiles = filesOf(heldDrive);
    const std::map<QString, QByteArray> otherFiles = filesOf(otherDrive);
    ASSERT_EQ(heldFiles.size(), 3u);

    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(backupBase()).absolutePath()));
    ASSERT_TRUE(QFile::link(elsewhere.path(), backupBase()));
    ToolRun run = device({u"delete-all"_s, u"--yes"_s});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, u"The logs could not be backed up, so nothing was deleted: "_s +
                           backupBase() +
                           u" is a symbolic link, not a folder of this user's own.\n"_s);
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
    EXPECT_EQ(filesOf(heldDrive), heldFiles);
    ASSERT_TRUE(QFile::remove(backupBase()));

    run = device({u"delete-all"_s, u"--yes"_s});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.value(1), u"Every record in the logger was deleted."_s);
    const QStringList folders = QDir(backupBase()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(folders.size(), 1);
    EXPECT_TRUE(folders[0].startsWith(u"HELD-"_s)) << folders[0].toStdString();
    const std::map<QString, QByteArray> copies = filesOf(QDir(backupBase()).filePath(folders[0]));
    for (const auto& [name, bytes] : heldFiles) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(copies.count(name));
        EXPECT_EQ(copies.at(name), bytes);
    }
    EXPECT_TRUE(filesOf(heldDrive).empty());
    EXPECT_EQ(filesOf(otherDrive), otherFiles);
    EXPECT_TRUE(held.stop()) << held.messages().toStdString();
    EXPECT_TRUE(other.stop()) << other.messages().toStdString();
}

#endif

} // namespace

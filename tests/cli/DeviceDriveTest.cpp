// tavrix-cli device drive against tavrix-logger-sim as a program of its own: the files of the
// simulated logger's drive folder, listed while its volume file names the logger's volume.

#ifdef TAVRIX_SIM
#include "../link/LoggerSimProcess.h"
#include "ToolProcess.h"
#endif
#include "SimulatedLoggerTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using DriveRun = ToolRun;

DriveRun runDrive(const QString& simDir, const QStringList& options = {}) {
    return runTool(QStringList{u"device"_s, u"drive"_s} + options, simDir, 60000);
}

using DeviceDrive = SimulatedLoggerTest;

TEST_F(DeviceDrive, WithoutLoggerFails) {
    const DriveRun run = runDrive(simDir(), {u"--lang"_s, u"en"_s});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, u"No logger found.\n"_s);
    EXPECT_TRUE(run.out.isEmpty());
}

#ifdef TAVRIX_SIM

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Name and size of every file in the folder, as the tool prints them, sorted.
QStringList folderListing(const QString& folder) {
    QStringList lines;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files, QDir::Name))
        lines.append(file.fileName() + u'\t' + QString::number(file.size()));
    return lines;
}

TEST_F(DeviceDrive, ListsEveryEntryOfTheLoggersDriveFolder) {
    LoggerSimProcess sim(simDir(), u"cellar"_s, {u"--rows"_s, u"250"_s, u"--logging"_s, u"on"_s});
    ASSERT_TRUE(sim.waitUntilPluggedIn()) << sim.messages().toStdString();
    const QString drive = QDir(simDir()).filePath(u"cellar.drive"_s);
    // Whatever lies on the drive is listed, not only the logger's CSV files.
    ASSERT_TRUE(writeFile(drive + u"/NOTES.TXT"_s, "twelve bytes"));
    ASSERT_TRUE(writeFile(drive + u"/EMPTY.CSV"_s, {}));

    DriveRun run = runDrive(simDir());
    const QStringList expected = folderListing(drive);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    run.out.sort();
    EXPECT_EQ(run.out, expected);
    ASSERT_EQ(expected.size(), 3);
    EXPECT_TRUE(expected.contains(u"NOTES.TXT\t12"_s));

    // A name with a tab or a line feed cannot forge a row: they are shown as \x09 and \x0A.
    ASSERT_TRUE(writeFile(drive + u"/A\t999\nFAKE.CSV"_s, "four"));
    run = runDrive(simDir());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.size(), expected.size() + 1) << run.out.join(u'\n').toStdString();
    EXPECT_TRUE(run.out.contains(u"A\\x09999\\x0AFAKE.CSV\t4"_s))
        << run.out.join(u'\n').toStdString();
    EXPECT_TRUE(sim.stop()) << sim.messages().toStdString();
}

TEST_F(DeviceDrive, ADriveThatIsNotTheLoggersIsNotListed) {
    struct Case {
        QByteArray volumeLine; // empty: the volume file is gone (the drive is not mounted)
    };
    const std::vector<Case> cases = {{"ZELKO 20710989\n"}, {"OTHER 20710988\n"}, {""}};
    for (const Case& c : cases) {
        LoggerSimProcess sim(simDir(), u"other"_s, {});
        ASSERT_TRUE(sim.waitUntilPluggedIn()) << sim.messages().toStdString();
        const QString volume = QDir(simDir()).filePath(u"other.volume"_s);
        if (c.volumeLine.isEmpty())
            ASSERT_TRUE(QFile::remove(volume));
        else
            ASSERT_TRUE(writeFile(volume, c.volumeLine));
        ASSERT_TRUE(writeFile(QDir(simDir()).filePath(u"other.drive/A.CSV"_s), "x"));

        // Which volume was looked for, then how to mount it, in the language asked.
        const std::vector<std::pair<QString, QStringList>> languages = {
            {u"en"_s,
             {u"No logger drive found (a volume labelled ZELKO with serial number "
              u"2071-0988).\nThe logger's drive is not mounted"_s,
              u"udisksctl mount -b /dev/sdX1"_s, u"file manager"_s}},
            {u"zh"_s,
             {u"未找到记录仪的 U 盘（卷标为 ZELKO、序列号为 2071-0988 的卷）。\n记录仪的 U 盘没有挂载"_s,
              u"udisksctl mount -b /dev/sdX1"_s, u"文件管理器"_s}},
        };
        for (const auto& [lang, parts] : languages) {
            const DriveRun run = runDrive(simDir(), {u"--lang"_s, lang});
            EXPECT_EQ(run.exitCode, 1) << c.volumeLine.toStdString();
            EXPECT_TRUE(run.err.startsWith(parts.front())) << run.err.toStdString();
            for (const QString& part : parts)
                EXPECT_TRUE(run.err.contains(part)) << run.err.toStdString();
            EXPECT_TRUE(run.out.isEmpty());
        }
        EXPECT_TRUE(sim.stop()) << sim.messages().toStdString();
    }
}

#endif

} // namespace

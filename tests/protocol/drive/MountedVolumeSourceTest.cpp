/*
 * Checks how mounted drives are recognised as logger volumes, from parsing the text of the
 * kernel's mount table to listing the files of a FAT image. The first two tests feed fixed strings
 * to the parser and to the serial number decoder. The other two share a fixture that builds an
 * image with mkfs.fat and mcopy, and they are skipped where those tools are not installed. One
 * probes the image file directly, the other mounts it and looks for it among the volumes of the
 * running system.
 */
#include "protocol/drive/MountedVolumeSource.h"

#include "protocol/drive/DriveScan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Eight lines go in and five mounts come out, in input order: the garbage, the device number x:y
// and the line without a lone hyphen are dropped without ending the parse. None, one or two
// optional fields stand before the hyphen here, so type and source have to be located from the
// hyphen and not by a fixed column. An escape is a backslash with three octal digits: \040 is 32,
// a space, and \134 is 92, a backslash. The incomplete \04 stays as written.
TEST(MountInfo, MountPointsTypesAndSourcesWithTheKernelsEscapesDecoded) {
    const QByteArray text =
        "22 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
        "47 22 8:17 / /media/user/ZELKO\\040DRIVE rw,nosuid,nodev shared:30 master:2 - vfat "
        "/dev/sdb1 rw,fmask=0022\n"
        "48 22 0:41 / /tmp/a\\134b\\011c ro,nosuid,nodev,relatime - fuse.vfat /tmp/my\\040img "
        "ro,user_id=0\n"
        "49 22 0:5 / /proc rw - proc proc rw\n"
        "garbage line\n"
        "50 22 x:y / /bad rw - ext4 /dev/sdc1 rw\n"
        "51 22 8:3 / /no-separator rw ext4 /dev/sdd1 rw a b\n"
        "52 22 8:4 / /tail\\04 rw - ext4 /dev/sde1 rw\n";
    struct Expected {
        unsigned major;
        unsigned minor;
        QString mountPoint;
        QString fsType;
        QString source;
    };
    const std::vector<Expected> expected = {
        {8, 2, u"/"_s, u"ext4"_s, u"/dev/sda2"_s},
        {8, 17, u"/media/user/ZELKO DRIVE"_s, u"vfat"_s, u"/dev/sdb1"_s},
        {0, 41, u"/tmp/a\\b\tc"_s, u"fuse.vfat"_s, u"/tmp/my img"_s},
        {0, 5, u"/proc"_s, u"proc"_s, u"proc"_s},
        {8, 4, u"/tail\\04"_s, u"ext4"_s, u"/dev/sde1"_s},
    };
    const std::vector<MountInfo::Mount> mounts = MountInfo::parse(text);
    // The loop indexes both vectors by the expected count, so a differing size has to end the test
    // here.
    ASSERT_EQ(mounts.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(mounts[i].major, expected[i].major) << i;
        EXPECT_EQ(mounts[i].minor, expected[i].minor) << i;
        EXPECT_EQ(mounts[i].mountPoint, expected[i].mountPoint) << i;
        EXPECT_EQ(mounts[i].fsType, expected[i].fsType) << i;
        EXPECT_EQ(mounts[i].source, expected[i].source) << i;
    }
}

// A FAT serial number is accepted as four hex digits, a hyphen and four more, in either letter
// case, and the two halves join into one 32-bit value: 2071-0988 gives 0x20710988. Missing
// hyphens, a ninth digit, longer UUIDs of other file systems and an empty string give no value.
TEST(MountedVolumeSource, SerialNumberOnlyFromAFatUuid) {
    struct Case {
        QString uuid;
        std::optional<std::uint32_t> serial;
    };
    const std::vector<Case> cases = {
        {u"2071-0988"_s, 0x20710988},
        {u"abcd-EF01"_s, 0xABCDEF01},
        {u"20710988"_s, std::nullopt},
        {u"2071-09888"_s, std::nullopt},
        {u"1C2E4B0E2E4AE3A8"_s, std::nullopt},
        {u"0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0"_s, std::nullopt},
        {QString(), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MountedVolumeSource::serialFromUuid(c.uuid), c.serial) << c.uuid.toStdString();
}

// Searches just the listed folders, not PATH, because mkfs.fat often sits in an sbin folder that a
// normal user's PATH lacks. The result is empty if the program is in none of them.
QString findProgram(const QString& name) {
    return QStandardPaths::findExecutable(name,
                                          {u"/sbin"_s, u"/usr/sbin"_s, u"/usr/bin"_s, u"/bin"_s});
}

// Returns the exit code, or -1 if the program does not start, crashes or runs longer than 30
// seconds, so comparing with 0 covers every failure.
int runProgram(const QString& program, const QStringList& args) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, args);
    if (!process.waitForFinished(30000)) {
        process.kill();
        // Waits for the killed process to end, since a QProcess should not be destroyed while its
        // program still runs.
        process.waitForFinished();
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// A FAT image of the logger's drive: label ZELKO, serial number 2071-0988, one CSV file.
class LoggerImage : public ::testing::Test {
protected:
    // A skip or a failed assertion in here keeps the test body from running, so the tests can rely
    // on a finished image.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        const QString mkfs = findProgram(u"mkfs.fat"_s);
        const QString mcopy = findProgram(u"mcopy"_s);
        if (mkfs.isEmpty() || mcopy.isEmpty())
            GTEST_SKIP() << "mkfs.fat or mcopy is not installed";
        image = folder.filePath(u"logger.img"_s);
        // With -C mkfs.fat creates the file itself and needs the size, 1440 blocks of 1024 bytes.
        // The serial number is passed as hex digits without the hyphen.
        ASSERT_EQ(runProgram(mkfs, {u"-C"_s, u"-n"_s, u"ZELKO"_s, u"-i"_s, u"20710988"_s, image,
                                    u"1440"_s}),
                  0);
        const QString csv = folder.filePath(u"QM05_001.CSV"_s);
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(csvBytes);
        // Closing flushes the bytes to disk before mcopy, a separate process, reads the file.
        file.close();
        ASSERT_EQ(runProgram(mcopy, {u"-i"_s, image, csv, u"::/"_s}), 0);
    }

    // Deleted with its contents when the fixture is destroyed, which is after the locals of the
    // test body, so a mount made there is already gone.
    QTemporaryDir folder;
    QString image;
    const QByteArray csvBytes = "No.,Time,Temperature\r\n1,2026-12-22 10:00:00,23.5\r\n";
};

TEST_F(LoggerImage, ProbedForItsLabelAndSerialNumber) {
    const std::optional<VolumeSource::Volume> volume = MountedVolumeSource::probe(image);
    ASSERT_TRUE(volume.has_value());
    EXPECT_EQ(volume->label, u"ZELKO"_s);
    EXPECT_EQ(volume->serialNumber, 0x20710988u);
    EXPECT_TRUE(DriveScan::isLoggerVolume(*volume));

    // Neither a file without a FAT file system nor a path that does not exist yields a volume.
    EXPECT_FALSE(MountedVolumeSource::probe(folder.filePath(u"QM05_001.CSV"_s)).has_value());
    EXPECT_FALSE(MountedVolumeSource::probe(folder.filePath(u"missing.img"_s)).has_value());
}

// The image mounted read-only through FUSE, unmounted again whatever the test finds.
class FuseMount {
public:
    // Each missing prerequisite returns early with mounted_ still false, which the test turns into
    // a skip.
    FuseMount(const QString& image, const QString& mountPoint) : mountPoint_(mountPoint) {
        const QString fusefat = findProgram(u"fusefat"_s);
        if (fusefat.isEmpty() || findProgram(u"fusermount"_s).isEmpty() ||
            !QFileInfo(u"/dev/fuse"_s).isReadable() || !QDir().mkpath(mountPoint))
            return;
        // The subtype makes the kernel report the type as fuse.vfat, the form that the parser test
        // covers too.
        mounted_ = runProgram(fusefat, {u"-o"_s, u"ro,fsname="_s + image + u",subtype=vfat"_s,
                                        image, mountPoint}) == 0;
    }
    ~FuseMount() {
        if (mounted_)
            runProgram(findProgram(u"fusermount"_s), {u"-u"_s, mountPoint_});
    }
    bool isMounted() const { return mounted_; }

private:
    QString mountPoint_;
    bool mounted_ = false;
};

TEST_F(LoggerImage, MountedThroughFuseItIsFoundAndListed) {
    // The blank in the name makes the kernel write \040 into the mount table, so the decoding is
    // exercised on real data.
    const QString mountPoint = folder.filePath(u"drive mount"_s);
    const FuseMount mount(image, mountPoint);
    if (!mount.isMounted())
        GTEST_SKIP() << "FUSE is not usable here";

    MountedVolumeSource source;
    const std::vector<VolumeSource::Volume> volumes = source.volumes();
    const auto found = std::find_if(volumes.begin(), volumes.end(), [&](const auto& volume) {
        // Root folders end in a slash. Searching by path keeps the test independent of other
        // drives mounted on the machine.
        return volume.rootFolder == mountPoint + u'/';
    });
    ASSERT_NE(found, volumes.end());
    EXPECT_EQ(found->label, u"ZELKO"_s);
    EXPECT_EQ(found->serialNumber, 0x20710988u);

    const std::optional<std::vector<VolumeSource::Entry>> entries =
        source.entries(found->rootFolder);
    ASSERT_TRUE(entries.has_value());
    const auto csv = std::find_if(entries->begin(), entries->end(), [](const auto& entry) {
        return entry.name == u"QM05_001.CSV"_s;
    });
    ASSERT_NE(csv, entries->end());
    EXPECT_EQ(csv->size, csvBytes.size());
    // The FUSE driver shows the volume label as an empty file; it is not one of the logs.
    EXPECT_EQ(entries->size(), 1u);
}

} // namespace

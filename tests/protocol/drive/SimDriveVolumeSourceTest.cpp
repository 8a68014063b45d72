/*
 * Checks the simulated drive source, which stands for drives with plain folders. A drive is a pair
 * in one directory: a .drive folder with the files and a .volume file whose single line gives
 * label and serial number. The tests cover the parsing of that line first, then which pairs are
 * reported and how their files are listed.
 */
#include "protocol/drive/SimDriveVolumeSource.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The serial number is exactly eight hex digits after one blank, and the line end is optional. A
// ninth digit, a hyphen or a further word refuses the whole line.
TEST(SimDriveVolumeSource, VolumeLines) {
    struct Case {
        QByteArray line;
        bool valid;
        QString label;
        std::uint32_t serial;
    };
    const std::vector<Case> cases = {
        {"ZELKO 20710988\n", true, u"ZELKO"_s, 0x20710988},
        {"zelko 0000abcd", true, u"zelko"_s, 0xABCD},
        {"ZELKO 120710988", false, {}, 0},
        {"ZELKO", false, {}, 0},
        {"ZELKO 2071-0988", false, {}, 0},
        {"ZELKO 20710988 extra", false, {}, 0},
        {"", false, {}, 0},
    };
    for (const Case& c : cases) {
        const auto volume = SimDriveVolumeSource::parseVolumeLine(c.line);
        ASSERT_EQ(volume.has_value(), c.valid) << c.line.toStdString();
        // A refused line has no value to look into.
        if (!c.valid)
            continue;
        EXPECT_EQ(volume->label, c.label);
        EXPECT_EQ(volume->serialNumber, c.serial);
    }
}

TEST(SimDriveVolumeSource, ADriveFolderIsAVolumeWhileItsVolumeFileIsThere) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir sim(dir.path());
    for (const QString& name : {u"a"_s, u"b"_s, u"folderless"_s}) {
        // Closed and thereby flushed at the end of each round, before the source reads it.
        QFile volume(sim.filePath(name + u".volume"_s));
        ASSERT_TRUE(volume.open(QIODevice::WriteOnly));
        volume.write("ZELKO 20710988\n");
    }
    ASSERT_TRUE(sim.mkpath(u"a.drive"_s));
    ASSERT_TRUE(sim.mkpath(u"b.drive"_s));
    ASSERT_TRUE(sim.mkpath(u"ejected.drive"_s));
    QFile csv(sim.filePath(u"a.drive/LOG.CSV"_s));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("12345");
    csv.close();

    SimDriveVolumeSource all(dir.path());
    const std::vector<VolumeSource::Volume> volumes = all.volumes();
    // Neither folderless, which lacks its folder, nor ejected, which lacks its volume file,
    // counts.
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_EQ(volumes[0].rootFolder, sim.filePath(u"a.drive/"_s));
    EXPECT_EQ(volumes[1].rootFolder, sim.filePath(u"b.drive/"_s));

    SimDriveVolumeSource onlyA(dir.path(), u"a"_s);
    ASSERT_EQ(onlyA.volumes().size(), 1u);
    const auto entries = onlyA.entries(onlyA.volumes()[0].rootFolder);
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ((*entries)[0].name, u"LOG.CSV"_s);
    EXPECT_EQ((*entries)[0].size, 5);

    EXPECT_TRUE(SimDriveVolumeSource(dir.path(), u"ejected"_s).volumes().empty());
    // A missing folder gives no list at all, which differs from an empty one.
    EXPECT_FALSE(onlyA.entries(sim.filePath(u"missing.drive/"_s)).has_value());
}

} // namespace

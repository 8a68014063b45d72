/*
 * Exercises the scan that finds the logger's drive among the mounted volumes and turns its files
 * into logs and tree items. The volumes and the tree are in-memory fakes, while the list of logs
 * is the real one. A successful scan holds until the drive logs are removed; after that the next
 * scan looks at the volumes again. The tests follow this cycle and check which logs are added,
 * emptied, kept or removed on the way.
 */
#include "protocol/drive/DriveScan.h"

#include "logdata/record/LogList.h"
#include "protocol/drive/DriveScanView.h"

#include <gtest/gtest.h>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// Mounted volumes and folder contents are set separately, so a test can mount a drive whose folder
// cannot be read by leaving out its entry in the map.
class FakeVolumes : public VolumeSource {
public:
    std::vector<Volume> volumes() override { return mounted; }
    std::optional<std::vector<Entry>> entries(const QString& folder) override {
        const auto it = folders.find(folder);
        if (it == folders.end())
            return std::nullopt;
        return it->second;
    }

    std::vector<Volume> mounted;
    std::map<QString, std::vector<Entry>> folders;
};

class FakeTree : public DriveScanView {
public:
    QStringList topLevelTitles() const override { return items; }
    void appendTopLevelItem(const QString& title) override { items.append(title); }
    void removeTopLevelItem(int index) override { items.removeAt(index); }

    QStringList items;
};

const QString kRoot = u"/media/user/ZELKO/"_s;
const LoggerIdentity kLogger{u"QM-05"_s, u"S1234"_s, u"Cold room"_s};

class DriveScanTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The first volume is not the logger's, so a scan that simply took the first one would
        // fail.
        volumes.mounted = {{u"/"_s, u"root"_s, 0x11112222}, {kRoot, u"ZELKO"_s, 0x20710988}};
        volumes.folders[kRoot] = {{u"QM05_001.CSV"_s, 1200}, {u"QM05_002.CSV"_s, 300}};
    }

    // A log opened from elsewhere, with raw text of `size` bytes when loaded.
    Log* addOpenedLog(const QString& title, int size, bool loaded) {
        Log* log = logs.add(title);
        // The path lies outside the drive's root, and the device mark that scanned logs carry is
        // not set here.
        log->setPath(u"/home/user/"_s + title);
        if (size > 0)
            log->putBytes(0, size, QByteArray(size, 'x').constData());
        log->setLoaded(loaded);
        tree.items.append(title);
        return log;
    }

    FakeVolumes volumes;
    LogList logs;
    FakeTree tree;
    // Must stay below the three members it is built from: members are initialised in the order of
    // their declaration.
    DriveScan scan{volumes, logs, tree};
};

TEST_F(DriveScanTest, DriveIsKnownByLabelInAnyCaseAndItsExactSerialNumber) {
    struct Case {
        QString label;
        std::optional<std::uint32_t> serial;
        bool isLogger;
    };
    // The label must match in full apart from case: a trailing blank, a missing letter or no label
    // at all rules the drive out. The serial number must be equal, so one higher, the same digits
    // in another order, or none fails too.
    const std::vector<Case> cases = {
        {u"ZELKO"_s, 0x20710988, true},   {u"zelko"_s, 0x20710988, true},
        {u"ZeLkO"_s, 0x20710988, true},   {u"ZELKO"_s, 0x20710989, false},
        {u"ZELKO"_s, 0x09887120, false},  {u"ZELKO"_s, std::nullopt, false},
        {u"ZELKO "_s, 0x20710988, false}, {u"ZELK"_s, 0x20710988, false},
        {QString(), 0x20710988, false},
    };
    for (const Case& c : cases) {
        // Everything is made anew for each case, because a scan that has succeeded would answer
        // true for the next case without looking.
        FakeVolumes onlyOne;
        onlyOne.mounted = {{kRoot, c.label, c.serial}};
        onlyOne.folders[kRoot] = {{u"A.CSV"_s, 10}};
        LogList list;
        FakeTree view;
        DriveScan drive(onlyOne, list, view);
        EXPECT_EQ(drive.scan(kLogger), c.isLogger) << c.label.toStdString();
        EXPECT_EQ(view.items.size(), c.isLogger ? 1 : 0) << c.label.toStdString();
        EXPECT_EQ(drive.driveRoot(), c.isLogger ? kRoot : QString()) << c.label.toStdString();
    }
}

TEST_F(DriveScanTest, EveryEntryBecomesAnUnloadedCsvLogOfTheLoggerInTheFileSystemsOrder) {
    // Deliberately out of alphabetical order and with a text file among them: the scan neither
    // sorts nor filters by extension, and readme.txt gets the kind CSV like the others.
    volumes.folders[kRoot] = {
        {u"QM05_002.CSV"_s, 300}, {u"readme.txt"_s, 5}, {u"QM05_001.CSV"_s, 1200}};
    // An item already in the tree stays in front; new ones are appended.
    tree.items = {u"opened.ZKF"_s};
    ASSERT_TRUE(scan.scan(kLogger));
    EXPECT_TRUE(scan.isScanned());
    EXPECT_EQ(tree.items, (QStringList{u"opened.ZKF"_s, u"QM05_002.CSV"_s, u"readme.txt"_s,
                                       u"QM05_001.CSV"_s}));
    ASSERT_EQ(logs.count(), 3);
    for (const QString& name : {u"QM05_002.CSV"_s, u"readme.txt"_s, u"QM05_001.CSV"_s}) {
        const Log* log = logs.find(name);
        ASSERT_NE(log, nullptr);
        EXPECT_EQ(log->title(), name);
        EXPECT_EQ(log->path(), kRoot + name);
        EXPECT_EQ(log->fileKind(), u"CSV"_s);
        EXPECT_TRUE(log->isDeviceLog());
        EXPECT_FALSE(log->isLoaded());
        EXPECT_EQ(log->modelName(), kLogger.modelName);
        EXPECT_EQ(log->serialNumber(), kLogger.serialNumber);
    }
    EXPECT_EQ(scan.listedEntries().size(), 3u);
}

TEST_F(DriveScanTest, ASecondScanOfTheSameConnectionListsNothing) {
    ASSERT_TRUE(scan.scan(kLogger));
    // A new file appears and then the drive itself goes. The second scan still returns true and
    // adds nothing, so it relies on the first listing.
    volumes.folders[kRoot].push_back({u"QM05_003.CSV"_s, 50});
    volumes.mounted.clear();
    EXPECT_TRUE(scan.scan(kLogger));
    EXPECT_EQ(tree.items.size(), 2);
    EXPECT_EQ(logs.find(u"QM05_003.CSV"_s), nullptr);
}

TEST_F(DriveScanTest, ALoadedLogIsEmptiedOnlyWhenTheDriveHoldsMoreOfIt) {
    struct Case {
        int heldBytes;
        bool loaded;
        bool emptied;
    };
    // The drive's file QM05_001.CSV holds 1200 bytes.
    const std::vector<Case> cases = {
        {1199, true, true}, {1200, true, false}, {1500, true, false}, {1199, false, false}};
    // Only a loaded log with fewer bytes than the drive's file is emptied: 1199 against 1200 is,
    // an equal 1200 or a larger 1500 is not. The unloaded log with 1199 bytes keeps them.
    for (const Case& c : cases) {
        LogList list;
        FakeTree view;
        // The title differs in case from the drive's name, yet the two count as the same log,
        // hence two logs at the end and not three.
        Log* held = list.add(u"qm05_001.csv"_s);
        held->putBytes(0, c.heldBytes, QByteArray(c.heldBytes, 'x').constData());
        held->setLoaded(c.loaded);
        view.items.append(held->title());
        DriveScan drive(volumes, list, view);
        ASSERT_TRUE(drive.scan(kLogger));
        EXPECT_EQ(held->rawSize(), c.emptied ? 0 : c.heldBytes) << c.heldBytes;
        // Emptying also takes back the loaded mark.
        EXPECT_EQ(held->isLoaded(), c.loaded && !c.emptied) << c.heldBytes;
        // The log keeps its one item; only the other file of the drive gets a new one.
        EXPECT_EQ(view.items, (QStringList{u"qm05_001.csv"_s, u"QM05_002.CSV"_s}));
        EXPECT_EQ(list.count(), 2);
    }
}

// A drive mounted only after the download of the live file began: the live log keeps what came
// over the link, though the drive holds more of it.
TEST_F(DriveScanTest, TheLiveLogIsLeftAsItIs) {
    Log* live = logs.add(u"QM05_001.CSV"_s);
    live->putBytes(0, 500, QByteArray(500, 'x').constData());
    live->setLoaded(true);
    live->setDeviceLog(true);
    tree.items.append(live->title());
    // Loaded with 500 of 1200 bytes, this log would be emptied by the rule above; passing it as
    // the live log exempts it.
    ASSERT_TRUE(scan.scan(kLogger, live));
    EXPECT_EQ(live->rawSize(), 500);
    EXPECT_TRUE(live->isLoaded());
    // The live log is not tied to the drive's file either: its path stays empty.
    EXPECT_TRUE(live->path().isEmpty());
    EXPECT_EQ(tree.items, (QStringList{u"QM05_001.CSV"_s, u"QM05_002.CSV"_s}));
}

// A log can be in the list without an item in the tree. The scan supplies the item, in the drive's
// order, so 001 comes before 002.
TEST_F(DriveScanTest, AnUnloadedLogOfTheNameWithoutItemGetsOne) {
    logs.add(u"QM05_002.CSV"_s);
    ASSERT_TRUE(scan.scan(kLogger));
    EXPECT_EQ(tree.items, (QStringList{u"QM05_001.CSV"_s, u"QM05_002.CSV"_s}));
}

TEST_F(DriveScanTest, NoLoggerDriveOrAnUnreadableOneListsNothing) {
    // Found once, then the drive is gone: its old root is not listed again, and it is kept.
    ASSERT_TRUE(scan.scan(kLogger));
    // Ends the first listing; without this step the next scan would return true at once and never
    // notice that the drive is gone.
    ASSERT_TRUE(scan.removeDriveLogs());
    // Takes off the last volume, the logger's, and leaves the one at "/".
    volumes.mounted.pop_back();
    EXPECT_FALSE(scan.scan(kLogger));
    EXPECT_FALSE(scan.isScanned());
    EXPECT_TRUE(scan.isDriveMissing());
    EXPECT_TRUE(tree.items.isEmpty());
    EXPECT_EQ(scan.driveRoot(), kRoot);

    volumes.mounted.push_back({kRoot, u"ZELKO"_s, 0x20710988});
    // The volume is mounted again but has no folder entry, so listing it gives no value. The scan
    // fails as before, but the drive no longer counts as missing.
    volumes.folders.erase(kRoot);
    EXPECT_FALSE(scan.scan(kLogger));
    EXPECT_FALSE(scan.isScanned());
    EXPECT_FALSE(scan.isDriveMissing()) << "mounted, but unreadable";
    // The two logs of the first scan went with the removal, and the failed scans added none.
    EXPECT_EQ(logs.count(), 0);
}

TEST_F(DriveScanTest, RemovalTakesTheDriveLogsAndLeavesLogsOpenedElsewhere) {
    Log* opened = addOpenedLog(u"archive.ZKF"_s, 100, true);
    // Unloaded and without bytes, like a freshly scanned log, but opened elsewhere: being empty
    // must not be enough to get a log removed.
    addOpenedLog(u"being read.CSV"_s, 0, false);
    ASSERT_TRUE(scan.scan(kLogger));
    Log* loadedFromDrive = logs.find(u"QM05_001.CSV"_s);
    loadedFromDrive->putBytes(0, 1200, QByteArray(1200, 'x').constData());
    loadedFromDrive->setLoaded(true);
    // A drive log goes even when it is loaded and current, and the list is then left with no
    // current log.
    logs.setCurrent(loadedFromDrive);
    // Not found by the scan, but marked as a device log, so the removal takes it too. Of five logs
    // two remain.
    Log* deviceLog = logs.add(u"LIVE.CSV"_s);
    deviceLog->setDeviceLog(true);
    deviceLog->setLoaded(true);
    tree.items.append(u"LIVE.CSV"_s);
    // An item with no log behind it is cleared from the tree as well.
    tree.items.append(u"item without log"_s);

    EXPECT_TRUE(scan.removeDriveLogs());
    EXPECT_FALSE(scan.isScanned());
    EXPECT_EQ(tree.items, (QStringList{u"archive.ZKF"_s, u"being read.CSV"_s}));
    EXPECT_EQ(logs.count(), 2);
    EXPECT_EQ(logs.find(u"archive.ZKF"_s), opened);
    EXPECT_NE(logs.find(u"being read.CSV"_s), nullptr);
    EXPECT_EQ(logs.current(), nullptr);
    EXPECT_EQ(scan.driveRoot(), kRoot);
}

// With no scan before it, the removal returns false and spares even a device log, which the test
// above shows being removed after a scan.
TEST_F(DriveScanTest, RemovalWithoutAListingChangesNothing) {
    Log* deviceLog = logs.add(u"LIVE.CSV"_s);
    deviceLog->setDeviceLog(true);
    tree.items.append(u"LIVE.CSV"_s);
    EXPECT_FALSE(scan.removeDriveLogs());
    EXPECT_EQ(tree.items.size(), 1);
    EXPECT_EQ(logs.count(), 1);
}

// Removal resets the scan, so the same object can list the drive afresh. Two items and two logs
// show that nothing of the first listing was left to be doubled.
TEST_F(DriveScanTest, TheNextConnectionListsTheDriveAgain) {
    ASSERT_TRUE(scan.scan(kLogger));
    ASSERT_TRUE(scan.removeDriveLogs());
    ASSERT_TRUE(scan.scan(kLogger));
    EXPECT_EQ(tree.items, (QStringList{u"QM05_001.CSV"_s, u"QM05_002.CSV"_s}));
    EXPECT_EQ(logs.count(), 2);
}

} // namespace

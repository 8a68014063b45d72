/*
 * Tests the hidapi platform from its pure helpers up to the running system: report lengths
 * computed from descriptor bytes, input padded to the fixed report, the listing of hidraw nodes,
 * the access check and the udev monitor. The helpers run on literal data. The other tests use
 * whatever the machine offers, so they hold with or without devices and udev, and the part that
 * needs root is skipped for other users.
 */
#include "link/backends/hidapi/HidapiPlatform.h"

#include "link/backends/DeviceNoticePoster.h"
#include "link/backends/hidapi/HidReportDescriptor.h"
#include "link/backends/hidapi/HidapiDevice.h"
#include "link/backends/hidapi/UdevMonitor.h"

#include <QCoreApplication>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

QByteArray bytes(std::initializer_list<std::uint8_t> list) {
    QByteArray out;
    for (std::uint8_t b : list)
        out.append(char(b));
    return out;
}

TEST(HidReportDescriptor, LengthsCountTheReportIdByte) {
    struct Case {
        const char* what;
        QByteArray descriptor;
        std::optional<HidCapabilities> lengths;
    };
    // Lengths are whole bytes plus one for the report id, even when the descriptor has no ids: 16
    // x 8 bits gives 16 + 1 = 17. In the numbered case report 2 has 24 + 10 = 34 bits, rounded up
    // to 5 bytes, so 6 with the id; report 1 has 8 + 1 = 9 and wins. A direction without any
    // report is 0, not 1. An empty descriptor is valid, while one cut short gives no lengths at
    // all.
    const std::vector<Case> cases = {
        {"the logger: 16 bytes in, 16 bytes out, no report ids",
         bytes({0x06, 0xA0, 0xFF, 0x09, 0x01, 0xA1, 0x01,             // vendor page, collection
                0x09, 0x01, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08, // byte fields
                0x95, 0x10, 0x81, 0x02,                               // input 16 x 8 bits
                0x09, 0x01, 0x95, 0x10, 0x91, 0x02, 0xC0}),           // output 16 x 8 bits
         HidCapabilities{17, 17}},
        {"numbered reports: the longest counts",
         bytes({0x85, 0x01, 0x75, 0x08, 0x95, 0x08, 0x81, 0x02,   // report 1: 8 bytes in
                0x85, 0x02, 0x95, 0x03, 0x81, 0x02,               // report 2: 3 bytes in
                0x75, 0x01, 0x95, 0x05, 0x81, 0x02, 0x81, 0x03}), // + 10 bits in report 2
         HidCapabilities{9, 0}},
        {"push and pop keep the field sizes",
         bytes({0x75, 0x08, 0x95, 0x02, 0xA4, 0x95, 0x40, 0x91, 0x02, 0xB4, 0x81, 0x02}),
         HidCapabilities{3, 65}},
        {"a long item is stepped over",
         bytes({0xFE, 0x02, 0x10, 0xAA, 0xBB, 0x75, 0x08, 0x95, 0x01, 0x81, 0x02}),
         HidCapabilities{2, 0}},
        {"empty", QByteArray(), HidCapabilities{0, 0}},
        {"cut short in an item", bytes({0x75, 0x08, 0x96, 0x10}), std::nullopt},
        {"cut short in a long item", bytes({0xFE, 0x05}), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<HidCapabilities> lengths =
            HidReportDescriptor::reportLengths(c.descriptor);
        ASSERT_EQ(lengths.has_value(), c.lengths.has_value());
        if (lengths) {
            EXPECT_EQ(lengths->inputReportLength, c.lengths->inputReportLength);
            EXPECT_EQ(lengths->outputReportLength, c.lengths->outputReportLength);
        }
    }
}

TEST(HidapiDevice, InputWithoutReportIdBecomesTheSeventeenByteReport) {
    std::vector<std::uint8_t> data(20);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = std::uint8_t(0xA0 + i);
    // Byte 0 is the report id that the input lacks, so the data moves up by one: data[15], 0xA0 +
    // 15 = 0xAF, ends at index 16.
    const HidReport whole = HidapiDevice::reportFromInput(data.data(), 16);
    EXPECT_EQ(whole[0], 0);
    EXPECT_EQ(whole[1], 0xA0);
    EXPECT_EQ(whole[16], 0xAF);
    // More than a frame is cut to the frame; less leaves zeros.
    EXPECT_EQ(HidapiDevice::reportFromInput(data.data(), 20), whole);
    const HidReport shortOne = HidapiDevice::reportFromInput(data.data(), 3);
    EXPECT_EQ(shortOne, (HidReport{0, 0xA0, 0xA1, 0xA2}));
}

TEST(HidapiPlatform, ListsHidrawNodesAndOpensNothingElse) {
    HidapiPlatform platform;
    // The machine may have no hidraw node at all; the checks on the list then pass with nothing to
    // look at.
    const QStringList paths = platform.listInterfaces();
    for (const QString& path : paths)
        EXPECT_TRUE(path.startsWith(u"/dev/hidraw"_s)) << path.toStdString();
    QStringList unique = paths;
    unique.removeDuplicates();
    EXPECT_EQ(unique.size(), paths.size()) << "every node once";
    const QString missing = u"/dev/hidraw-missing"_s;
    EXPECT_EQ(platform.openForQuery(missing), nullptr);
    EXPECT_EQ(platform.openForRead(missing), nullptr);
    EXPECT_EQ(platform.openForWrite(missing), nullptr);
    EXPECT_EQ(HidapiPlatform::reportDescriptorPath(u"/dev/hidraw3"_s),
              u"/sys/class/hidraw/hidraw3/device/report_descriptor"_s);
}

TEST(HidapiPlatform, OnlyANodeThatKeepsTheUserOutIsDenied) {
    HidapiPlatform platform;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(u"not-a-node"_s);
    {
        QFile created(file);
        ASSERT_TRUE(created.open(QIODevice::WriteOnly));
    }
    // Without any permission bits an ordinary user cannot open this file, yet the answer must
    // still be Granted, because Denied is kept for device nodes.
    ASSERT_TRUE(QFile::setPermissions(file, {}));
    struct Case {
        const char* what;
        QString path;
    };
    const std::vector<Case> granted = {
        {"a node that opens", u"/dev/null"_s},
        {"a path that is no device node is never opened", file},
        {"a node that has gone", u"/dev/hidraw-missing"_s},
    };
    for (const Case& c : granted) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform.accessOf(c.path), HidAccess::Granted);
    }

    // A node of root's alone, as a hidraw node is without the logger's rule, tried by another
    // user: a child process that gives up root. Only root can make the node and the user.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a device node and give up its rights";
    // The other user needs to get through the folder to reach the node. Otherwise the refusal
    // would come from the folder and not from the node's own mode.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                      QFile::ExeOwner | QFile::ReadOther |
                                                      QFile::ExeOther));
    const QString node = dir.filePath(u"hidraw-of-root"_s);
    ASSERT_EQ(::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0600, makedev(1, 3)), 0);
    // Root gets in, so a Denied in the child is due to the change of user alone.
    EXPECT_EQ(platform.accessOf(node), HidAccess::Granted);
    // Giving up root cannot be undone by the process, so a child does it and the test program
    // keeps its rights.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        // The group goes first, since the right to change it is lost with the user id. The child
        // reports by exit code: 0 for Denied, 1 for another answer, 2 when it could not change
        // user. It leaves through _exit, so that it neither runs the remaining tests nor removes
        // the parent's temporary folder.
        const bool dropped = ::setresgid(kNobody, kNobody, kNobody) == 0 &&
                             ::setresuid(kNobody, kNobody, kNobody) == 0;
        ::_exit(!dropped ? 2 : platform.accessOf(node) == HidAccess::Denied ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 2) << "the child could not give up root";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the node that keeps the user out is not denied";
}

TEST(HidapiPlatform, MonitorComesAndGoesWithTheReceiver) {
    if (!QCoreApplication::instance()) {
        // QCoreApplication keeps a reference to argc and the argv pointer, so both must live as
        // long as the application, which is never deleted here.
        static int argc = 1;
        static char name[] = "tavrix_link_tests";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
    HidapiPlatform platform;
    QObject receiver;
    EXPECT_FALSE(platform.isMonitoring());
    platform.watchDevices(&receiver);
    // Without udev (as in a sandbox) the monitor exists but hears nothing; then there is no
    // notifier to watch.
    UdevMonitor monitor(std::make_shared<DeviceNoticePoster>());
    // The second monitor serves as the yardstick: whether udev works here or not, the platform's
    // monitor must be in the same state.
    EXPECT_EQ(platform.isMonitoring(), monitor.isActive());
    // The receiver is destroyed before the platform, being declared after it, so it is taken back
    // while it still exists.
    platform.watchDevices(nullptr);
    EXPECT_FALSE(platform.isMonitoring());
}

} // namespace

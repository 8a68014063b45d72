/*
 * Runs the socket platform against real Unix sockets in a temporary folder, with TestSimServer as
 * the device at the other end. Reports travel through handles that share one connection, while
 * arrivals and removals are posted as events, which reach a NoticeReceiver only while
 * processEventsUntil runs the event loop. The tests go from listing and greeting through reading,
 * cancelling and hanging up to hot-plugging and the delays between retries. Where a test watches a
 * folder with a receiver of its own, the order of the steps decides which notices appear.
 */
#include "link/backends/simsocket/SimSocketPlatform.h"

#include "../../../LogCapture.h"
#include "../../FakeHidPlatform.h"
#include "../../TestSimServer.h"
#include "link/backends/DeviceNoticePoster.h"
#include "link/backends/simsocket/SimSocketConnection.h"
#include "link/backends/simsocket/SimSocketDirectoryWatcher.h"
#include "link/hid/DeviceChangeEvent.h"
#include "link/hid/HidDevice.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Posted events need an application object; it stays for the rest of the test program.
void ensureApplication() {
    if (QCoreApplication::instance())
        return;
    // The application refers to argc and argv for its whole life, so they are static and not
    // locals of this call.
    static int argc = 1;
    static char name[] = "tavrix_link_tests";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
}

// A copy of what a notice said, since the event itself is deleted after delivery. The comparison
// lets a test check a whole sequence at once, order included.
struct SeenNotice {
    DeviceChangeEvent::Change change;
    QString path;
    bool operator==(const SeenNotice&) const = default;
};

// Stands in for the main window: keeps each device notice and may hand it on.
class NoticeReceiver : public QObject {
public:
    std::vector<SeenNotice> notices;
    // Called after the notice is stored, from inside the event loop, so a callback may open
    // devices while processEventsUntil is still waiting. Left empty, it is skipped.
    std::function<void(const DeviceChangeEvent&)> onNotice;

    bool event(QEvent* event) override {
        if (event->type() != DeviceChangeEvent::kType)
            return QObject::event(event);
        const auto& notice = static_cast<const DeviceChangeEvent&>(*event);
        notices.push_back({notice.change(), notice.path()});
        if (onNotice)
            onNotice(notice);
        return true;
    }
};

// Runs the event loop until done() holds; false if it never does.
bool processEventsUntil(const std::function<bool()>& done) {
    // The 20 ms limit one round of event handling, the 10 seconds the whole wait. The last look at
    // done() comes after the loop, so something that arrives in the final round still counts.
    const QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Byte 0 stays 0 as the report id and the frame starts at byte 1: {0xAB} becomes 0x00, 0xAB and
// zeros to the end. The copy checks no bounds, so a frame may have at most 16 bytes.
HidReport reportOf(std::initializer_list<std::uint8_t> frame) {
    HidReport report{};
    std::copy(frame.begin(), frame.end(), report.begin() + 1);
    return report;
}

class SimSocketPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureApplication();
        ASSERT_TRUE(dir_.isValid());
    }

    QString path(const QString& name) const { return dir_.filePath(name); }

    // The folder must be declared before the platform, whose initializer asks for its path. It is
    // also removed only after the platform has gone. Each test gets a fresh pair, so no socket is
    // left over from another test.
    QTemporaryDir dir_;
    SimSocketPlatform platform_{dir_.path()};
};

TEST(SimSocketDirectory, ComesFromTheEnvironment) {
    const QByteArray ownDir = qgetenv("TAVRIX_SIM_DIR");
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    // Both variables are set at first, then taken away one by one, so each step uncovers the next
    // choice: the simulator's own variable, a folder under the runtime directory, and last a
    // folder in /tmp that carries the user id.
    qputenv("TAVRIX_SIM_DIR", "/x/sims");
    qputenv("XDG_RUNTIME_DIR", "/run/user/1000");
    EXPECT_EQ(SimSocketPlatform::defaultDirectory(), u"/x/sims"_s);
    qunsetenv("TAVRIX_SIM_DIR");
    EXPECT_EQ(SimSocketPlatform::defaultDirectory(), u"/run/user/1000/tavrix-sim"_s);
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(SimSocketPlatform::defaultDirectory(),
              u"/tmp/tavrix-sim-"_s + QString::number(::getuid()));
    // Both variables are unset by now, so one that was null at the start is already as it was.
    if (!ownDir.isNull())
        qputenv("TAVRIX_SIM_DIR", ownDir);
    if (!runtimeDir.isNull())
        qputenv("XDG_RUNTIME_DIR", runtimeDir);
}

TEST(SimSocketHello, IdentifiersFollowTheMagic) {
    struct Case {
        QByteArray bytes;
        std::optional<std::uint16_t> vendor;
        std::uint16_t product;
    };
    // The identifiers come low byte first, vendor before product: 71 04 reads as 0x0471 and F0 FF
    // as 0xFFF0. The lengths are given explicitly so that the last case is really one byte short.
    // A wrong magic and a short greeting both give no identifiers.
    const std::vector<Case> cases = {
        {QByteArray("HSIM\x71\x04\xF0\xFF", 8), 0x0471, 0xFFF0},
        {QByteArray("HSIM\x34\x12\x78\x56", 8), 0x1234, 0x5678},
        {QByteArray("HSIX\x71\x04\xF0\xFF", 8), std::nullopt, 0},
        {QByteArray("HSIM\x71\x04\xF0", 7), std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().constData());
        const std::optional<HidAttributes> hello = SimSocketConnection::parseHello(
            reinterpret_cast<const std::uint8_t*>(c.bytes.constData()), size_t(c.bytes.size()));
        ASSERT_EQ(hello.has_value(), c.vendor.has_value());
        if (hello) {
            EXPECT_EQ(hello->vendorId, *c.vendor);
            EXPECT_EQ(hello->productId, c.product);
        }
    }
}

TEST_F(SimSocketPlatformTest, ListsTheSocketsOfTheDirectoryOnly) {
    // The server b is made before a, so the expected order a, b shows that the list is sorted and
    // does not follow creation.
    TestSimServer b(dir_.path(), u"b"_s);
    TestSimServer a(dir_.path(), u"a"_s);
    ASSERT_TRUE(a.isListening() && b.isListening());
    // Three decoys: a plain file and a folder with the right ending, and a file with another
    // ending. The name alone does not make a socket.
    QFile plain(path(u"c.sock"_s));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    QFile other(path(u"d.txt"_s));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    ASSERT_TRUE(QDir(dir_.path()).mkdir(u"e.sock"_s));
    EXPECT_EQ(platform_.listInterfaces(), QStringList({a.path(), b.path()}));
    // A folder that does not exist is an empty list, not an error.
    EXPECT_TRUE(SimSocketPlatform::socketPaths(path(u"missing"_s)).isEmpty());
}

TEST_F(SimSocketPlatformTest, DirectoryOfAnotherUserIsNotLookedAt) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a directory away";
    TestSimServer logger(dir_.path(), u"logger"_s);
    // Root can still read the folder after this, so an empty list can only come from the check of
    // its owner, not from missing rights.
    ASSERT_EQ(::chown(QFile::encodeName(dir_.path()).constData(), 12345, 12345), 0);
    EXPECT_TRUE(platform_.listInterfaces().isEmpty());
    ASSERT_EQ(::chown(QFile::encodeName(dir_.path()).constData(), 0, 0), 0);
}

TEST_F(SimSocketPlatformTest, QueryTellsTheIdentifiersOfTheHello) {
    TestSimServer logger(dir_.path(), u"logger"_s);
    TestSimServer other(dir_.path(), u"other"_s, TestSimServer::hello(0x046D, 0xC31C));
    TestSimServer stranger(dir_.path(), u"stranger"_s, QByteArray("HELLO!!!"));
    struct Case {
        QString path;
        std::optional<HidAttributes> attributes;
    };
    const std::vector<Case> cases = {
        {logger.path(), HidAttributes{0x0471, 0xFFF0}},
        {other.path(), HidAttributes{0x046D, 0xC31C}},
        {stranger.path(), std::nullopt},
        {path(u"nobody.sock"_s), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const std::shared_ptr<HidHandle> query = platform_.openForQuery(c.path);
        // The greeting is judged during the open: the stranger sends the full eight bytes, but
        // with another magic, and gets no handle, just like a path where nobody listens.
        ASSERT_EQ(query != nullptr, c.attributes.has_value());
        if (!query)
            continue;
        const std::optional<HidAttributes> attributes = query->attributes();
        ASSERT_TRUE(attributes);
        EXPECT_EQ(attributes->vendorId, c.attributes->vendorId);
        EXPECT_EQ(attributes->productId, c.attributes->productId);
        const std::optional<HidCapabilities> caps = query->capabilities();
        ASSERT_TRUE(caps);
        EXPECT_EQ(caps->inputReportLength, 17);
        EXPECT_EQ(caps->outputReportLength, 17);
    }
    // Of the three sockets in the folder only the one with the logger's identifiers is left: the
    // other device does not match and the stranger cannot be opened.
    const std::vector<HidDevice::FoundInterface> loggers = HidDevice::listLoggers(platform_, {});
    ASSERT_EQ(loggers.size(), 1u);
    EXPECT_EQ(loggers[0].path, logger.path());
}

TEST_F(SimSocketPlatformTest, SocketThatNobodyServesIsNoInterfaceToOpen) {
    // A simulator that died without cleaning up leaves its socket behind.
    const QByteArray name = QFile::encodeName(path(u"stale.sock"_s));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", name.constData());
    // Binding creates the socket file and closing the descriptor does not remove it, which leaves
    // a name that refuses connections.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    // The listing looks at the file and does not connect, so a listed path may still fail to open.
    ASSERT_EQ(platform_.listInterfaces().size(), 1);
    EXPECT_EQ(platform_.openForQuery(path(u"stale.sock"_s)), nullptr);
    EXPECT_EQ(platform_.openForRead(path(u"stale.sock"_s)), nullptr);
}

TEST_F(SimSocketPlatformTest, ReportsGoBothWaysOverOneConnection) {
    TestSimServer logger(dir_.path(), u"logger"_s);
    const std::shared_ptr<HidHandle> query = platform_.openForQuery(logger.path());
    const std::shared_ptr<HidHandle> read = platform_.openForRead(logger.path());
    const std::shared_ptr<HidHandle> write = platform_.openForWrite(logger.path());
    ASSERT_TRUE(query && read && write);
    // The server drops its client whenever a new one connects, so handles with connections of
    // their own would cut each other off. It counts a connection before it sends the greeting, so
    // the number is settled once an open has succeeded.
    EXPECT_EQ(logger.connections(), 1);

    // All three are written before the first is read. A stream socket keeps no boundaries between
    // messages, so the reading side has to cut the bytes into reports of 17 again and keep their
    // order.
    const std::vector<HidReport> sent = {
        reportOf({0xAA, 0x02, 0x02, 0x00, 0x30, 0xFE}),
        reportOf({0xAB, 0x02, 0x03, 0x00}),
        reportOf({0xAA, 0x07, 0x19, 0x18, 0x55}),
    };
    for (const HidReport& report : sent)
        ASSERT_EQ(write->write(report, 1000), HidWriteResult::Written);
    for (const HidReport& expected : sent) {
        HidReport received{};
        ASSERT_EQ(read->read(received, 5000), HidReadResult::Report);
        EXPECT_EQ(received, expected);
    }
    HidReport none{};
    EXPECT_EQ(read->read(none, 10), HidReadResult::TimedOut);

    // With every handle closed the connection ends; the next open is a new one.
    query->close();
    read->close();
    write->close();
    // A closed handle answers Gone even with no time to wait, where an open one with nothing to
    // read answers TimedOut.
    EXPECT_EQ(read->read(none, 0), HidReadResult::Gone);
    ASSERT_TRUE(platform_.openForQuery(logger.path()));
    EXPECT_EQ(logger.connections(), 2);
}

TEST_F(SimSocketPlatformTest, HangUpIsGoneAndToldAsRemoval) {
    NoticeReceiver receiver;
    platform_.watchDevices(&receiver);
    TestSimServer logger(dir_.path(), u"logger"_s);
    const std::shared_ptr<HidHandle> read = platform_.openForRead(logger.path());
    const std::shared_ptr<HidHandle> write = platform_.openForWrite(logger.path());
    ASSERT_TRUE(read && write);
    // Returns only after the server has closed the connection, so the calls below meet an ended
    // connection and not one about to end.
    logger.hangUp();
    HidReport report{};
    EXPECT_EQ(read->read(report, 5000), HidReadResult::Gone);
    // Gone is lasting: later reads and writes get it at once, without waiting.
    EXPECT_EQ(read->read(report, 0), HidReadResult::Gone);
    EXPECT_EQ(write->write(report, 0), HidWriteResult::Gone);
    const SeenNotice removal{DeviceChangeEvent::Change::Removal, logger.path()};
    // Looks for the removal among the notices instead of comparing the whole list, because the
    // socket appeared after the watching began and its arrival may be there too.
    ASSERT_TRUE(processEventsUntil([&] {
        return std::find(receiver.notices.begin(), receiver.notices.end(), removal) !=
               receiver.notices.end();
    }));
    // The receiver is a local of this test and the platform belongs to the fixture, which outlives
    // it, so the platform must let go of it first.
    platform_.watchDevices(nullptr);
}

TEST_F(SimSocketPlatformTest, CancelOrCloseEndsAReadThatWaits) {
    TestSimServer logger(dir_.path(), u"logger"_s);
    for (const bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "close" : "cancel");
        const std::shared_ptr<HidHandle> read = platform_.openForRead(logger.path());
        ASSERT_TRUE(read);
        // Starts with a value that neither round expects, so a result that was never set cannot
        // pass.
        HidReadResult result = HidReadResult::Report;
        std::thread worker([&] {
            HidReport report{};
            result = read->read(report, 600000);
        });
        // Nothing waits for the thread to be inside its read, so the cancel or close may come
        // first. The read has to end in that case too, or the join would last for its ten minutes.
        if (closing)
            read->close();
        else
            read->cancel();
        worker.join();
        EXPECT_EQ(result, closing ? HidReadResult::Gone : HidReadResult::TimedOut);
        // The echo that comes back shows that the cancel left the connection usable. A closed
        // handle has nothing more to try.
        if (!closing) {
            // A cancel ends one read only.
            read->clearCancel();
            HidReport report{};
            EXPECT_EQ(read->write(reportOf({0xAB}), 1000), HidWriteResult::Written);
            EXPECT_EQ(read->read(report, 5000), HidReadResult::Report);
        }
    }
}

TEST_F(SimSocketPlatformTest, SocketsComingAndGoingAreArrivalsAndRemovals) {
    const QString sims = path(u"sims"_s);
    SimSocketPlatform platform(sims);
    NoticeReceiver receiver;
    platform.watchDevices(&receiver);
    struct stat info {};
    // The folder did not exist before; watching created it, open to its owner alone. The mask
    // leaves out the file type bits of st_mode.
    ASSERT_EQ(::stat(QFile::encodeName(sims).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    auto logger = std::make_unique<TestSimServer>(sims, u"logger"_s);
    const QString loggerPath = logger->path();
    // The arrival has to be seen before the socket goes away again. A socket that comes and goes
    // between two looks at the folder could leave no notice to wait for.
    ASSERT_TRUE(processEventsUntil([&] { return !receiver.notices.empty(); }));
    logger.reset();
    ASSERT_TRUE(processEventsUntil([&] { return receiver.notices.size() >= 2; }));
    EXPECT_EQ(receiver.notices,
              (std::vector<SeenNotice>{{DeviceChangeEvent::Change::Arrival, loggerPath},
                                       {DeviceChangeEvent::Change::Removal, loggerPath}}));
    platform.watchDevices(nullptr);
}

// A simulator that ended, and another that made its socket anew under the same name before the
// folder was looked at again: the logger that was there is gone, and the new one is tried.
TEST_F(SimSocketPlatformTest, ASocketMadeAnewAtTheSamePathIsARemovalAndAnArrival) {
    const QString sims = path(u"sims"_s);
    // The folder is made by hand because the first server has to bind in it before the watcher
    // exists.
    ASSERT_EQ(::mkdir(QFile::encodeName(sims).constData(), 0700), 0);
    NoticeReceiver receiver;
    const auto poster = std::make_shared<DeviceNoticePoster>();
    poster->setReceiver(&receiver);
    // Present before the watcher starts, this socket is known from the beginning and gives no
    // arrival of its own, so the expected list opens with its removal.
    auto first = std::make_unique<TestSimServer>(sims, u"logger"_s);
    const QString loggerPath = first->path();
    SimSocketDirectoryWatcher watcher(sims, poster);
    // No events are handled between this end and the second server's start, so the watcher first
    // looks again at the rescan below, when the path is already taken once more.
    first.reset();
    const TestSimServer second(sims, u"logger"_s);
    ASSERT_TRUE(second.isListening());
    watcher.rescan();
    ASSERT_TRUE(processEventsUntil([&] { return receiver.notices.size() >= 2; }));
    // The removal must come first: in the other order the receiver would be told last that a
    // logger which is there has gone.
    EXPECT_EQ(receiver.notices,
              (std::vector<SeenNotice>{{DeviceChangeEvent::Change::Removal, loggerPath},
                                       {DeviceChangeEvent::Change::Arrival, loggerPath}}));
    poster->setReceiver(nullptr);
}

// A simulator that let this host go (it serves one host) while its socket stays: an unplug,
// and the path is tried again, so that the logger is found once it answers.
TEST_F(SimSocketPlatformTest, AConnectionEndedWhileTheSocketStaysIsTriedAgain) {
    // The first and the longest delay between tries in milliseconds, kept short so that the retry
    // comes quickly.
    SimSocketPlatform platform(dir_.path(), {50, 200});
    NoticeReceiver receiver;
    // The server is up before the watching starts, so the arrival expected below can only come
    // from the retry. The socket file stays in place throughout, and the folder alone would show
    // no change.
    TestSimServer logger(dir_.path(), u"logger"_s);
    platform.watchDevices(&receiver);
    const std::shared_ptr<HidHandle> read = platform.openForRead(logger.path());
    ASSERT_TRUE(read);
    logger.hangUp();
    HidReport report{};
    EXPECT_EQ(read->read(report, 5000), HidReadResult::Gone);
    ASSERT_TRUE(processEventsUntil([&] { return receiver.notices.size() >= 2; }));
    EXPECT_EQ(receiver.notices,
              (std::vector<SeenNotice>{{DeviceChangeEvent::Change::Removal, logger.path()},
                                       {DeviceChangeEvent::Change::Arrival, logger.path()}}));
    EXPECT_TRUE(platform.openForQuery(logger.path()));
    platform.watchDevices(nullptr);
}

// A socket that is there but refuses every connection is tried again ever less often, never
// more often than the longest delay once it is reached.
TEST_F(SimSocketPlatformTest, ASocketThatKeepsRefusingIsTriedNoMoreOftenThanTheBound) {
    const SimSocketRetryDelays delays{40, 160};
    SimSocketPlatform platform(dir_.path(), delays);
    // Bound but not listening: every connection is refused.
    const QByteArray name = QFile::encodeName(path(u"refusing.sock"_s));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", name.constData());
    const int refusing = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_EQ(::bind(refusing, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    NoticeReceiver receiver;
    QElapsedTimer clock;
    std::vector<qint64> arrivalsNs;
    // Keeps the retries going: each arrival invites another open, which is refused and so leads to
    // the next, later arrival. The time is noted before the open, so the delay that follows it
    // lies wholly within the measured gap.
    receiver.onNotice = [&](const DeviceChangeEvent& notice) {
        if (notice.change() != DeviceChangeEvent::Change::Arrival)
            return;
        arrivalsNs.push_back(clock.nsecsElapsed());
        EXPECT_FALSE(platform.openForQuery(notice.path()));
    };
    platform.watchDevices(&receiver);
    // Started before the first refused open, so the first gap, counted from zero, also covers its
    // full delay.
    clock.start();
    EXPECT_FALSE(platform.openForQuery(QString::fromLocal8Bit(name)));
    ASSERT_TRUE(processEventsUntil([&] { return arrivalsNs.size() >= 5; }));
    platform.watchDevices(nullptr);
    ::close(refusing);

    // The delay doubles from 40 to 80 to 160 ms and then stays at the longest, so the five
    // arrivals come no earlier than 40, 120, 280, 440 and 600 ms after the start.
    const std::vector<int> leastGapsMs = {delays.firstMs, 2 * delays.firstMs, delays.longestMs,
                                          delays.longestMs, delays.longestMs};
    qint64 previousNs = 0;
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // Only the lower bound is checked, because a busy machine can make a retry late but never
        // early.
        EXPECT_GE(arrivalsNs[i] - previousNs, qint64(leastGapsMs[i]) * 1000000);
        previousNs = arrivalsNs[i];
    }
}

// The logger plugged in, another device plugged in and out, the logger unplugged: the codes
// that the main window acts on.
TEST_F(SimSocketPlatformTest, HotPlugGivesTheNoticeCodes) {
    HidDevice device(platform_);
    NoticeReceiver receiver;
    std::vector<Notice> codes;
    receiver.onNotice = [&](const DeviceChangeEvent& notice) {
        // The device acts on the notice here, inside the event loop: an arrival makes it search
        // and open the logger, so its state has changed by the time the code is stored.
        codes.push_back(device.handleDeviceNotice(notice));
    };
    device.registerForNotices(&receiver);
    EXPECT_FALSE(device.findLogger());

    auto logger = std::make_unique<TestSimServer>(dir_.path(), u"logger"_s);
    // Each step waits for its own code before the next begins, so the codes can be matched to the
    // steps one by one.
    ASSERT_TRUE(processEventsUntil([&] { return codes.size() == 1; }));
    EXPECT_EQ(codes, std::vector<Notice>({Notice::LoggerOpened}));
    EXPECT_TRUE(device.isOpen());
    EXPECT_EQ(device.devicePath(), logger->path());

    auto keyboard = std::make_unique<TestSimServer>(dir_.path(), u"keyboard"_s,
                                                    TestSimServer::hello(0x046D, 0xC31C));
    ASSERT_TRUE(processEventsUntil([&] { return codes.size() == 2; }));
    keyboard.reset();
    ASSERT_TRUE(processEventsUntil([&] { return codes.size() == 3; }));
    // NoLogger answers the removal of the other device here while the logger stays open. The code
    // alone therefore does not say that the open logger has gone; isOpen() does.
    EXPECT_EQ(codes, std::vector<Notice>(
                         {Notice::LoggerOpened, Notice::NothingChanged, Notice::NoLogger}));
    EXPECT_TRUE(device.isOpen());

    // The worker reads while the logger goes: the hang-up and the socket's removal both say
    // so; the first one closes the logger.
    HidReport report{};
    EXPECT_EQ(device.writeReport(reportOf({0xAB, 0x02, 0x03}), 1000), HidWriteResult::Written);
    EXPECT_EQ(device.readReport(report, 5000), HidReadResult::Report);
    // Removes the socket file first and then ends the connection, which gives the two removals
    // that bring the three codes to five.
    logger.reset();
    EXPECT_EQ(device.readReport(report, 5000), HidReadResult::Gone);
    ASSERT_TRUE(processEventsUntil([&] { return codes.size() == 5; }));
    EXPECT_EQ(codes, std::vector<Notice>({Notice::LoggerOpened, Notice::NothingChanged,
                                          Notice::NoLogger, Notice::NoLogger, Notice::NoLogger}));
    EXPECT_FALSE(device.isOpen());
    EXPECT_FALSE(device.isPresent());
}

} // namespace

namespace {

TEST(HidLog, AFailedConnectTellsTheSystemsReasonWhenTurnedOn) {
    QTemporaryDir folder;
    const QString socket = folder.filePath(QStringLiteral("gone.sock"));
    // The capture has to be in place before the open, or the line would be written before anyone
    // collects it.
    LogCapture capture(true);
    // The folder exists but the socket was never made, so the connect itself fails, and the
    // system's reason is the missing file.
    EXPECT_FALSE(SimSocketConnection::open(socket, nullptr, 100));
    // The whole list is compared, so the failure must be logged exactly once, with the full path
    // in quotes.
    EXPECT_EQ(LogCapture::lines(),
              QStringList{QStringLiteral("tavrix.hid: cannot connect to \"%1\": No such file or "
                                         "directory")
                              .arg(socket)});
}

} // namespace

// Hot-plug over the real simulator directory: tavrix-logger-sim started and ended as programs of
// their own, their sockets' arrivals and removals followed in an event loop and handed to the
// logger's notice handling, as the main window does.

#ifdef TAVRIX_SIM

#include "LinkTestApplication.h"
#include "LoggerSimProcess.h"
#include "link/backends/simsocket/SimSocketPlatform.h"
#include "link/hid/DeviceChangeEvent.h"
#include "link/hid/HidDevice.h"

#include <QDir>
#include <QObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct SeenNotice {
    DeviceChangeEvent::Change change = DeviceChangeEvent::Change::Other;
    QString path;
    Notice code = Notice::NothingChanged; // what the notice handling made of it
    bool loggerOpen = false;              // the open flag right after
    bool operator==(const SeenNotice&) const = default;
};

void PrintTo(const SeenNotice& n, std::ostream* os) {
    *os << int(n.change) << ' ' << n.path.toStdString() << " -> " << int(n.code)
        << (n.loggerOpen ? " (open)" : " (closed)");
}

class NoticeFollower : public QObject {
public:
    explicit NoticeFollower(HidDevice& device) : device_(device) {}

    std::vector<SeenNotice> seen;

protected:
    bool event(QEvent* event) override {
        if (event->type() != DeviceChangeEvent::kType)
            return QObject::event(event);
        const auto& notice = *static_cast<DeviceChangeEvent*>(event);
        const Notice code = device_.handleDeviceNotice(notice);
        seen.push_back({notice.change(), notice.path(), code, device_.isOpen()});
        return true;
    }

private:
    HidDevice& device_;
};

class HotPlugEndToEnd : public testing::Test {
protected:
    void SetUp() override {
        LinkTestApplication::ensure();
        ASSERT_TRUE(dir_.isValid());
        device_.registerForNotices(&follower_);
    }
    void TearDown() override { device_.registerForNotices(nullptr); }

    bool waitForNotices(size_t count) {
        return LinkTestApplication::processEventsUntil(
            [&] { return follower_.seen.size() >= count; }, std::chrono::seconds(30));
    }

    QTemporaryDir dir_;
    SimSocketPlatform platform_{dir_.path()};
    HidDevice device_{platform_};
    NoticeFollower follower_{device_};
};

// The logger's arrival opens it (1); another logger that comes while ours is present changes
// nothing (2), and its removal is told as no logger (0) while ours stays open; our logger's own
// removal (0) closes it.
TEST_F(HotPlugEndToEnd, ArrivalAndRemovalOfOursAndAnothers) {
    ASSERT_FALSE(device_.findLogger());
    // A simulator is ended only once it has said it is plugged in: only then does it end
    // cleanly on SIGTERM, removing its socket.
    LoggerSimProcess ours(dir_.path(), u"ours"_s, {});
    ASSERT_TRUE(waitForNotices(1));
    ASSERT_TRUE(ours.waitUntilPluggedIn()) << ours.messages().toStdString();
    EXPECT_EQ(device_.devicePath(), ours.socketPath());
    {
        LoggerSimProcess other(dir_.path(), u"other"_s, {u"--model"_s, u"QM-21"_s});
        ASSERT_TRUE(waitForNotices(2));
        ASSERT_TRUE(other.waitUntilPluggedIn()) << other.messages().toStdString();
        EXPECT_TRUE(other.stop()) << other.messages().toStdString();
        ASSERT_TRUE(waitForNotices(3));
        EXPECT_TRUE(device_.isPresent());
        EXPECT_EQ(device_.devicePath(), ours.socketPath());
    }
    EXPECT_TRUE(ours.stop()) << ours.messages().toStdString();
    ASSERT_TRUE(waitForNotices(4));
    EXPECT_FALSE(device_.isPresent());

    const QString other = QDir(dir_.path()).filePath(u"other.sock"_s);
    const std::vector<SeenNotice> expected = {
        {DeviceChangeEvent::Change::Arrival, ours.socketPath(), Notice::LoggerOpened, true},
        {DeviceChangeEvent::Change::Arrival, other, Notice::NothingChanged, true},
        {DeviceChangeEvent::Change::Removal, other, Notice::NoLogger, true},
        {DeviceChangeEvent::Change::Removal, ours.socketPath(), Notice::NoLogger, false},
    };
    EXPECT_EQ(follower_.seen, expected);
}

} // namespace

#endif

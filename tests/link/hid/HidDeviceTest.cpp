/*
 * Runs HidDevice against a FakeHidPlatform that keeps a textual record of platform calls such as
 * "query", "read", "cancel write" and "close query", so that the order in which handles are opened
 * and released can be checked along with the results. Finding and opening are two steps:
 * findLogger picks an interface and keeps its query handle, then openLogger adds the read and
 * write handles. handleDeviceNotice does both on arrival and undoes them on removal. Tests empty
 * the record with takeCalls between steps, so that a later comparison sees only what happened
 * since.
 */
#include "link/hid/HidDevice.h"

#include "../FakeHidPlatform.h"
#include "link/hid/DeviceChangeEvent.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Both numbers have to match: the search test rejects 0x0472 with the right second number and
// 0xFFF1 with the right first one.
constexpr HidAttributes kLogger{0x0471, 0xFFF0};
const QString kLoggerPath = u"/dev/hidraw7"_s;
const QString kOtherPath = u"/dev/hidraw2"_s;

DeviceChangeEvent arrivalOf(const QString& path) {
    return DeviceChangeEvent(DeviceChangeEvent::Change::Arrival, path);
}

DeviceChangeEvent removalOf(const QString& path) {
    return DeviceChangeEvent(DeviceChangeEvent::Change::Removal, path);
}

// Gives the expected calls the type that takeCalls returns. A bare braced list cannot be passed to
// EXPECT_EQ, as the macro would split it at its commas.
std::vector<QString> list(std::initializer_list<QString> calls) {
    return std::vector<QString>(calls);
}

// A machine with a keyboard and the logger; the logger found and opened unless a test says
// otherwise.
class HidDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order matters: the logger is the last entry and has index 1, and tests remove it
        // with pop_back or change its rights through interfaces[1].
        platform_.interfaces = {{kOtherPath, HidAttributes{0x046D, 0xC31C}},
                                {kLoggerPath, kLogger}};
    }

    // Drops the query, read and write calls of the opening from the record, so a test starts with
    // an empty one. A failing ASSERT_TRUE returns from this helper only, not from the test that
    // called it.
    void openLogger() {
        ASSERT_TRUE(device_.findLogger());
        ASSERT_TRUE(device_.openLogger());
        platform_.takeCalls();
    }

    // Has to be declared before device_, which refers to it. Members are destroyed in reverse
    // order, so the platform still exists when the device's destructor lets go of it.
    FakeHidPlatform platform_;
    HidDevice device_{platform_};
};

TEST_F(HidDeviceTest, SearchOpensOnlyTheFirstInterfaceWithBothIdentifiers) {
    platform_.interfaces = {
        {u"/dev/hidraw0"_s, HidAttributes{0x0472, 0xFFF0}}, // another vendor
        {u"/dev/hidraw1"_s, HidAttributes{0x0471, 0xFFF1}}, // another product
        {u"/dev/hidraw2"_s, std::nullopt},                  // attributes unreadable
        {u"/dev/hidraw3"_s, kLogger, false},                // cannot be opened
        {u"/dev/hidraw4"_s, kLogger},
        {u"/dev/hidraw5"_s, kLogger},
    };
    // Two different lengths, so that mixing up input and output would show.
    platform_.capabilities = {17, 9};
    ASSERT_TRUE(device_.findLogger());
    EXPECT_TRUE(device_.isPresent());
    // Finding makes the logger present but not open; the open flag belongs to openLogger.
    EXPECT_FALSE(device_.isOpen());
    EXPECT_EQ(device_.devicePath(), u"/dev/hidraw4"_s);
    EXPECT_EQ(device_.inputReportLength(), 17);
    EXPECT_EQ(device_.outputReportLength(), 9);
    // Every interface that is not the logger is released; the logger's query handle stays.
    EXPECT_EQ(platform_.takeCalls(), list({u"query /dev/hidraw0"_s, u"close query /dev/hidraw0"_s,
                                           u"query /dev/hidraw1"_s, u"close query /dev/hidraw1"_s,
                                           u"query /dev/hidraw2"_s, u"close query /dev/hidraw2"_s,
                                           u"query /dev/hidraw3"_s, u"query /dev/hidraw4"_s}));

    EXPECT_TRUE(device_.openLogger());
    EXPECT_TRUE(device_.isOpen());
    EXPECT_EQ(platform_.takeCalls(), list({u"read /dev/hidraw4"_s, u"write /dev/hidraw4"_s}));
}

TEST_F(HidDeviceTest, SearchWithoutLoggerFindsNothing) {
    // Takes away the logger and leaves the keyboard, so there is still an interface to look at and
    // reject.
    platform_.interfaces.pop_back();
    EXPECT_FALSE(device_.findLogger());
    EXPECT_FALSE(device_.isPresent());
    EXPECT_TRUE(HidDevice::listLoggers(platform_, {}).empty());
}

TEST_F(HidDeviceTest, InterfaceWithoutMemorySaysSoAndIsSkipped) {
    // Placed ahead of the usual logger and with the same identifiers, so the search would settle
    // on hidraw0 if the last flag did not make it run out of memory.
    platform_.interfaces.insert(platform_.interfaces.begin(),
                                FakeInterface{u"/dev/hidraw0"_s, kLogger, true, true});
    std::vector<QString> shown;
    device_.setMessageHook([&](const QString& text) { shown.push_back(text); });
    ASSERT_TRUE(device_.findLogger());
    EXPECT_EQ(device_.devicePath(), kLoggerPath);
    // The text is compared literally, and the single entry also shows that the working logger
    // behind it causes no message.
    EXPECT_EQ(shown, list({u"失败内存分配"_s}));
}

TEST_F(HidDeviceTest, SecondSearchReleasesTheFirstQueryHandle) {
    ASSERT_TRUE(device_.findLogger());
    platform_.takeCalls();
    ASSERT_TRUE(device_.findLogger());
    const std::vector<QString> calls = platform_.takeCalls();
    ASSERT_FALSE(calls.empty());
    // The close has to be the very first call: the old handle is let go before any interface is
    // queried anew, even though the same logger is found again.
    EXPECT_EQ(calls.front(), u"close query "_s + kLoggerPath);
}

TEST_F(HidDeviceTest, ListsEveryLoggerAndReleasesEveryQuery) {
    platform_.interfaces.push_back({u"/dev/hidraw9"_s, kLogger});
    const std::vector<HidDevice::FoundInterface> found = HidDevice::listLoggers(platform_, {});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].path, kLoggerPath);
    EXPECT_EQ(found[1].path, u"/dev/hidraw9"_s);
    EXPECT_EQ(found[1].attributes.productId, 0xFFF0);
    // Keyboard, logger and the added interface make three queries. A listing keeps no handle, not
    // even for a match, so there have to be three closes as well.
    int queries = 0;
    int closes = 0;
    for (const QString& call : platform_.calls) {
        // The comparison adds 0 or 1. "close query ..." does not start with "query ", so no call
        // is counted in both sums.
        queries += call.startsWith(u"query "_s);
        closes += call.startsWith(u"close query "_s);
    }
    EXPECT_EQ(queries, 3);
    EXPECT_EQ(closes, 3);
}

// One row of the notice table: the state before, the event, and the expected code and state after.
// A row with loggerOpen needs loggerOnMachine too, or the search that sets it up fails. openAfter
// is compared with both isOpen and isPresent, so a logger that is found but not opened cannot be
// expressed here; the test for missing rights covers it.
struct NoticeCase {
    const char* what;
    bool loggerOpen;      // before the notice
    bool loggerOnMachine; // whether a search would find it
    DeviceChangeEvent::Change change;
    DeviceChangeEvent::Subject subject;
    QString path;
    Notice notice;
    bool openAfter;
};

TEST_F(HidDeviceTest, NoticeCodes) {
    constexpr auto kArrival = DeviceChangeEvent::Change::Arrival;
    constexpr auto kRemoval = DeviceChangeEvent::Change::Removal;
    constexpr auto kOtherChange = DeviceChangeEvent::Change::Other;
    constexpr auto kInterface = DeviceChangeEvent::Subject::DeviceInterface;
    constexpr auto kOtherDevice = DeviceChangeEvent::Subject::OtherDevice;
    // A removal closes the logger only if it is an interface notice and its path matches
    // regardless of letter case, as "/DEV/HIDRAW7" does for "/dev/hidraw7". The returned code
    // alone does not tell the state: the removal of another device answers NoLogger while the
    // logger stays open.
    const std::vector<NoticeCase> cases = {
        {"arrival of the logger", false, true, kArrival, kInterface, kLoggerPath,
         Notice::LoggerOpened, true},
        {"arrival while a logger is present", true, true, kArrival, kInterface, kOtherPath,
         Notice::NothingChanged, true},
        {"arrival of another device", false, false, kArrival, kInterface, kOtherPath,
         Notice::NoLogger, false},
        {"removal of the logger", true, true, kRemoval, kInterface, kLoggerPath, Notice::NoLogger,
         false},
        {"removal in other letter case", true, true, kRemoval, kInterface, u"/DEV/HIDRAW7"_s,
         Notice::NoLogger, false},
        {"removal of another device", true, true, kRemoval, kInterface, kOtherPath,
         Notice::NoLogger, true},
        {"removal that is no interface notice", true, true, kRemoval, kOtherDevice, kLoggerPath,
         Notice::NoLogger, true},
        {"removal while nothing is open", false, true, kRemoval, kInterface, kLoggerPath,
         Notice::NoLogger, false},
        {"another event code", true, true, kOtherChange, kInterface, kLoggerPath,
         Notice::NothingChanged, true},
    };
    for (const NoticeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A platform and device for each row, so that no open handle or flag carries over to the
        // next one.
        FakeHidPlatform platform;
        platform.interfaces = {{kOtherPath, HidAttributes{0x046D, 0xC31C}}};
        if (c.loggerOnMachine)
            platform.interfaces.push_back({kLoggerPath, kLogger});
        HidDevice device(platform);
        if (c.loggerOpen) {
            ASSERT_TRUE(device.findLogger());
            device.openLogger();
        }
        // Taken after the setup, whose own search may already have listed the interfaces.
        const int listingsBefore = platform.listings;
        EXPECT_EQ(device.handleDeviceNotice(DeviceChangeEvent(c.change, c.path, c.subject)),
                  c.notice);
        EXPECT_EQ(device.isOpen(), c.openAfter);
        EXPECT_EQ(device.isPresent(), c.openAfter);
        // A present logger is not searched for again.
        if (c.notice == Notice::NothingChanged) {
            EXPECT_EQ(platform.listings, listingsBefore);
        }
    }
}

TEST_F(HidDeviceTest, RemovalClearsTheFlagsThenCancelsAndClosesEveryHandle) {
    openLogger();
    std::vector<bool> openAtCall;
    // Called during each platform call, so it catches what isOpen answers at that very moment and
    // not just at the end.
    platform_.onCall = [&](const QString&) { openAtCall.push_back(device_.isOpen()); };
    EXPECT_EQ(device_.handleDeviceNotice(removalOf(kLoggerPath)), Notice::NoLogger);
    // Both transfers are cancelled before the first handle is closed, so no close meets a read or
    // write that has not been told to end.
    EXPECT_EQ(platform_.takeCalls(),
              list({u"cancel read "_s + kLoggerPath, u"cancel write "_s + kLoggerPath,
                    u"close query "_s + kLoggerPath, u"close read "_s + kLoggerPath,
                    u"close write "_s + kLoggerPath}));
    // One entry for each of the five calls above. All are false, so the flag had already fallen
    // before the first cancel.
    EXPECT_EQ(openAtCall, std::vector<bool>(5, false));
    // The worker's calls after the removal reach no closed handle.
    HidReport report{};
    EXPECT_EQ(device_.readReport(report, 0), HidReadResult::Gone);
    EXPECT_EQ(device_.writeReport(report, 0), HidWriteResult::Gone);
    device_.cancelIo();
    device_.resetIoState();
    EXPECT_TRUE(platform_.takeCalls().empty());
}

TEST_F(HidDeviceTest, LoggerPluggedInAgainIsOpenedAgain) {
    openLogger();
    // The removal is needed first: an arrival while a logger is present is answered with
    // NothingChanged and opens nothing.
    ASSERT_EQ(device_.handleDeviceNotice(removalOf(kLoggerPath)), Notice::NoLogger);
    platform_.takeCalls();
    EXPECT_EQ(device_.handleDeviceNotice(arrivalOf(kLoggerPath)), Notice::LoggerOpened);
    EXPECT_TRUE(device_.isOpen());
    platform_.reads = {{HidReadResult::Report, HidReport{0, 0xAB, 2, 3}}};
    HidReport report{};
    EXPECT_EQ(device_.readReport(report, 1), HidReadResult::Report);
    EXPECT_EQ(report[1], 0xAB);
}

TEST_F(HidDeviceTest, WorkerReadsAndWritesThroughTheOpenHandles) {
    openLogger();
    HidReport report{};
    report[1] = 0xAA;
    EXPECT_EQ(device_.writeReport(report, 10), HidWriteResult::Written);
    ASSERT_EQ(platform_.written.size(), 1u);
    EXPECT_EQ(platform_.written[0], report);

    // The fake hands these out one per read, so the three reads below get a report, a time-out and
    // a lost device in this order.
    platform_.reads = {{HidReadResult::Report, HidReport{0, 0xAB, 2, 3}},
                       {HidReadResult::TimedOut, {}},
                       {HidReadResult::Gone, {}}};
    HidReport in{};
    EXPECT_EQ(device_.readReport(in, 10), HidReadResult::Report);
    EXPECT_EQ(in, (HidReport{0, 0xAB, 2, 3}));
    EXPECT_EQ(device_.readReport(in, 10), HidReadResult::TimedOut);
    EXPECT_EQ(device_.readReport(in, 10), HidReadResult::Gone);

    device_.cancelIo();
    device_.resetIoState();
    // Only the cancels and clears are listed: reads and writes leave no entry in this record, and
    // neither cancelIo nor resetIoState closes a handle.
    EXPECT_EQ(platform_.takeCalls(),
              list({u"cancel read "_s + kLoggerPath, u"cancel write "_s + kLoggerPath,
                    u"clear read "_s + kLoggerPath, u"clear write "_s + kLoggerPath}));
}

TEST_F(HidDeviceTest, FailedOpensStillSetTheOpenFlagAndReadsFail) {
    platform_.readWriteOpenable = false;
    ASSERT_TRUE(device_.findLogger());
    // The return value tells whether the handles were gained, while isOpen tells only that opening
    // was tried. Code that needs working handles cannot rely on the flag; without them reads and
    // writes answer Gone.
    EXPECT_FALSE(device_.openLogger());
    EXPECT_TRUE(device_.isOpen());
    HidReport report{};
    EXPECT_EQ(device_.readReport(report, 0), HidReadResult::Gone);
    EXPECT_EQ(device_.writeReport(report, 0), HidWriteResult::Gone);
}

TEST_F(HidDeviceTest, OpensFailingForAnotherReasonAreNoMatterOfRights) {
    platform_.readWriteOpenable = false;
    // Failed opens do not change the code of the notice. AccessDenied is kept for a logger whose
    // node refuses the user, which the next test sets up.
    EXPECT_EQ(device_.handleDeviceNotice(arrivalOf(kLoggerPath)), Notice::LoggerOpened);
    EXPECT_FALSE(device_.isAccessDenied());
    EXPECT_TRUE(device_.isOpen());
}

// The logger's node is there but keeps the user out: it is found, never pumped, and the notices
// say so once per arrival, whatever else comes and goes meanwhile.
TEST_F(HidDeviceTest, LoggerWithoutRightsIsDeniedOncePerArrivalAndLeftAlone) {
    platform_.interfaces[1].accessDenied = true;
    EXPECT_EQ(device_.handleDeviceNotice(arrivalOf(kLoggerPath)), Notice::AccessDenied);
    EXPECT_TRUE(device_.isPresent());
    EXPECT_FALSE(device_.isOpen());
    EXPECT_TRUE(device_.isAccessDenied());
    EXPECT_EQ(device_.devicePath(), kLoggerPath);
    const std::vector<QString> calls = platform_.takeCalls();
    // Only the presence of the access check matters here, so it is searched for instead of
    // comparing the whole record.
    EXPECT_NE(std::find(calls.begin(), calls.end(), u"access "_s + kLoggerPath), calls.end());
    HidReport report{};
    EXPECT_EQ(device_.readReport(report, 0), HidReadResult::Gone);

    constexpr auto kArrival = DeviceChangeEvent::Change::Arrival;
    constexpr auto kRemoval = DeviceChangeEvent::Change::Removal;
    constexpr auto kInterface = DeviceChangeEvent::Subject::DeviceInterface;
    struct Case {
        const char* what;
        DeviceChangeEvent::Change change;
        QString path;
        DeviceChangeEvent::Subject subject;
    };
    // None of these may disturb the denied state. The departure of another device answers
    // NothingChanged here, whereas the same event with an open logger answers NoLogger in the
    // notice table.
    const std::vector<Case> meanwhile = {
        {"the same arrival told twice", kArrival, kLoggerPath, kInterface},
        {"another device comes", kArrival, u"/dev/hidraw4"_s, kInterface},
        {"another device goes", kRemoval, kOtherPath, kInterface},
        {"a removal that is no interface notice", kRemoval, kLoggerPath,
         DeviceChangeEvent::Subject::OtherDevice},
    };
    const int listings = platform_.listings;
    for (const Case& c : meanwhile) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(device_.handleDeviceNotice(DeviceChangeEvent(c.change, c.path, c.subject)),
                  Notice::NothingChanged);
        EXPECT_TRUE(device_.isAccessDenied());
        EXPECT_TRUE(device_.isPresent());
    }
    // The count is unchanged after all four notices, so a denied logger is not searched for again
    // until it has been removed.
    EXPECT_EQ(platform_.listings, listings);

    EXPECT_EQ(device_.handleDeviceNotice(removalOf(kLoggerPath)), Notice::NoLogger);
    EXPECT_FALSE(device_.isPresent());
    EXPECT_FALSE(device_.isAccessDenied());
    // Plugged in again still without rights: told again.
    EXPECT_EQ(device_.handleDeviceNotice(arrivalOf(kLoggerPath)), Notice::AccessDenied);
    // The rule installed, unplugged and plugged in again: opened as any logger.
    EXPECT_EQ(device_.handleDeviceNotice(removalOf(kLoggerPath)), Notice::NoLogger);
    // Changed between removal and arrival, because a repeated arrival in the denied state is
    // ignored and would not notice the new rights.
    platform_.interfaces[1].accessDenied = false;
    EXPECT_EQ(device_.handleDeviceNotice(arrivalOf(kLoggerPath)), Notice::LoggerOpened);
    EXPECT_TRUE(device_.isOpen());
    EXPECT_FALSE(device_.isAccessDenied());
}

TEST_F(HidDeviceTest, ListTellsWhichLoggersKeepTheUserOut) {
    // The last flag refuses access; the one before it, the lack of memory, stays off. The listing
    // still has to include this logger and mark it as Denied.
    platform_.interfaces.push_back({u"/dev/hidraw9"_s, kLogger, true, false, true});
    const std::vector<HidDevice::FoundInterface> found = HidDevice::listLoggers(platform_, {});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].access, HidAccess::Granted);
    EXPECT_EQ(found[1].path, u"/dev/hidraw9"_s);
    EXPECT_EQ(found[1].access, HidAccess::Denied);
}

TEST_F(HidDeviceTest, MarkClosedClearsTheFlagsOnly) {
    openLogger();
    device_.markClosed();
    EXPECT_FALSE(device_.isOpen());
    EXPECT_FALSE(device_.isPresent());
    // No call at all means that the handles are neither cancelled nor closed; markClosed leaves
    // that to others.
    EXPECT_TRUE(platform_.takeCalls().empty());
}

TEST_F(HidDeviceTest, RegistersItsReceiverWithThePlatformAndLetsGoAtTheEnd) {
    // Outlives the device in the inner block, whose end runs the destructor that has to take the
    // receiver back from the platform.
    QObject receiver;
    {
        HidDevice device(platform_);
        device.registerForNotices(&receiver);
        EXPECT_EQ(platform_.receiver, &receiver);
    }
    EXPECT_EQ(platform_.receiver, nullptr);
}

} // namespace

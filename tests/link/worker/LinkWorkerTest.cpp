/*
 * Runs a LinkWorker over a fake logger and checks when it wakes, what it writes and how answers
 * arrive. A request goes from sendMessage through the worker to the platform's written frames; an
 * answer goes from platform.send through the worker and the ResponseRouter to MessageTaker, which
 * fetches it while the test processes events. The link's timers follow a manual clock, so a test
 * has to advance it and then wake the worker. Since the worker runs concurrently, tests wait for
 * conditions instead of fixed times. The usual order is startWorker, findAndOpen, passStartUp.
 */
#include "link/worker/LinkWorker.h"

#include "../FakeLoggerPlatform.h"
#include "../LinkTestApplication.h"
#include "link/framing/Clock.h"
#include "link/framing/Frame.h"
#include "link/hid/HidDevice.h"
#include "link/worker/LinkMessageEvent.h"
#include "link/worker/ResponseRouter.h"

#include <QObject>
#include <array>
#include <cstdint>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using Message = std::vector<std::uint8_t>;

// Long enough that a test passes only when the worker is woken for the right reason.
constexpr int kLongIdleWaitMs = 60000;
// A timer runs out once it holds more than 3000 ms.
constexpr std::uint32_t kPastTimeout = 3001;

// The main window's side of 1124: on each announcement it takes one message.
class MessageTaker : public QObject {
public:
    // Keeps a reference to the fixture's pointer, not its value, because the taker is built while
    // that pointer is still null and startWorker sets it later.
    explicit MessageTaker(LinkWorker*& worker) : worker_(worker) {}

    std::vector<Message> taken;
    int announcements = 0;

protected:
    bool event(QEvent* event) override {
        if (event->type() != LinkMessageEvent::kType)
            return QObject::event(event);
        // Counted even if there turns out to be no message to take.
        ++announcements;
        MessageBuffer buffer{};
        int length = 0;
        // Takes one message, not all that wait, so a missing announcement would leave a message
        // behind. Only the first length bytes of the buffer belong to it.
        if (worker_->takeMessage(buffer, &length))
            taken.emplace_back(buffer.begin(), buffer.begin() + length);
        return true;
    }

private:
    LinkWorker*& worker_;
};

// The size is passed twice, once narrowed to eight bits, so a message has to stay below 256 bytes
// for both to agree.
Frame dataFrame(std::uint8_t sequence, const Message& message) {
    return Frame::data(sequence, std::uint8_t(message.size()), 0, message.data(),
                       int(message.size()));
}

class LinkWorkerTest : public ::testing::Test {
protected:
    void SetUp() override { LinkTestApplication::ensure(); }

    // Stops the worker while everything it uses still exists. The pointer is null in tests that
    // build a worker of their own, and a test may have stopped this one already, so stop has to
    // bear a second call.
    void TearDown() override {
        if (worker)
            worker->stop();
    }

    void startWorker(LinkWorker::Options options = {LinkWorker::PumpMode::WaitForWork,
                                                    kLongIdleWaitMs}) {
        workerOwner = std::make_unique<LinkWorker>(device, clock, options);
        worker = workerOwner.get();
        // Set before start, so that the running worker never meets a message without a router.
        worker->setRouter(&router);
        worker->start();
    }

    void findAndOpen() {
        ASSERT_TRUE(device.findLogger());
        device.openLogger();
        // Opening the device does not tell the worker, which may be in its long wait without a
        // logger.
        worker->wake();
    }

    // The link starts with an empty message that waits for its time-out; once it has run out
    // the next message goes out at once and the worker has no timer left to wait for.
    void passStartUp() {
        // The clock moves before the wake, so that the woken worker already sees the timer as run
        // out.
        clock.advance(kPastTimeout);
        worker->wake();
        // A latest read that asks for the full 60000 ms shows that no link timer is left, as a
        // running one would shorten the wait.
        ASSERT_TRUE(platform.waitUntil([](const auto&, const std::vector<WireRead>& reads) {
            return !reads.empty() && reads.back().waitMs == kLongIdleWaitMs;
        }));
    }

    // The order of the members counts. The taker binds to the worker pointer declared above it,
    // and the owner comes last so that the worker is destroyed first, before the router, clock,
    // device and platform it uses.
    FakeLoggerPlatform platform;
    HidDevice device{platform};
    ManualClock clock{1000};
    LinkWorker* worker = nullptr;
    MessageTaker mainWindow{worker};
    ResponseRouter router{&mainWindow};
    std::unique_ptr<LinkWorker> workerOwner;
};

TEST_F(LinkWorkerTest, QueuedMessageWakesTheIdleWorkerAndTheAnswerReachesTheMainWindow) {
    startWorker();
    findAndOpen();
    passStartUp();

    // No wake: queuing the message ends the worker's long wait by itself.
    const Message request = {0x30, 0xFE};
    worker->sendMessage(request, 0);
    ASSERT_TRUE(
        platform.waitUntil([](const auto& written, const auto&) { return written.size() == 1; }));
    // The first frame in the list already has sequence number 2, and the acknowledgement below has
    // to name the same number.
    EXPECT_EQ(platform.written()[0], dataFrame(2, request));

    const Message answer = {0x50, 0xFE, 0x02};
    platform.send(Frame::acknowledgement(2, Frame::kStatusComplete));
    // The logger numbers its own frames: 9 is unrelated to the request's 2 and has to come back in
    // the worker's acknowledgement.
    platform.send(dataFrame(9, answer));
    ASSERT_TRUE(LinkTestApplication::processEventsUntil([&] { return !mainWindow.taken.empty(); }));
    EXPECT_EQ(mainWindow.taken, std::vector<Message>{answer});
    // The worker writes its acknowledgement on its own time, so the arrival of the message does
    // not prove that it is already out.
    ASSERT_TRUE(
        platform.waitUntil([](const auto& written, const auto&) { return written.size() == 2; }));
    EXPECT_EQ(platform.written()[1], Frame::acknowledgement(9, Frame::kStatusComplete));
}

TEST_F(LinkWorkerTest, EveryWaitingMessageGetsAnAnnouncementOfItsOwn) {
    startWorker();
    findAndOpen();
    passStartUp();

    // Lengths of 3, 4 and 2 bytes, so that bytes left over from a longer message would show. They
    // are sent as sequences 20 to 22 and have to arrive in that order.
    const std::vector<Message> answers = {
        {0x50, 0x07, 0x01}, {0x50, 0x05, 0x41, 0x42}, {0x40, 0x02}};
    for (std::size_t i = 0; i < answers.size(); ++i)
        platform.send(dataFrame(std::uint8_t(20 + i), answers[i]));
    ASSERT_TRUE(LinkTestApplication::processEventsUntil(
        [&] { return mainWindow.taken.size() == answers.size(); }));
    EXPECT_EQ(mainWindow.taken, answers);
}

TEST_F(LinkWorkerTest, ReadWaitsForTheNextLinkTimerOrOneMillisecondWhenPolling) {
    struct Case {
        LinkWorker::PumpMode mode;
        int expectedWaitMs;
    };
    // Right after the start only the start-up message's timer runs: 3001 ms until it runs out.
    const std::vector<Case> cases = {{LinkWorker::PumpMode::WaitForWork, int(kPastTimeout)},
                                     {LinkWorker::PumpMode::EveryMillisecond, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        FakeLoggerPlatform logger;
        HidDevice loggerDevice(logger);
        ASSERT_TRUE(loggerDevice.findLogger());
        loggerDevice.openLogger();
        // Uses the fixture's clock, which nobody advances in this test, so the time left stays at
        // 3001 ms for every read. That is less than the idle wait of 60000 ms and therefore
        // decides the wait.
        LinkWorker polling(loggerDevice, clock, {c.mode, kLongIdleWaitMs});
        polling.start();
        // Two reads are the least that leave one to check, since the loop below skips the first.
        ASSERT_TRUE(
            logger.waitUntil([](const auto&, const auto& reads) { return reads.size() >= 2; }));
        // Stopped before the list is fetched, so that it holds the whole run.
        polling.stop();
        // The first read comes before the first step, which still has the start-up to do.
        const std::vector<WireRead> reads = logger.reads();
        for (std::size_t i = 1; i < reads.size(); ++i)
            EXPECT_EQ(reads[i].waitMs, c.expectedWaitMs) << "read " << i;
    }
}

TEST_F(LinkWorkerTest, MessageQueuedWithoutLoggerGoesOutOnceOneIsOpen) {
    FakeLoggerPlatform absent(false);
    HidDevice absentDevice(absent);
    LinkWorker waiting(absentDevice, clock, {LinkWorker::PumpMode::WaitForWork, kLongIdleWaitMs});
    waiting.start();
    const Message request = {0x30, 0x00};
    waiting.sendMessage(request, 3);

    absent.plugIn();
    ASSERT_TRUE(absentDevice.findLogger());
    absentDevice.openLogger();
    waiting.wake();
    // A read shows that the worker has noticed the open logger. Only then is the start-up time-out
    // made to run out, which lets the queued request go.
    ASSERT_TRUE(absent.waitUntil([](const auto&, const auto& reads) { return !reads.empty(); }));
    clock.advance(kPastTimeout);
    waiting.wake();
    ASSERT_TRUE(
        absent.waitUntil([](const auto& written, const auto&) { return !written.empty(); }));
    EXPECT_EQ(absent.written()[0], dataFrame(2, request));
    // TearDown knows only the fixture's worker, so this local one is stopped here.
    waiting.stop();
}

TEST_F(LinkWorkerTest, GoneLoggerGetsNoWritesAndReadsThatWait) {
    startWorker();
    findAndOpen();
    passStartUp();
    // Both counts are taken before the loss. The idle read that is already waiting lies below
    // readsBefore and is left out of the checks.
    const std::size_t readsBefore = platform.reads().size();
    const int writesBefore = platform.writeAttempts();
    platform.setGone();
    // Ends the long wait and also gives the worker something it would write if the logger were
    // still there.
    worker->sendMessage(Message{0x30, 0x07}, 255);
    ASSERT_TRUE(platform.waitUntil(
        [&](const auto&, const auto& reads) { return reads.size() >= readsBefore + 4; }));

    // Counts attempts, so even a write that failed would show.
    EXPECT_EQ(platform.writeAttempts(), writesBefore);
    const std::vector<WireRead> reads = platform.reads();
    for (std::size_t i = readsBefore; i < reads.size(); ++i) {
        if (!reads[i].result)
            continue; // still waiting
        EXPECT_EQ(reads[i].result, HidReadResult::Gone);
        // The lower bound keeps the worker from spinning on reads that fail at once; the upper one
        // keeps it from sleeping through the idle wait.
        EXPECT_GE(reads[i].waitMs, 1) << "read " << i;
        EXPECT_LE(reads[i].waitMs, LinkWorker::kGoneWaitMs) << "read " << i;
    }

    // Once the removal has been handled the worker waits for a logger again.
    EXPECT_EQ(device.handleDeviceNotice(DeviceChangeEvent(DeviceChangeEvent::Change::Removal,
                                                          FakeLoggerPlatform::path())),
              Notice::NoLogger);
    EXPECT_FALSE(device.isOpen());
}

TEST_F(LinkWorkerTest, StopEndsALongWait) {
    startWorker();
    findAndOpen();
    passStartUp();
    ASSERT_TRUE(worker->isRunning());
    // Runs on another thread so that the test can put a limit on it. The 20 seconds are well below
    // the idle wait of 60, so a stop that merely sat the wait out would fail.
    auto stopped = std::async(std::launch::async, [this] { worker->stop(); });
    ASSERT_EQ(stopped.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_FALSE(worker->isRunning());
}

} // namespace

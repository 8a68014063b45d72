#include "link/worker/LinkWorker.h"

#include "link/framing/Clock.h"
#include "link/hid/HidDevice.h"
#include "link/hid/HidReport.h"
#include "link/worker/LinkMessageEvent.h"
#include "link/worker/ResponseRouter.h"
#include "link/worker/ThreadPriority.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <climits>

namespace {

int clampToInt(std::uint32_t milliseconds) {
    return milliseconds > std::uint32_t(INT_MAX) ? INT_MAX : int(milliseconds);
}

} // namespace

LinkWorker::LinkWorker(HidDevice& device, const Clock& clock)
    : LinkWorker(device, clock, Options{}) {}

LinkWorker::LinkWorker(HidDevice& device, const Clock& clock, Options options)
    : device_(device), link_(clock), options_(options),
      announcementsInFlight_(std::make_shared<std::atomic<int>>(0)) {
    link_.setMessageQueuedNotifier([this] { wake(); });
}

LinkWorker::~LinkWorker() {
    stop();
}

void LinkWorker::start() {
    if (thread_.joinable())
        return;
    // The link starts afresh here rather than on the thread, so that a message queued as soon
    // as start() has returned is never dropped by the start of the link.
    link_.flushFrames();
    link_.start();
    device_.resetIoState();
    deviceGone_ = false;
    keepRunning_ = true;
    thread_ = std::thread([this] { run(); });
}

void LinkWorker::requestStop() {
    keepRunning_ = false;
    if (!thread_.joinable())
        return;
    wake();
    // A write that waits for the logger ends too.
    device_.cancelIo();
}

void LinkWorker::waitUntilStopped() {
    if (!thread_.joinable())
        return;
    std::unique_lock lock(sleepMutex_);
    while (running_)
        stopped_.wait_for(lock, std::chrono::milliseconds(kStopStepMs));
    lock.unlock();
    thread_.join();
}

void LinkWorker::stop() {
    requestStop();
    waitUntilStopped();
}

void LinkWorker::wake() {
    {
        const std::lock_guard lock(sleepMutex_);
        wakeRequested_ = true;
    }
    sleepWake_.notify_all();
    device_.cancelRead();
}

bool LinkWorker::sendMessage(std::span<const std::uint8_t> message, int retries) {
    return link_.sendMessage(message, retries);
}

bool LinkWorker::sendMessage(const std::uint8_t* bytes, int length, int retries) {
    return link_.sendMessage(bytes, length, retries);
}

bool LinkWorker::takeMessage(MessageBuffer& buffer, int* length) {
    return link_.takeMessage(buffer, length);
}

void LinkWorker::run() {
    {
        const std::lock_guard lock(sleepMutex_);
        running_ = true;
    }
    lowerCurrentThreadPriority(1);
    while (keepRunning_) {
        if (device_.isPresent() && device_.isOpen())
            pump();
        else if (device_.isPresent())
            sleepFor(kNoLoggerSleepMs);
        else
            whileNoLogger();
    }
    link_.flushFrames();
    link_.stop();
    {
        const std::lock_guard lock(sleepMutex_);
        running_ = false;
    }
    stopped_.notify_all();
}

void LinkWorker::whileNoLogger() {
    sleepFor(kNoLoggerSleepMs);
    device_.cancelIo();
    device_.resetIoState();
    link_.flushFrames();
    deviceGone_ = false;
}

void LinkWorker::pump() {
    writeTurn();
    readTurn(readWaitMs());
    link_.step();
    link_.tick();
    announceMessages();
}

void LinkWorker::writeTurn() {
    Frame frame;
    if (!link_.takeOutgoingFrame(frame))
        return;
    // Writes to a device that has gone would fail, or wait out their time first.
    if (deviceGone_)
        return;
    HidReport report{};
    report[0] = 0;
    std::copy(frame.bytes.begin(), frame.bytes.end(), report.begin() + 1);
    if (device_.writeReport(report, kWriteGiveUpMs) == HidWriteResult::Gone)
        deviceGone_ = true;
}

void LinkWorker::readTurn(int waitMs) {
    HidReport report{};
    switch (device_.readReport(report, waitMs)) {
    case HidReadResult::Report:
        link_.putIncomingFrame(Frame::fromBytes(report.data() + 1));
        deviceGone_ = false;
        break;
    case HidReadResult::TimedOut:
        deviceGone_ = false;
        break;
    case HidReadResult::Gone:
        deviceGone_ = true;
        break;
    }
}

int LinkWorker::readWaitMs() const {
    if (options_.mode == PumpMode::EveryMillisecond)
        return kPollWaitMs;
    if (!deviceGone_ && link_.hasPendingWork())
        return 0;
    int wait = options_.idleWaitMs;
    if (const std::optional<std::uint32_t> due = link_.millisecondsUntilTimeout())
        wait = std::min(wait, clampToInt(*due));
    // A message waits while its announcement is on its way: look again soon, so that a second
    // message behind it gets its own announcement once the first has been taken. When the
    // announcement was taken since the last pass, the waiting message is announced at once.
    if (link_.hasMessage())
        wait = std::min(wait, announcementsInFlight_->load() > 0 ? kPollWaitMs : 0);
    if (deviceGone_)
        wait = std::clamp(wait, 1, kGoneWaitMs);
    return std::max(wait, 0);
}

void LinkWorker::announceMessages() {
    ResponseRouter* router = router_.load();
    if (!router || announcementsInFlight_->load() > 0 || !link_.hasMessage())
        return;
    QCoreApplication::postEvent(router, new LinkMessageEvent(announcementsInFlight_));
}

void LinkWorker::sleepFor(int milliseconds) {
    std::unique_lock lock(sleepMutex_);
    sleepWake_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                        [this] { return wakeRequested_ || !keepRunning_; });
    wakeRequested_ = false;
}

bool LinkWorker::takeMessageFor(const LinkMessageEvent& event, MessageBuffer& buffer) {
    if (event.isForwarded()) {
        buffer = event.message();
        return true;
    }
    return takeMessage(buffer);
}

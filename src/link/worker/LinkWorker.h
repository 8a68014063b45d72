#pragma once

#include "link/framing/FramedLink.h"
#include "link/hid/HidHandle.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <thread>

class Clock;
class HidDevice;
class LinkMessageEvent;
class ResponseRouter;

// The link worker: a thread that pumps HID reports between the logger and the framed link and
// tells the windows, through the ResponseRouter, when a message from the logger is waiting.
//
// While the logger is present and open, each pass of the loop writes at most one frame of the
// outgoing frame queue as a 17-byte report, reads at most one report into the incoming frame
// queue, runs one link step and one tick, and posts message 1124 when a complete message
// waits. While the logger is present but not open the worker sleeps 500 ms at a time; while
// no logger is present it sleeps 500 ms, cancels I/O and empties the frame queues each time.
// Messages that windows queue meanwhile stay queued and go out once a logger is open.
//
// A pass need not run every millisecond: when the link has nothing to do, the read waits until
// a report arrives, a window queues a message (which cancels the read) or the next link timer
// runs out. Nothing the link does depends on passes in which nothing happens, and a blocking
// wait costs almost no processor time. PumpMode::EveryMillisecond keeps the 1 ms passes.
//
// A read or write that finds the device gone (hung up, handle closed or never opened) makes
// the worker stop writing and keep its reads from returning at once, until the removal has
// been handled or a read succeeds again; the platform itself tells the device's removal to
// whoever follows device notices.
//
// Threads: start, stop, wake, sendMessage, takeMessage and hasMessage may be called from any
// thread; the link itself is driven by the worker thread alone. Start and stop belong to one
// owner. The HidDevice and the router must outlive the worker.
class LinkWorker {
public:
    enum class PumpMode { WaitForWork, EveryMillisecond };

    struct Options {
        PumpMode mode = PumpMode::WaitForWork;
        // The longest wait of a read while the link has nothing to do.
        int idleWaitMs = 500;
    };

    static constexpr int kPollWaitMs = 1;
    static constexpr int kNoLoggerSleepMs = 500;
    // A write the logger has not taken by then is given up; the link's acknowledgement
    // time-out then sends the message again.
    static constexpr int kWriteGiveUpMs = 800;
    // The longest wait of a read on a device that is gone.
    static constexpr int kGoneWaitMs = 100;
    // Stopping waits for the thread in steps of this many milliseconds.
    static constexpr int kStopStepMs = 100;

    LinkWorker(HidDevice& device, const Clock& clock);
    LinkWorker(HidDevice& device, const Clock& clock, Options options);
    // Stops the thread if it runs.
    ~LinkWorker();
    LinkWorker(const LinkWorker&) = delete;
    LinkWorker& operator=(const LinkWorker&) = delete;

    // Where 1124 is posted; null posts nothing (the messages stay queued).
    void setRouter(ResponseRouter* router) { router_ = router; }

    // Starts the link afresh (messages queued before are dropped), sets the keep-running flag
    // and starts the thread, one step below normal priority. Messages queued from now on are
    // kept.
    void start();
    // Clears the keep-running flag and ends the I/O in progress; the thread then ends.
    void requestStop();
    // Waits, in steps of 100 ms, until the thread has ended.
    void waitUntilStopped();
    void stop();
    // The worker running flag: set while the thread runs its loop.
    bool isRunning() const { return running_.load(); }

    // Ends the wait in progress (a read or a sleep) so that the worker looks at its state
    // again: after a logger has been opened, or after a test has moved its clock.
    void wake();

    // The windows' side of the link.
    bool sendMessage(std::span<const std::uint8_t> message, int retries);
    bool sendMessage(const std::uint8_t* bytes, int length, int retries);
    bool takeMessage(MessageBuffer& buffer, int* length = nullptr);
    // The message a 1124 stands for: the copy a forward carries, or else the oldest one
    // waiting here. False when there is none.
    bool takeMessageFor(const LinkMessageEvent& event, MessageBuffer& buffer);
    bool hasMessage() const { return link_.hasMessage(); }
    // A message of the windows' is queued, being sent or awaiting its acknowledgement.
    bool hasMessageInFlight() const { return link_.hasMessageInFlight(); }

    // For diagnostics: the thread, for instance to read its processor time.
    std::thread::native_handle_type nativeHandle() { return thread_.native_handle(); }

private:
    void run();
    void pump();
    void writeTurn();
    void readTurn(int waitMs);
    void announceMessages();
    int readWaitMs() const;
    void sleepFor(int milliseconds);
    void whileNoLogger();

    HidDevice& device_;
    FramedLink link_;
    const Options options_;
    std::atomic<ResponseRouter*> router_ = nullptr;

    std::atomic<bool> keepRunning_ = false;
    std::atomic<bool> running_ = false;
    std::thread thread_;

    std::mutex sleepMutex_;
    std::condition_variable sleepWake_;
    std::condition_variable stopped_;
    bool wakeRequested_ = false;

    // Announcements posted and not yet handled; while one is on its way, no other is posted.
    std::shared_ptr<std::atomic<int>> announcementsInFlight_;
    // The worker thread's own: the last read or write found the device gone.
    bool deviceGone_ = false;
};

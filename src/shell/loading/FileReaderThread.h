#pragma once

#include "link/worker/CompanionThread.h"
#include "shell/loading/FileReadRequestEvent.h"
#include "shell/loading/FileReadWorker.h"

#include <QThread>
#include <atomic>
#include <cstdint>
#include <memory>

class FileReadReportEvent;
class Log;

// The file reader thread: its own event loop, on which a FileReadWorker takes the requests
// 2024 and posts its reports 2025 to the main window.
//
// The hand-over: requestRead gives the reader the path of a log's file and a number for the
// read; the reader fills a buffer of its own and sends it with its done report. The log itself
// stays untouched until the main window, on its own thread, hands that report to takeReadLog,
// which puts the bytes into the log named by the read's number, or drops them when the main
// window no longer waits for that read. So only the thread that owns this object, the main
// window's, ever touches a log.
//
// Threads: every member is for the thread that owns the object (the main window's); the
// requests are posted, so they may also come from elsewhere.
class FileReaderThread final : public QThread, public CompanionThread {
    Q_OBJECT

public:
    // Stopping waits for the thread in steps of this many milliseconds.
    static constexpr int kStopStepMs = 100;

    explicit FileReaderThread(QObject* parent = nullptr);
    // Stops the thread if it runs.
    ~FileReaderThread() override;

    // Sets the application alive flag and starts the thread two steps below normal priority;
    // reports go to reportReceiver.
    void startThread(QObject* reportReceiver) override;
    // Clears the application alive flag, which ends a read and a handshake wait, and asks the
    // event loop to quit.
    void requestStop() override;
    // Waits, in steps of 100 ms, until the thread has ended.
    void waitUntilStopped() override;
    void stop();
    // The file thread running flag.
    bool isThreadRunning() const { return threadRunning_.load(); }

    // The main window's requests.
    // Posts 2024 Read for the file of log, which becomes the log being read. Null asks for a
    // read with nothing to load, which fails.
    void requestRead(Log* log);
    // Posts 2024 Close: closes the file that an aborted read left open.
    void requestClose();
    // Clears the reader busy flag and posts 2024 Close, as when the user selects another log
    // while one is read.
    void abortRead();
    // The user's cancel, or another log selected: gives the read asked for last up, whether its
    // request is still on its way, the file is being read or its done report waits, and has its
    // file closed. Returns the log it was for, which no report touches any more and which holds
    // what it held before the read; null when no read was asked for or its report was taken.
    Log* cancelRead();
    // Call it before destroying a log: if it is the log being read, its read is given up and
    // no report hands it anything.
    void releaseLog(Log* log);
    // The log of the last read asked for, until its failed or done report has been taken or it
    // has been released.
    Log* logBeingRead() const { return pending_.log; }
    // For the main window's handling of a failed or done report: the log whose read it ends,
    // which is no longer the log being read; for a done report the log now holds the file's
    // bytes as its raw text, its samples emptied, and is marked loaded. Null when the report
    // ends no read the main window still waits for (nothing was to be loaded, or the read was
    // given up or asked for again), and for a progress report.
    Log* takeReadLog(FileReadReportEvent& report);
    // Call it at the end of the handling of every 2025.
    void reportHandled(const FileReadReportEvent& report) { worker_->reportHandled(report); }

    FileReadWorker& worker() { return *worker_; }
    const FileReadWorker& worker() const { return *worker_; }

protected:
    void run() override;

private:
    struct PendingRead {
        Log* log = nullptr;
        std::uint64_t number = 0;
    };

    void post(FileReadRequestEvent::Request request, std::uint64_t readNumber = 0);
    void assertOwnThread() const;

    // Lives on this thread; deleted here once the thread has ended.
    std::unique_ptr<FileReadWorker> worker_;
    std::atomic<bool> threadRunning_ = false;
    // The owner's thread only.
    PendingRead pending_;
    std::uint64_t lastReadNumber_ = 0;
};

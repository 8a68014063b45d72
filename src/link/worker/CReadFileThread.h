#pragma once

#include "link/worker/FileReadWorker.h"

#include <QThread>
#include <atomic>
#include <memory>

class FileReadEvent;
class KVFile;

// The file reader thread: its own event loop, on which a FileReadWorker takes the requests
// 2024 and posts its reports 2025 to the main window (see FileReadWorker for the contract of a
// read and the rule that keeps the log alive while it is read).
//
// Threads: every member is for the thread that owns the object (the main window's); the
// requests are posted, so they may also come from elsewhere.
class CReadFileThread : public QThread {
    Q_OBJECT

public:
    // Stopping waits for the thread in steps of this many milliseconds.
    static constexpr int kStopStepMs = 100;

    explicit CReadFileThread(QObject* parent = nullptr);
    // Stops the thread if it runs.
    ~CReadFileThread() override;

    // Sets the application alive flag and starts the thread two steps below normal priority;
    // reports go to reportReceiver.
    void startThread(QObject* reportReceiver);
    // Clears the application alive flag, which ends a read and a handshake wait, and asks the
    // event loop to quit.
    void requestStop();
    // Waits, in steps of 100 ms, until the thread has ended.
    void waitUntilStopped();
    void stop();
    // The file thread running flag.
    bool isThreadRunning() const { return threadRunning_.load(); }

    // The main window's requests.
    // Sets the log to load and posts 2024/1.
    void requestRead(KVFile* log);
    // Posts 2024/3: closes the file that an aborted read left open.
    void requestClose();
    // Clears the reader busy flag and posts 2024/3, as when the user selects another log while
    // one is read.
    void abortRead();
    // See FileReadWorker::releaseLog: call it before destroying a log that may be read.
    void releaseLog(KVFile* log) { worker_->releaseLog(log); }
    // Call it at the end of the handling of every 2025.
    void reportHandled(const FileReadEvent& report) { worker_->reportHandled(report); }

    FileReadWorker& worker() { return *worker_; }
    const FileReadWorker& worker() const { return *worker_; }

protected:
    void run() override;

private:
    void post(int wParam);

    // Lives on this thread; deleted here once the thread has ended.
    std::unique_ptr<FileReadWorker> worker_;
    std::atomic<bool> threadRunning_ = false;
};

#pragma once

#include "logdata/RegularFile.h"

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

class FileReadEvent;
class KVFile;

// The file reader's work, on the file reader thread (CReadFileThread): on request 2024/1 it
// reads the file of the log to load in pieces of 100 bytes into the log's raw buffer and
// reports progress, error and the end to the main window with 2025.
//
// The log to load belongs to the main window, which sets it before it asks for a read. From
// the request on the reader writes the log's raw buffer, samples and loaded flag until it
// reports error or done, or until the main window takes the log back: abortRead() and
// releaseLog(). Meanwhile the main window leaves those parts of the log alone, and it must
// not destroy the log before releaseLog(log) has returned (or the thread has stopped).
//
// Threads: event() runs on the reader thread; every other member may be called from any.
class FileReadWorker : public QObject {
    Q_OBJECT

public:
    static constexpr int kPieceSize = 100;

    explicit FileReadWorker(QObject* parent = nullptr);
    ~FileReadWorker() override;

    // Where 2025 goes: the main window. Set it before the first request.
    void setReportReceiver(QObject* receiver) { reportReceiver_ = receiver; }
    void setLogToLoad(KVFile* log);
    KVFile* logToLoad() const;

    // The application alive flag: while it is clear no read goes on and no handshake is
    // awaited.
    void setAlive(bool alive);
    bool isAlive() const { return alive_.load(); }
    // The reader busy flag: a read is under way.
    bool isBusy() const { return busy_.load(); }
    // Ends a read at its next piece, as when the user selects another log; the file stays
    // open until request 2024/3.
    void abortRead();
    // Ends any read of log and forgets log as the log to load; once this returns the reader no
    // longer touches it.
    void releaseLog(KVFile* log);

    // The handshake flag: the reader waits until the main window has handled its last error
    // or done report.
    bool isWaitingForHandshake() const { return handshake_.load() != 0; }
    // Called by the main window when it has handled a 2025 report; ends the wait when the
    // report is the one awaited, and does nothing for any other.
    void reportHandled(const FileReadEvent& report);

    // True while a file is open (after a read that was aborted, until 2024/3).
    bool hasOpenFile() const { return fileOpen_.load(); }

protected:
    bool event(QEvent* event) override;

private:
    // Complete: all went well so far; Stopped: the read was ended from outside.
    enum class Outcome { Complete, Failed, Stopped };

    void read();
    Outcome readPieces(KVFile* log, std::int64_t length);
    Outcome startOnLog(KVFile* log, std::int64_t length);
    bool stillOn(const KVFile* log) const { return current_ == log; }
    void finish(KVFile* log, std::int64_t length);
    void closeFile();
    void fail(KVFile* log);
    void reportAndWait(int wParam, std::int64_t lParam);
    void post(int wParam, std::int64_t lParam, std::uint64_t handshake = 0);

    std::atomic<QObject*> reportReceiver_ = nullptr;
    std::atomic<bool> alive_ = false;
    std::atomic<bool> busy_ = false;
    std::atomic<bool> fileOpen_ = false;
    std::atomic<std::uint64_t> handshake_ = 0;
    std::uint64_t lastHandshake_ = 0;

    // Guards the log pointers and every touch of the log being read; the handshake wait
    // sleeps on it.
    mutable std::mutex mutex_;
    std::condition_variable handshakeDone_;
    KVFile* logToLoad_ = nullptr;
    KVFile* current_ = nullptr;

    RegularFile file_;
};

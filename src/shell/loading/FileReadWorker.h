#pragma once

#include "logdata/files/RegularFile.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class FileReadReportEvent;

// The file reader's work, on the file reader thread (FileReaderThread): on request 2024 it reads
// the file to load in pieces of 100 bytes into a buffer of its own, reports each piece to the
// main window with 2025 and, at the end, hands the whole buffer over with its done report. It
// never sees a log: what becomes of the bytes is the main window's business, on its own thread.
//
// Threads: event() runs on the reader thread; every other member may be called from any.
class FileReadWorker : public QObject {
    Q_OBJECT

public:
    static constexpr int kPieceSize = 100;

    // A file to read, and the number of the request that asked for it, which its failed or
    // done report names.
    struct FileToLoad {
        QString path;
        std::uint64_t number = 0;
    };

    // Called on the reader thread after each piece, with the number of bytes read so far.
    using PieceHook = std::function<void(std::int64_t bytesRead)>;

    explicit FileReadWorker(QObject* parent = nullptr);
    ~FileReadWorker() override;

    // Where 2025 goes: the main window. Set it before the first request.
    void setReportReceiver(QObject* receiver) { reportReceiver_ = receiver; }
    // What the next request 2024 reads; none makes it fail at once. It stays the file to load
    // after the read, until the next call or releaseRead.
    void setFileToLoad(std::optional<FileToLoad> file);
    bool hasFileToLoad() const;

    // The application alive flag: while it is clear no read goes on and no handshake is
    // awaited.
    void setAlive(bool alive);
    bool isAlive() const { return alive_.load(); }
    // The reader busy flag: a read is under way.
    bool isBusy() const { return busy_.load(); }
    // Ends a read at its next piece, as when the user selects another log; the read ends
    // without a report and the file stays open until request 2024 Close.
    void abortRead();
    // Ends the read of that number if it runs, and forgets its file as the file to load: no
    // report of that read is posted once this returns, also when its request 2024 is still on
    // its way (that request then finds no file of its number and does nothing).
    void releaseRead(std::uint64_t readNumber);

    // The handshake flag: the reader waits until the main window has handled its last failed
    // or done report.
    bool isWaitingForHandshake() const { return handshake_.load() != 0; }
    // Called by the main window when it has handled a 2025 report; ends the wait when the
    // report is the one awaited, and does nothing for any other.
    void reportHandled(const FileReadReportEvent& report);

    // True while a file is open (after a read that was aborted, until 2024 Close).
    bool hasOpenFile() const { return fileOpen_.load(); }

    // Runs after each piece of the reads that start from now on: a test changes the file under
    // the read, or ends the read, at a byte of its choosing.
    void setPieceHook(PieceHook hook);

protected:
    bool event(QEvent* event) override;

private:
    // Complete: all went well so far; Stopped: the read was ended from outside.
    enum class Outcome { Complete, Failed, Stopped };

    void read(std::uint64_t requestNumber);
    std::optional<FileToLoad> fileToLoad() const;
    Outcome readFile(std::unique_ptr<char[]>& bytes, std::int64_t length);
    Outcome readPieces(char* bytes, std::int64_t length, const PieceHook& hook);
    PieceHook pieceHook() const;
    bool stillOn(std::uint64_t readNumber) const { return current_.load() == readNumber; }
    void finish(std::uint64_t readNumber, std::unique_ptr<char[]> bytes, std::int64_t length);
    void closeFile();
    void fail(std::uint64_t readNumber);
    std::uint64_t nextHandshake() { return ++lastHandshake_; }
    void reportAndWait(std::unique_ptr<FileReadReportEvent> report);
    void post(std::unique_ptr<FileReadReportEvent> report);

    std::atomic<QObject*> reportReceiver_ = nullptr;
    std::atomic<bool> alive_ = false;
    std::atomic<bool> busy_ = false;
    std::atomic<bool> fileOpen_ = false;
    std::atomic<std::uint64_t> handshake_ = 0;
    std::uint64_t lastHandshake_ = 0;
    // The number of the read under way; 0 when none is, or when it has been released.
    std::atomic<std::uint64_t> current_ = 0;

    // Guards the file to load, the piece hook and the release of the read under way; the handshake
    // wait sleeps on it.
    mutable std::mutex mutex_;
    std::condition_variable handshakeDone_;
    std::optional<FileToLoad> fileToLoad_;
    PieceHook pieceHook_;

    RegularFile file_;
};

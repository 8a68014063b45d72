#include "link/worker/FileReadWorker.h"

#include "link/worker/FileReadEvent.h"
#include "logdata/KVFile.h"

#include <QCoreApplication>
#include <algorithm>
#include <climits>

FileReadWorker::FileReadWorker(QObject* parent) : QObject(parent) {}

FileReadWorker::~FileReadWorker() = default;

void FileReadWorker::setLogToLoad(KVFile* log) {
    const std::lock_guard lock(mutex_);
    logToLoad_ = log;
}

KVFile* FileReadWorker::logToLoad() const {
    const std::lock_guard lock(mutex_);
    return logToLoad_;
}

void FileReadWorker::setAlive(bool alive) {
    {
        const std::lock_guard lock(mutex_);
        alive_ = alive;
    }
    handshakeDone_.notify_all();
}

void FileReadWorker::abortRead() {
    busy_ = false;
}

void FileReadWorker::releaseLog(KVFile* log) {
    const std::lock_guard lock(mutex_);
    if (current_ == log) {
        current_ = nullptr;
        busy_ = false;
    }
    if (logToLoad_ == log)
        logToLoad_ = nullptr;
}

void FileReadWorker::reportHandled(const FileReadEvent& report) {
    if (report.handshake() == 0)
        return;
    {
        const std::lock_guard lock(mutex_);
        if (handshake_ == report.handshake())
            handshake_ = 0;
    }
    handshakeDone_.notify_all();
}

bool FileReadWorker::event(QEvent* event) {
    if (event->type() != FileReadEvent::kRequestType)
        return QObject::event(event);
    switch (static_cast<FileReadEvent*>(event)->wParam()) {
    case FileReadEvent::Read:
        read();
        break;
    case FileReadEvent::Close:
        closeFile();
        break;
    default:
        break;
    }
    return true;
}

void FileReadWorker::read() {
    KVFile* log = nullptr;
    QString path;
    {
        const std::lock_guard lock(mutex_);
        log = logToLoad_;
        if (log) {
            log->setWorkerReadCount(0);
            path = log->path();
            current_ = log;
        }
    }
    if (!log) {
        reportAndWait(FileReadEvent::Error, 0);
        return;
    }
    busy_ = true;
    closeFile();
    // Only a regular file: a pipe named like a log would hold the reader forever, a device
    // such as /dev/zero never end.
    if (!file_.open(path)) {
        fail(log);
        return;
    }
    fileOpen_ = true;
    const std::int64_t length = file_.size();
    Outcome outcome = startOnLog(log, length);
    if (outcome == Outcome::Complete)
        outcome = readPieces(log, length);
    if (outcome == Outcome::Failed)
        fail(log);
    else if (outcome == Outcome::Complete && busy_ && alive_)
        finish(log, length);
    else if (busy_) // the program is closing
        closeFile();
    // Otherwise the main window has taken the log back; its 2024/3 closes the file.
    const std::lock_guard lock(mutex_);
    if (current_ == log)
        current_ = nullptr;
}

FileReadWorker::Outcome FileReadWorker::startOnLog(KVFile* log, std::int64_t length) {
    // The raw buffer counts its bytes in an int.
    if (length < 0 || length > INT_MAX)
        return Outcome::Failed;
    const std::lock_guard lock(mutex_);
    if (!stillOn(log))
        return Outcome::Stopped;
    log->clearSamples();
    return log->putBytes(0, length, nullptr) ? Outcome::Complete : Outcome::Failed;
}

FileReadWorker::Outcome FileReadWorker::readPieces(KVFile* log, std::int64_t length) {
    QByteArray piece;
    piece.reserve(kPieceSize);
    std::int64_t position = 0;
    std::int64_t counter = 0;
    while (busy_ && alive_ && position < length) {
        const std::int64_t size = std::min<std::int64_t>(kPieceSize, length - position);
        // A file that shrinks under the read fails like any other read error.
        piece.clear();
        if (!file_.read(piece, size) || piece.size() != size)
            return Outcome::Failed;
        {
            const std::lock_guard lock(mutex_);
            if (!stillOn(log))
                return Outcome::Stopped;
            if (!log->putBytes(position, size, piece.constData()))
                return Outcome::Failed;
        }
        position += size;
        post(FileReadEvent::Progress, counter);
        ++counter;
    }
    return position == length ? Outcome::Complete : Outcome::Stopped;
}

void FileReadWorker::finish(KVFile* log, std::int64_t length) {
    {
        const std::lock_guard lock(mutex_);
        if (!stillOn(log))
            return;
        log->setLoaded(true);
        current_ = nullptr;
    }
    busy_ = false;
    closeFile();
    reportAndWait(FileReadEvent::Done, length);
}

void FileReadWorker::closeFile() {
    file_.close();
    fileOpen_ = false;
}

void FileReadWorker::fail(KVFile* log) {
    // The reader lets go of the log and the file before the main window hears of the error;
    // a log that the main window has already taken back gets no report.
    bool released = false;
    {
        const std::lock_guard lock(mutex_);
        released = current_ != log;
        current_ = nullptr;
    }
    busy_ = false;
    closeFile();
    if (!released)
        reportAndWait(FileReadEvent::Error, 0);
}

void FileReadWorker::reportAndWait(int wParam, std::int64_t lParam) {
    // Without a main window nobody would end the wait.
    if (!reportReceiver_.load())
        return;
    const std::uint64_t handshake = ++lastHandshake_;
    handshake_ = handshake;
    post(wParam, lParam, handshake);
    std::unique_lock lock(mutex_);
    handshakeDone_.wait(lock, [&] { return handshake_ != handshake || !alive_; });
    if (handshake_ == handshake)
        handshake_ = 0;
}

void FileReadWorker::post(int wParam, std::int64_t lParam, std::uint64_t handshake) {
    if (QObject* receiver = reportReceiver_.load())
        QCoreApplication::postEvent(
            receiver, new FileReadEvent(FileReadEvent::kReportType, wParam, lParam, handshake));
}

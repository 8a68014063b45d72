#include "shell/loading/FileReadWorker.h"

#include "shell/loading/FileReadReportEvent.h"
#include "shell/loading/FileReadRequestEvent.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>
#include <new>

FileReadWorker::FileReadWorker(QObject* parent) : QObject(parent) {}

FileReadWorker::~FileReadWorker() = default;

void FileReadWorker::setFileToLoad(std::optional<FileToLoad> file) {
    const std::lock_guard lock(mutex_);
    fileToLoad_ = std::move(file);
}

bool FileReadWorker::hasFileToLoad() const {
    const std::lock_guard lock(mutex_);
    return fileToLoad_.has_value();
}

std::optional<FileReadWorker::FileToLoad> FileReadWorker::fileToLoad() const {
    const std::lock_guard lock(mutex_);
    return fileToLoad_;
}

void FileReadWorker::setPieceHook(PieceHook hook) {
    const std::lock_guard lock(mutex_);
    pieceHook_ = std::move(hook);
}

FileReadWorker::PieceHook FileReadWorker::pieceHook() const {
    const std::lock_guard lock(mutex_);
    return pieceHook_;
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

void FileReadWorker::releaseRead(std::uint64_t readNumber) {
    // Under the lock, so that a failed or done report, which the reader posts under it too,
    // is either posted before this returns or not at all.
    const std::lock_guard lock(mutex_);
    if (current_ == readNumber) {
        current_ = 0;
        busy_ = false;
    }
    if (fileToLoad_ && fileToLoad_->number == readNumber)
        fileToLoad_.reset();
}

void FileReadWorker::reportHandled(const FileReadReportEvent& report) {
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
    if (event->type() != FileReadRequestEvent::kType)
        return QObject::event(event);
    switch (static_cast<FileReadRequestEvent*>(event)->request()) {
    case FileReadRequestEvent::Request::Read:
        read(static_cast<FileReadRequestEvent*>(event)->readNumber());
        break;
    case FileReadRequestEvent::Request::Close:
        closeFile();
        break;
    }
    return true;
}

void FileReadWorker::read(std::uint64_t requestNumber) {
    const std::optional<FileToLoad> file = fileToLoad();
    // Overtaken by a later request, or given up before the reader took it.
    if (requestNumber != (file ? file->number : FileReadReportEvent::kNoRead))
        return;
    if (!file) {
        reportAndWait(FileReadReportEvent::failed(FileReadReportEvent::kNoRead, nextHandshake()));
        return;
    }
    current_ = file->number;
    busy_ = true;
    closeFile();
    // Only a regular file: a pipe named like a log would hold the reader forever, a device
    // such as /dev/zero never end.
    if (!file_.open(file->path)) {
        fail(file->number);
        return;
    }
    fileOpen_ = true;
    const std::int64_t length = file_.size();
    std::unique_ptr<char[]> bytes;
    const Outcome outcome = readFile(bytes, length);
    if (outcome == Outcome::Failed)
        fail(file->number);
    else if (outcome == Outcome::Complete && busy_ && alive_)
        finish(file->number, std::move(bytes), length);
    else if (busy_) // the program is closing
        closeFile();
    // Otherwise the main window has given the read up; its 2024 Close closes the file.
    std::uint64_t number = file->number;
    current_.compare_exchange_strong(number, 0);
}

FileReadWorker::Outcome FileReadWorker::readFile(std::unique_ptr<char[]>& bytes,
                                                 std::int64_t length) {
    // A log's raw text counts its bytes in an int.
    if (length < 0 || length > RegularFile::kMaxSize)
        return Outcome::Failed;
    try {
        bytes = std::make_unique_for_overwrite<char[]>(std::size_t(length));
    } catch (const std::bad_alloc&) {
        return Outcome::Failed;
    }
    return readPieces(bytes.get(), length, pieceHook());
}

// The length is the file's when it was opened. A file that is written to while it is read (a
// logger rewriting its CSV file, a copy still under way) would give a log of part old and part
// new text, cut short or missing its end: the file must be the one opened, as it was then, when
// its last byte has been read, else the read fails with the reason that it changed.
FileReadWorker::Outcome FileReadWorker::readPieces(char* bytes, std::int64_t length,
                                                   const PieceHook& hook) {
    QByteArray piece;
    piece.reserve(kPieceSize);
    std::int64_t position = 0;
    std::int64_t counter = 0;
    while (busy_ && alive_ && position < length) {
        const std::int64_t size = std::min<std::int64_t>(kPieceSize, length - position);
        piece.clear();
        if (!file_.read(piece, size))
            return Outcome::Failed;
        if (piece.size() != size) {
            file_.checkUnchanged(); // cut short under the read: the reason says so
            return Outcome::Failed;
        }
        std::memcpy(bytes + position, piece.constData(), std::size_t(size));
        position += size;
        post(FileReadReportEvent::progress(counter));
        ++counter;
        if (hook)
            hook(position);
    }
    if (position != length)
        return Outcome::Stopped;
    return file_.checkUnchanged() ? Outcome::Complete : Outcome::Failed;
}

void FileReadWorker::finish(std::uint64_t readNumber, std::unique_ptr<char[]> bytes,
                            std::int64_t length) {
    busy_ = false;
    closeFile();
    reportAndWait(FileReadReportEvent::done(readNumber, std::move(bytes), length, nextHandshake()));
}

void FileReadWorker::closeFile() {
    file_.close();
    fileOpen_ = false;
}

void FileReadWorker::fail(std::uint64_t readNumber) {
    const RegularFile::Failure failure = file_.failure();
    // The reader lets go of the file before the main window hears of the error.
    busy_ = false;
    closeFile();
    reportAndWait(FileReadReportEvent::failed(readNumber, nextHandshake(), failure));
}

void FileReadWorker::reportAndWait(std::unique_ptr<FileReadReportEvent> report) {
    const std::uint64_t handshake = report->handshake();
    const std::uint64_t readNumber = report->readNumber();
    std::unique_lock lock(mutex_);
    // Without a main window nobody would end the wait; a read the main window has given up
    // gets no report.
    if (!reportReceiver_.load() ||
        (readNumber != FileReadReportEvent::kNoRead && !stillOn(readNumber)))
        return;
    current_ = 0;
    handshake_ = handshake;
    post(std::move(report));
    handshakeDone_.wait(lock, [&] { return handshake_ != handshake || !alive_; });
    if (handshake_ == handshake)
        handshake_ = 0;
}

void FileReadWorker::post(std::unique_ptr<FileReadReportEvent> report) {
    if (QObject* receiver = reportReceiver_.load())
        QCoreApplication::postEvent(receiver, report.release());
}

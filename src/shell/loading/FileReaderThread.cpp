#include "shell/loading/FileReaderThread.h"

#include "link/worker/ThreadPriority.h"
#include "logdata/record/Log.h"
#include "shell/loading/FileReadReportEvent.h"

#include <QCoreApplication>

FileReaderThread::FileReaderThread(QObject* parent)
    : QThread(parent), worker_(std::make_unique<FileReadWorker>()) {
    worker_->moveToThread(this);
}

FileReaderThread::~FileReaderThread() {
    stop();
}

void FileReaderThread::startThread(QObject* reportReceiver) {
    if (isRunning())
        return;
    worker_->setReportReceiver(reportReceiver);
    // Set here rather than by the thread, so that a stop that comes before the thread has got
    // going is not undone by it.
    worker_->setAlive(true);
    threadRunning_ = true;
    start(QThread::LowestPriority);
}

void FileReaderThread::requestStop() {
    worker_->setAlive(false);
    quit();
}

void FileReaderThread::waitUntilStopped() {
    while (!wait(kStopStepMs)) {
    }
    threadRunning_ = false;
}

void FileReaderThread::stop() {
    requestStop();
    waitUntilStopped();
}

void FileReaderThread::requestRead(Log* log) {
    assertOwnThread();
    if (log) {
        pending_ = {log, ++lastReadNumber_};
        worker_->setFileToLoad(FileReadWorker::FileToLoad{log->path(), pending_.number});
    } else {
        pending_ = {};
        worker_->setFileToLoad(std::nullopt);
    }
    post(FileReadRequestEvent::Request::Read, pending_.number);
}

void FileReaderThread::requestClose() {
    post(FileReadRequestEvent::Request::Close);
}

void FileReaderThread::abortRead() {
    worker_->abortRead();
    requestClose();
}

Log* FileReaderThread::cancelRead() {
    Log* log = pending_.log;
    if (!log)
        return nullptr;
    releaseLog(log);
    requestClose();
    return log;
}

void FileReaderThread::releaseLog(Log* log) {
    assertOwnThread();
    if (!log || pending_.log != log)
        return;
    worker_->releaseRead(pending_.number);
    pending_ = {};
}

Log* FileReaderThread::takeReadLog(FileReadReportEvent& report) {
    assertOwnThread();
    if (report.what() == FileReadReportEvent::What::Progress || !pending_.log ||
        report.readNumber() != pending_.number)
        return nullptr;
    Log* log = std::exchange(pending_, {}).log;
    if (report.what() == FileReadReportEvent::What::Done) {
        log->clearSamples();
        log->takeRaw(report.takeBytes(), int(report.fileLength()));
        log->setLoaded(true);
    }
    return log;
}

void FileReaderThread::run() {
    threadRunning_ = true;
    // Two steps below normal; Qt's own priority has no effect on Linux's normal scheduling.
    lowerCurrentThreadPriority(2);
    exec();
    threadRunning_ = false;
}

void FileReaderThread::post(FileReadRequestEvent::Request request, std::uint64_t readNumber) {
    QCoreApplication::postEvent(worker_.get(), new FileReadRequestEvent(request, readNumber));
}

// The logs are the main window's: a call from another thread would touch one beside it.
void FileReaderThread::assertOwnThread() const {
    Q_ASSERT_X(QThread::currentThread() == thread(), "FileReaderThread",
               "logs are handed over on the thread that owns the reader");
}

#include "link/worker/CReadFileThread.h"

#include "link/worker/FileReadEvent.h"
#include "link/worker/ThreadPriority.h"

#include <QCoreApplication>

CReadFileThread::CReadFileThread(QObject* parent)
    : QThread(parent), worker_(std::make_unique<FileReadWorker>()) {
    worker_->moveToThread(this);
}

CReadFileThread::~CReadFileThread() {
    stop();
}

void CReadFileThread::startThread(QObject* reportReceiver) {
    if (isRunning())
        return;
    worker_->setReportReceiver(reportReceiver);
    // Set here rather than by the thread, so that a stop that comes before the thread has got
    // going is not undone by it.
    worker_->setAlive(true);
    threadRunning_ = true;
    start(QThread::LowestPriority);
}

void CReadFileThread::requestStop() {
    worker_->setAlive(false);
    quit();
}

void CReadFileThread::waitUntilStopped() {
    while (!wait(kStopStepMs)) {
    }
    threadRunning_ = false;
}

void CReadFileThread::stop() {
    requestStop();
    waitUntilStopped();
}

void CReadFileThread::requestRead(KVFile* log) {
    worker_->setLogToLoad(log);
    post(FileReadEvent::Read);
}

void CReadFileThread::requestClose() {
    post(FileReadEvent::Close);
}

void CReadFileThread::abortRead() {
    worker_->abortRead();
    requestClose();
}

void CReadFileThread::run() {
    threadRunning_ = true;
    // Two steps below normal; Qt's own priority has no effect on Linux's normal scheduling.
    lowerCurrentThreadPriority(2);
    exec();
    threadRunning_ = false;
}

void CReadFileThread::post(int wParam) {
    QCoreApplication::postEvent(worker_.get(), FileReadEvent::request(wParam));
}

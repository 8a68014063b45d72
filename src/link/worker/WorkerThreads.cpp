#include "link/worker/WorkerThreads.h"

#include "link/hid/HidDevice.h"
#include "link/worker/CompanionThread.h"
#include "link/worker/LinkWorker.h"

WorkerThreads::WorkerThreads(HidDevice& device, LinkWorker& linkWorker, CompanionThread* companion)
    : device_(device), linkWorker_(linkWorker), companion_(companion) {}

void WorkerThreads::start(QObject* mainWindow) {
    linkWorker_.start();
    if (companion_)
        companion_->startThread(mainWindow);
}

void WorkerThreads::stop() {
    if (companion_)
        companion_->requestStop();
    linkWorker_.requestStop();
    linkWorker_.waitUntilStopped();
    if (companion_)
        companion_->waitUntilStopped();
    device_.markClosed();
}

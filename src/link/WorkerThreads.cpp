#include "link/WorkerThreads.h"

#include "link/CReadFileThread.h"
#include "link/HidDevice.h"
#include "link/LinkWorker.h"

WorkerThreads::WorkerThreads(HidDevice& device, LinkWorker& linkWorker, CReadFileThread& fileReader)
    : device_(device), linkWorker_(linkWorker), fileReader_(fileReader) {}

void WorkerThreads::start(QObject* mainWindow) {
    linkWorker_.start();
    fileReader_.startThread(mainWindow);
}

void WorkerThreads::stop() {
    fileReader_.requestStop();
    linkWorker_.requestStop();
    linkWorker_.waitUntilStopped();
    fileReader_.waitUntilStopped();
    device_.markClosed();
}

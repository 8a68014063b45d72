#include "link/worker/WorkerThreads.h"

#include "link/hid/HidDevice.h"
#include "link/worker/FileReaderThread.h"
#include "link/worker/LinkWorker.h"

WorkerThreads::WorkerThreads(HidDevice& device, LinkWorker& linkWorker,
                             FileReaderThread& fileReader)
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

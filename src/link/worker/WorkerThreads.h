#pragma once

class FileReaderThread;
class HidDevice;
class LinkWorker;
class QObject;

// The start and the stop of the two threads beside the user-interface thread, in the order the
// program keeps: the link worker starts once the main window has searched for and opened the
// logger, then the file reader; at close the file reader is told to stop first, then the link
// worker, both are waited for, and the logger's present and open flags are cleared last.
class WorkerThreads {
public:
    WorkerThreads(HidDevice& device, LinkWorker& linkWorker, FileReaderThread& fileReader);

    // mainWindow gets the file reader's reports.
    void start(QObject* mainWindow);
    void stop();

private:
    HidDevice& device_;
    LinkWorker& linkWorker_;
    FileReaderThread& fileReader_;
};

#pragma once

class CompanionThread;
class HidDevice;
class LinkWorker;
class QObject;

// The start and the stop of the threads beside the user-interface thread, in the order the
// program keeps: the link worker starts once the main window has searched for and opened the
// logger, then the companion (the window's file reader); at close the companion is told to stop
// first, then the link worker, both are waited for, and the logger's present and open flags are
// cleared last. The tool's device commands have no companion.
class WorkerThreads {
public:
    WorkerThreads(HidDevice& device, LinkWorker& linkWorker, CompanionThread* companion = nullptr);

    // mainWindow gets the companion's reports.
    void start(QObject* mainWindow);
    void stop();

private:
    HidDevice& device_;
    LinkWorker& linkWorker_;
    CompanionThread* companion_;
};

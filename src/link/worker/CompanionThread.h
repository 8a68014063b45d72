#pragma once

class QObject;

// A thread of the program that starts after the link worker and stops around it (asked to
// stop before it, waited for after it), such as the window's file reader, which lives above
// the link.
class CompanionThread {
public:
    // reportReceiver gets the thread's reports.
    virtual void startThread(QObject* reportReceiver) = 0;
    virtual void requestStop() = 0;
    virtual void waitUntilStopped() = 0;

protected:
    CompanionThread() = default;
    ~CompanionThread() = default;
    CompanionThread(const CompanionThread&) = default;
    CompanionThread& operator=(const CompanionThread&) = default;
};

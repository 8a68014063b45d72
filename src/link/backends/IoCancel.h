#pragma once

// A cancel request that a blocked poll can wait on beside its file descriptor: raised from any
// thread, it stays raised until taken, so a cancel that comes just before an operation still
// ends that operation.
class IoCancel {
public:
    IoCancel();
    ~IoCancel();
    IoCancel(const IoCancel&) = delete;
    IoCancel& operator=(const IoCancel&) = delete;

    void raise();
    // True, and lowered again, when it was raised.
    bool take();
    // Readable while raised; -1 when the system gave no descriptor (then polls see no cancel
    // and take() still works).
    int fd() const { return fd_; }
    // Waits up to waitMs for a cancel; true when one came (and was taken).
    bool wait(int waitMs);

private:
    int fd_;
};

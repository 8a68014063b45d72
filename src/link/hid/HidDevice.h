#pragma once

#include "link/hid/HidHandle.h"
#include "link/hid/HidPlatform.h"
#include "link/hid/Notice.h"

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class DeviceChangeEvent;
class QObject;

// The logger among the machine's HID interfaces: the search, the open, the arrival and removal
// notices and the present and open flags, for one logger at a time.
//
// Threads: the search, the open, the notices and markClosed run on the thread that follows
// device notices; the link worker reads the flags and does its I/O through readReport,
// writeReport, cancelIo and resetIoState. Closing on removal clears the flags first, then
// cancels and closes the handles; a read or write still running on the worker ends first.
class HidDevice {
public:
    static constexpr std::uint16_t kLoggerVendorId = 0x0471;
    static constexpr std::uint16_t kLoggerProductId = 0xFFF0;

    struct FoundInterface {
        QString path;
        HidAttributes attributes;
        HidAccess access = HidAccess::Granted;
    };

    // Shows a text as a message box without caption and with an OK button only.
    using MessageHook = std::function<void(const QString& text)>;

    explicit HidDevice(HidPlatform& platform);
    ~HidDevice();
    HidDevice(const HidDevice&) = delete;
    HidDevice& operator=(const HidDevice&) = delete;

    // Device notices of the platform go to receiver as DeviceChangeEvent from now on.
    void registerForNotices(QObject* receiver);
    void setMessageHook(MessageHook hook) { messageHook_ = std::move(hook); }

    // Looks for the first interface with the logger's identifiers. On success sets the present
    // flag, the device path, the query handle and the report lengths.
    bool findLogger();
    // Opens the read and write handles on the device path and sets the open flag. Failures are
    // not reported to the user (reads and writes then return Gone); the result tells whether
    // both handles opened, for callers that want to say so. A logger this user has no rights
    // to is the exception: it is marked access-denied and the open flag stays clear, so the
    // worker leaves it alone.
    bool openLogger();
    // An arrival opens the logger when none is present and the search finds it; a removal, or
    // an arrival that is not the logger, closes the logger when the notice is about its
    // interface.
    Notice handleDeviceNotice(const DeviceChangeEvent& notice);

    bool isPresent() const { return present_.load(); }
    bool isOpen() const { return open_.load(); }
    // The logger found last could not be opened for lack of rights; until it is removed.
    bool isAccessDenied() const { return accessDenied_; }
    // Clears the open and present flags, at program end; the handles stay until destruction.
    void markClosed();

    QString devicePath() const { return devicePath_; }
    // From the capabilities of the logger's interface. The handles always exchange the
    // 17-byte reports of HidReport, whatever the platform's own lengths are.
    std::uint16_t inputReportLength() const { return inputReportLength_.load(); }
    std::uint16_t outputReportLength() const { return outputReportLength_.load(); }

    // The link worker's side.
    HidReadResult readReport(HidReport& report, int waitMs);
    HidWriteResult writeReport(const HidReport& report, int waitMs);
    // Ends the read and write in progress (or the next ones). Safe from any thread, so a thread
    // that queues a message may use it to wake a worker that waits in a read.
    void cancelIo();
    void cancelRead();
    // Forgets cancels that found nothing to end, so the next read and write run in full.
    void resetIoState();

    // Every interface of the platform with the logger's identifiers, in the platform's order.
    static std::vector<FoundInterface> listLoggers(HidPlatform& platform, const MessageHook& hook);
    static bool isLogger(const HidAttributes& attributes);
    // The text shown when the memory for an interface's details cannot be had.
    static QString memoryFailureText(int lang);

private:
    struct Handles {
        std::shared_ptr<HidHandle> query;
        std::shared_ptr<HidHandle> read;
        std::shared_ptr<HidHandle> write;
    };

    void closeLogger();
    void closeQueryHandle();
    std::shared_ptr<HidHandle> readHandle() const;
    std::shared_ptr<HidHandle> writeHandle() const;

    HidPlatform& platform_;
    MessageHook messageHook_;
    bool registered_ = false;
    bool accessDenied_ = false;
    std::atomic<bool> present_ = false;
    std::atomic<bool> open_ = false;
    QString devicePath_;
    // Written by the search, read by the worker too.
    std::atomic<std::uint16_t> inputReportLength_ = 0;
    std::atomic<std::uint16_t> outputReportLength_ = 0;
    // Guards the handle pointers only, never held during I/O.
    mutable std::mutex handlesMutex_;
    Handles handles_;
};

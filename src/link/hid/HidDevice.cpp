#include "link/hid/HidDevice.h"

#include "link/hid/DeviceChangeEvent.h"
#include "link/hid/HidPlatform.h"
#include "logdata/values/TextTables.h"

#include <chrono>
#include <new>
#include <thread>
#include <utility>

namespace {

// The search's one message is in Chinese whatever the language.
constexpr TextPair kMemoryFailure = {u"失败内存分配", u"失败内存分配"};

bool samePath(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// An open that cannot even get the memory for its handle fails like any other open.
template <typename Open> std::shared_ptr<HidHandle> openQuietly(Open open) {
    try {
        return open();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void closeHandle(const std::shared_ptr<HidHandle>& handle) {
    if (handle)
        handle->close();
}

void cancelHandle(const std::shared_ptr<HidHandle>& handle) {
    if (handle)
        handle->cancel();
}

// Without a usable handle there is nothing to wait on; waiting out the time keeps a worker
// that keeps asking from spinning.
void waitWithoutHandle(int waitMs) {
    if (waitMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
}

} // namespace

HidDevice::HidDevice(HidPlatform& platform) : platform_(platform) {}

HidDevice::~HidDevice() {
    if (registered_)
        platform_.watchDevices(nullptr);
    const Handles handles = std::exchange(handles_, {});
    cancelHandle(handles.read);
    cancelHandle(handles.write);
    closeHandle(handles.query);
    closeHandle(handles.read);
    closeHandle(handles.write);
}

void HidDevice::registerForNotices(QObject* receiver) {
    platform_.watchDevices(receiver);
    registered_ = receiver != nullptr;
}

bool HidDevice::findLogger() {
    // A query handle left from an earlier search would otherwise stay open for good.
    closeQueryHandle();
    const QStringList paths = platform_.listInterfaces();
    for (const QString& path : paths) {
        try {
            const std::shared_ptr<HidHandle> query = platform_.openForQuery(path);
            if (!query)
                continue;
            const std::optional<HidAttributes> attributes = query->attributes();
            if (!attributes || !isLogger(*attributes)) {
                query->close();
                continue;
            }
            const std::optional<HidCapabilities> caps = query->capabilities();
            inputReportLength_ = caps ? caps->inputReportLength : 0;
            outputReportLength_ = caps ? caps->outputReportLength : 0;
            devicePath_ = path;
            {
                const std::lock_guard lock(handlesMutex_);
                handles_.query = query;
            }
            present_ = true;
            return true;
        } catch (const std::bad_alloc&) {
            // The interface is skipped; the search goes on with the next one.
            if (messageHook_)
                messageHook_(memoryFailureText(Language::index()));
        }
    }
    return false;
}

bool HidDevice::openLogger() {
    const QString path = devicePath_;
    std::shared_ptr<HidHandle> read = openQuietly([&] { return platform_.openForRead(path); });
    std::shared_ptr<HidHandle> write = openQuietly([&] { return platform_.openForWrite(path); });
    const bool opened = read && write;
    accessDenied_ = !opened && platform_.accessOf(path) == HidAccess::Denied;
    Handles old;
    {
        const std::lock_guard lock(handlesMutex_);
        old.read = std::exchange(handles_.read, std::move(read));
        old.write = std::exchange(handles_.write, std::move(write));
    }
    // Handles of an earlier open that was never closed are released, not leaked.
    closeHandle(old.read);
    closeHandle(old.write);
    open_ = !accessDenied_;
    return opened;
}

Notice HidDevice::handleDeviceNotice(const DeviceChangeEvent& notice) {
    using Change = DeviceChangeEvent::Change;
    if (notice.change() == Change::Arrival) {
        if (present_)
            return Notice::NothingChanged;
        if (findLogger()) {
            openLogger();
            return accessDenied_ ? Notice::AccessDenied : Notice::LoggerOpened;
        }
        // An arrival that is not the logger is handled like a removal notice.
    } else if (notice.change() != Change::Removal) {
        return Notice::NothingChanged;
    }
    const bool ours = notice.subject() == DeviceChangeEvent::Subject::DeviceInterface &&
                      samePath(notice.path(), devicePath_);
    if (ours && (open_ || accessDenied_))
        closeLogger();
    else if (accessDenied_)
        return Notice::NothingChanged; // the logger that keeps the user out is still there
    return Notice::NoLogger;
}

void HidDevice::markClosed() {
    accessDenied_ = false;
    open_ = false;
    present_ = false;
}

HidReadResult HidDevice::readReport(HidReport& report, int waitMs) {
    const std::shared_ptr<HidHandle> handle = readHandle();
    if (!handle) {
        waitWithoutHandle(waitMs);
        return HidReadResult::Gone;
    }
    return handle->read(report, waitMs);
}

HidWriteResult HidDevice::writeReport(const HidReport& report, int waitMs) {
    const std::shared_ptr<HidHandle> handle = writeHandle();
    if (!handle) {
        waitWithoutHandle(waitMs);
        return HidWriteResult::Gone;
    }
    return handle->write(report, waitMs);
}

void HidDevice::cancelIo() {
    cancelHandle(readHandle());
    cancelHandle(writeHandle());
}

void HidDevice::cancelRead() {
    cancelHandle(readHandle());
}

void HidDevice::resetIoState() {
    for (const std::shared_ptr<HidHandle>& handle : {readHandle(), writeHandle()}) {
        if (handle)
            handle->clearCancel();
    }
}

std::vector<HidDevice::FoundInterface> HidDevice::listLoggers(HidPlatform& platform,
                                                              const MessageHook& hook) {
    std::vector<FoundInterface> found;
    const QStringList paths = platform.listInterfaces();
    for (const QString& path : paths) {
        try {
            const std::shared_ptr<HidHandle> query = platform.openForQuery(path);
            if (!query)
                continue;
            const std::optional<HidAttributes> attributes = query->attributes();
            query->close();
            if (attributes && isLogger(*attributes))
                found.push_back({path, *attributes, platform.accessOf(path)});
        } catch (const std::bad_alloc&) {
            if (hook)
                hook(memoryFailureText(Language::index()));
        }
    }
    return found;
}

bool HidDevice::isLogger(const HidAttributes& attributes) {
    return attributes.vendorId == kLoggerVendorId && attributes.productId == kLoggerProductId;
}

QString HidDevice::memoryFailureText(int lang) {
    return kMemoryFailure.get(lang);
}

void HidDevice::closeLogger() {
    // The worker stops issuing I/O once it sees the flags clear; a read or write it has
    // already begun is cancelled and has ended before each handle is released.
    accessDenied_ = false;
    open_ = false;
    present_ = false;
    Handles old;
    {
        const std::lock_guard lock(handlesMutex_);
        old = std::exchange(handles_, {});
    }
    cancelHandle(old.read);
    cancelHandle(old.write);
    closeHandle(old.query);
    closeHandle(old.read);
    closeHandle(old.write);
}

void HidDevice::closeQueryHandle() {
    std::shared_ptr<HidHandle> old;
    {
        const std::lock_guard lock(handlesMutex_);
        old = std::exchange(handles_.query, nullptr);
    }
    closeHandle(old);
}

std::shared_ptr<HidHandle> HidDevice::readHandle() const {
    const std::lock_guard lock(handlesMutex_);
    return handles_.read;
}

std::shared_ptr<HidHandle> HidDevice::writeHandle() const {
    const std::lock_guard lock(handlesMutex_);
    return handles_.write;
}

#pragma once

#include "link/hid/HidHandle.h"

#include <QString>
#include <atomic>
#include <memory>
#include <mutex>

class DeviceNoticePoster;
class IoCancel;
class IoDeadline;
typedef struct hid_device_ hid_device;

// One hidraw node opened through hidapi, shared by the read and the write handle of a logger.
class HidapiDevice {
public:
    // hidapi cannot be woken inside a read; reads wait in slices this long, so a cancel ends
    // a read within one slice.
    static constexpr int kReadSliceMs = 20;

    static std::shared_ptr<HidapiDevice> open(const QString& path,
                                              std::shared_ptr<DeviceNoticePoster> poster);
    ~HidapiDevice();
    HidapiDevice(const HidapiDevice&) = delete;
    HidapiDevice& operator=(const HidapiDevice&) = delete;

    bool isGone() const { return gone_.load(); }
    HidReadResult read(HidReport& report, const IoDeadline& deadline, IoCancel& cancel);
    // hidraw writes cannot be bounded: the kernel ends them, whatever the deadline.
    HidWriteResult write(const HidReport& report, const IoDeadline& deadline, IoCancel& cancel);

    // hidraw hands over the report of a device without report ids without the id byte: the
    // 16 data bytes go after a report id 0, into the 17-byte form of the logger's reports.
    static HidReport reportFromInput(const std::uint8_t* data, std::size_t length);

private:
    HidapiDevice(hid_device* device, const QString& path,
                 std::shared_ptr<DeviceNoticePoster> poster);
    // -1 from hidapi is a poll error, a hang-up or a failed read; it counts as the device gone
    // when a second read that does not wait fails as well (a hang-up stays, an interrupted
    // poll does not).
    int readOnce(std::uint8_t* buffer, std::size_t size, int waitMs);
    void markGone();

    hid_device* device_;
    QString path_;
    std::shared_ptr<DeviceNoticePoster> poster_;
    // hidapi keeps one error text per device: its calls on one device never run together.
    std::mutex mutex_;
    std::atomic<bool> gone_ = false;
};

#pragma once

#include <QEvent>
#include <QString>
#include <cstdint>

// A device notice: an HID interface arrived or was removed. Posted by the hot-plug monitors to
// whoever follows the logger (the main window, or the command-line tool's own loop), which
// hands it to HidDevice::handleDeviceNotice.
class DeviceChangeEvent : public QEvent {
public:
    // The event codes of a device-change message.
    static constexpr std::uint32_t kArrival = 0x8000;
    static constexpr std::uint32_t kRemoveComplete = 0x8004;
    // The device type of a notice about a device interface.
    static constexpr std::uint32_t kDeviceInterface = 5;
    // Well away from the numbered link messages (1124, 2024, 2025, ...).
    static constexpr QEvent::Type kType = QEvent::Type(QEvent::User + 0x0219);

    DeviceChangeEvent(std::uint32_t eventCode, const QString& path,
                      std::uint32_t deviceType = kDeviceInterface);

    std::uint32_t eventCode() const { return eventCode_; }
    std::uint32_t deviceType() const { return deviceType_; }
    // The interface path: a hidraw node, or a simulated logger's socket.
    const QString& path() const { return path_; }

private:
    std::uint32_t eventCode_;
    std::uint32_t deviceType_;
    QString path_;
};

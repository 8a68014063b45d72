#pragma once

#include <QEvent>
#include <QString>

// A device notice: an HID interface arrived or was removed. Posted by the hot-plug monitors to
// whoever follows the logger (the main window, or the command-line tool's own loop), which
// hands it to HidDevice::handleDeviceNotice.
class DeviceChangeEvent : public QEvent {
public:
    enum class Change {
        Arrival,
        Removal,
        // Any other change of a device; it changes nothing for the logger.
        Other,
    };
    // What the notice is about. The monitors tell of device interfaces (a hidraw node, a
    // simulated logger's socket); only such a notice can close the logger.
    enum class Subject { DeviceInterface, OtherDevice };

    // Well away from the numbered link messages (1124, 2024, 2025, ...).
    static constexpr QEvent::Type kType = QEvent::Type(QEvent::User + 0x0219);

    DeviceChangeEvent(Change change, const QString& path,
                      Subject subject = Subject::DeviceInterface);

    Change change() const { return change_; }
    Subject subject() const { return subject_; }
    // The interface path: a hidraw node, or a simulated logger's socket.
    const QString& path() const { return path_; }

private:
    Change change_;
    Subject subject_;
    QString path_;
};

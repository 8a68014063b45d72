#pragma once

#include "link/hid/HidHandle.h"

#include <QStringList>
#include <memory>

class QObject;

// Whether this user may open an interface to read and write its reports.
enum class HidAccess {
    Granted,
    // The node is there, but its rights keep this user out (on Linux, open(2) gives EACCES or
    // EPERM): the logger's udev rule is missing, or the device was plugged in before it came.
    Denied,
};

// The platform's HID access that the logger search, open and notice handling rely on. The
// per-handle operations (attributes, capabilities, read, write, cancel, close) are those of
// HidHandle.
class HidPlatform {
public:
    virtual ~HidPlatform() = default;

    // The paths of the HID interfaces present now, each once.
    virtual QStringList listInterfaces() = 0;
    // Opens an interface for reading its attributes and capabilities only. Null when the
    // interface cannot be opened.
    virtual std::shared_ptr<HidHandle> openForQuery(const QString& path) = 0;
    // Opens an interface for reading, or for writing, reports. Null on failure.
    virtual std::shared_ptr<HidHandle> openForRead(const QString& path) = 0;
    virtual std::shared_ptr<HidHandle> openForWrite(const QString& path) = 0;
    // Whether the user may open the interface for reading and writing. The opens above only
    // say that they failed; this tells a lack of rights from the other failures (a device
    // that has gone or is busy), which count as Granted.
    virtual HidAccess accessOf(const QString& path) = 0;

    // From now on every arrival and removal of an interface is posted to receiver as a
    // DeviceChangeEvent, from the thread that called this and, for a device that hangs up
    // under a read or write, from that thread. Null stops the notices. The receiver must
    // outlive its registration.
    virtual void watchDevices(QObject* receiver) = 0;
};

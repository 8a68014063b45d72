#pragma once

#include "link/hid/HidHandle.h"

#include <QStringList>
#include <memory>

class QObject;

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

    // From now on every arrival and removal of an interface is posted to receiver as a
    // DeviceChangeEvent, from the thread that called this and, for a device that hangs up
    // under a read or write, from that thread. Null stops the notices. The receiver must
    // outlive its registration.
    virtual void watchDevices(QObject* receiver) = 0;
};

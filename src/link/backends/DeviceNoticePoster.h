#pragma once

#include "link/hid/DeviceChangeEvent.h"

#include <QString>
#include <mutex>

class QObject;

// Where a platform posts its device notices. Shared by the platform's watcher, which runs on
// the thread that follows notices, and by its handles, which tell of a device that hung up
// from the link worker's thread.
class DeviceNoticePoster {
public:
    // Null stops the notices. Once this returns, nothing more is posted to the old receiver.
    void setReceiver(QObject* receiver);
    // Posts a DeviceChangeEvent about the interface at path, if a receiver is set.
    void post(DeviceChangeEvent::Change change, const QString& path) const;

private:
    mutable std::mutex mutex_;
    QObject* receiver_ = nullptr;
};

#include "link/backends/DeviceNoticePoster.h"

#include "link/hid/DeviceChangeEvent.h"

#include <QCoreApplication>

void DeviceNoticePoster::setReceiver(QObject* receiver) {
    const std::lock_guard lock(mutex_);
    receiver_ = receiver;
}

void DeviceNoticePoster::post(DeviceChangeEvent::Change change, const QString& path) const {
    // Posting under the lock keeps a receiver that is being unregistered from getting an
    // event after setReceiver has returned.
    const std::lock_guard lock(mutex_);
    if (receiver_)
        QCoreApplication::postEvent(receiver_, new DeviceChangeEvent(change, path));
}

/*
 * Sorts incoming Qt events by type: device changes go to handleNotice, link messages the worker
 * can turn into a message go to handleMessage, others to QObject.
 */
#include "cli/device/LoggerReceiver.h"

#include "link/LinkStack.h"

bool LoggerReceiver::event(QEvent* event) {
    if (event->type() == DeviceChangeEvent::kType) {
        handleNotice(*static_cast<DeviceChangeEvent*>(event));
        return true;
    }
    if (event->type() != LinkMessageEvent::kType)
        return QObject::event(event);
    MessageBuffer message{};
    if (worker_.takeMessageFor(*static_cast<LinkMessageEvent*>(event), message))
        handleMessage(message);
    return true;
}

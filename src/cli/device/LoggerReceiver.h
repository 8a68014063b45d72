#pragma once

#include "protocol/messages/MessageCodes.h"

#include <QObject>

class DeviceChangeEvent;
class LinkWorker;

// The tool's receiver of what the logger sends: each 1124 becomes the message it stands for,
// each device notice is handed on; the device commands say what they do with them.
class LoggerReceiver : public QObject {
public:
    explicit LoggerReceiver(LinkWorker& worker) : worker_(worker) {}

protected:
    bool event(QEvent* event) override;
    virtual void handleNotice(const DeviceChangeEvent& notice) = 0;
    virtual void handleMessage(const MessageBuffer& message) = 0;

    LinkWorker& linkWorker() { return worker_; }

private:
    LinkWorker& worker_;
};

#pragma once

#include "link/framing/MessageBuffer.h"
#include "protocol/RequestSink.h"

class LinkMessageEvent;
class QObject;

// What a device dialog needs of the logger's link: the send queue, the receiver role for message
// 1124, the message an 1124 stands for, and the forward of a message to the main window.
class DeviceDialogLink : public RequestSink {
public:
    // Makes dialog the receiver of 1124; null gives the role back to the main window.
    virtual void setReceiver(QObject* dialog) = 0;
    // The message a 1124 stands for; false when there is none.
    virtual bool takeMessage(const LinkMessageEvent& event, MessageBuffer& message) = 0;
    // Hands a copy of message to the main window as its own 1124.
    virtual void forward(const MessageBuffer& message) = 0;
};

#pragma once

#include "protocol/messages/MessageCodes.h"

#include <functional>

class DeviceConnection;
class RequestSink;
struct Request;

// What a settings dialog says to the logger and what it makes of the answers. While its dialog
// is open the dialog is the receiver of the logger's messages: each message comes here first,
// and handleMessage() tells whether it goes on to the main window's connection.
//
// The connection is the main window's: a conversation reads what the main window knows of the
// logger (protocol kind, model, logging flag, units) and, where a dialog keeps the connection's
// state up to date (the alarm dialog's units, the properties dialog's name), writes it.
class SettingsConversation {
public:
    SettingsConversation(RequestSink& requests, DeviceConnection& connection);
    virtual ~SettingsConversation() = default;
    SettingsConversation(const SettingsConversation&) = delete;
    SettingsConversation& operator=(const SettingsConversation&) = delete;

    // The requests of the dialog's opening.
    virtual void open() = 0;
    // A message the dialog took; true when it is to be forwarded to the main window.
    virtual bool handleMessage(const MessageBuffer& message) = 0;

    // Called after every change of what the dialog shows.
    void setChangedHook(std::function<void()> hook) { changed_ = std::move(hook); }

protected:
    void send(const Request& request);
    void changed();
    DeviceConnection& connection() { return connection_; }
    const DeviceConnection& connection() const { return connection_; }

private:
    RequestSink& requests_;
    DeviceConnection& connection_;
    std::function<void()> changed_;
};

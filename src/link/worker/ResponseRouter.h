#pragma once

#include "link/framing/MessageBuffer.h"

#include <QObject>
#include <QPointer>

// The one object to which the link worker posts message 1124. It lives on the user-interface
// thread for as long as the worker runs and hands each 1124 to the current receiver when the
// event is delivered: the main window, or the device dialog (or page) that has made itself
// the receiver. Since the receiver is chosen at delivery and held by a QPointer, a dialog that
// has just closed never gets a message; the main window gets it instead.
//
// A device dialog hands the messages it does not keep on to the main window with forward();
// the forwarded event owns its copy of the 100 bytes, so the dialog may close before the main
// window has handled it.
//
// Threads: every member runs on the router's thread, except that the link worker posts
// LinkMessageEvents to it from its own.
class ResponseRouter : public QObject {
    Q_OBJECT

public:
    explicit ResponseRouter(QObject* mainWindow = nullptr, QObject* parent = nullptr);

    void setMainWindow(QObject* mainWindow);
    QObject* mainWindow() const { return mainWindow_.data(); }

    // Makes receiver (a device dialog) the receiver of 1124; null makes the main window the
    // receiver again.
    void setReceiver(QObject* receiver);
    // Where the next 1124 goes: the receiver that was set while it exists, else the main
    // window; null when neither exists.
    QObject* receiver() const;

    // Hands a copy of message to the main window as a forwarding 1124, after the
    // events already waiting.
    void forward(const MessageBuffer& message);

protected:
    bool event(QEvent* event) override;

private:
    QPointer<QObject> mainWindow_;
    QPointer<QObject> receiver_;
};

#include "link/worker/ResponseRouter.h"

#include "link/worker/LinkMessageEvent.h"

#include <QCoreApplication>

ResponseRouter::ResponseRouter(QObject* mainWindow, QObject* parent)
    : QObject(parent), mainWindow_(mainWindow) {}

void ResponseRouter::setMainWindow(QObject* mainWindow) {
    mainWindow_ = mainWindow;
}

void ResponseRouter::setReceiver(QObject* receiver) {
    receiver_ = receiver;
}

QObject* ResponseRouter::receiver() const {
    if (receiver_)
        return receiver_.data();
    return mainWindow_.data();
}

void ResponseRouter::forward(const MessageBuffer& message) {
    QCoreApplication::postEvent(this, new LinkMessageEvent(message));
}

bool ResponseRouter::event(QEvent* event) {
    if (event->type() != LinkMessageEvent::kType)
        return QObject::event(event);
    auto* message = static_cast<LinkMessageEvent*>(event);
    QObject* target = message->isForwarded() ? mainWindow_.data() : receiver();
    if (target)
        QCoreApplication::sendEvent(target, message);
    return true;
}

#include "ui/MessageBoxes.h"

#include <QMessageBox>

namespace {
MessageBoxes::Interceptor& interceptor() {
    static MessageBoxes::Interceptor held;
    return held;
}

QMessageBox::Icon boxIcon(MessageBoxes::Icon icon) {
    switch (icon) {
    case MessageBoxes::Icon::Information:
        return QMessageBox::Information;
    case MessageBoxes::Icon::Question:
        return QMessageBox::Question;
    case MessageBoxes::Icon::Warning:
        return QMessageBox::Warning;
    case MessageBoxes::Icon::Error:
        return QMessageBox::Critical;
    case MessageBoxes::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(MessageBoxes::Buttons buttons) {
    switch (buttons) {
    case MessageBoxes::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageBoxes::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageBoxes::Buttons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// Escape picks the box's own escape button; any other result counts as Cancel.
MessageBoxes::Answer answerOf(int button) {
    switch (button) {
    case QMessageBox::Ok:
        return MessageBoxes::Answer::Ok;
    case QMessageBox::Yes:
        return MessageBoxes::Answer::Yes;
    case QMessageBox::No:
        return MessageBoxes::Answer::No;
    default:
        return MessageBoxes::Answer::Cancel;
    }
}
} // namespace

MessageBoxes::Answer MessageBoxes::show(QWidget* parent, const Request& request) {
    if (interceptor())
        return interceptor()(request);
    QMessageBox box(boxIcon(request.icon), request.caption, request.text,
                    boxButtons(request.buttons), parent);
    return answerOf(box.exec());
}

MessageBoxes::Answer MessageBoxes::show(QWidget* parent, const QString& text,
                                        const QString& caption, Icon icon, Buttons buttons) {
    return show(parent, Request{text, caption, icon, buttons});
}

void MessageBoxes::setInterceptor(Interceptor held) {
    interceptor() = std::move(held);
}

#include "MessageBoxes.h"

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
    case MessageBoxes::Icon::Warning:
        return QMessageBox::Warning;
    case MessageBoxes::Icon::Error:
        return QMessageBox::Critical;
    case MessageBoxes::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

MessageBoxes::Answer MessageBoxes::show(QWidget* parent, const Request& request) {
    if (interceptor())
        return interceptor()(request);
    QMessageBox box(boxIcon(request.icon), request.caption, request.text, QMessageBox::Ok, parent);
    if (request.buttons == Buttons::OkCancel)
        box.addButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

MessageBoxes::Answer MessageBoxes::show(QWidget* parent, const QString& text,
                                        const QString& caption, Icon icon, Buttons buttons) {
    return show(parent, Request{text, caption, icon, buttons});
}

void MessageBoxes::setInterceptor(Interceptor held) {
    interceptor() = std::move(held);
}

#include "HidWindowLink.h"

void HidWindowLink::send(const Request& request) {
    stack_.linkWorker().sendMessage(request.message(), request.retries);
}

bool HidWindowLink::searchAndOpen() {
    return stack_.device().findLogger() && stack_.device().openLogger();
}

Notice HidWindowLink::handleNotice(const DeviceChangeEvent& notice) {
    return stack_.device().handleDeviceNotice(notice);
}

bool HidWindowLink::takeMessage(const LinkMessageEvent& event, MessageBuffer& message) {
    return stack_.linkWorker().takeMessageFor(event, message);
}

/*
 * Passes the window's calls on to the device and the link worker of the one LinkStack, and turns
 * the outcome of a search and open into a Notice.
 */
#include "shell/logger/HidWindowLink.h"

void HidWindowLink::send(const Request& request) {
    stack_.linkWorker().sendMessage(request.message(), request.retries);
}

Notice HidWindowLink::searchAndOpen() {
    HidDevice& device = stack_.device();
    if (!device.findLogger())
        return Notice::NoLogger;
    const bool opened = device.openLogger();
    // Asked before the open's result is used, because a refused logger would otherwise be reported
    // as NoLogger.
    if (device.isAccessDenied())
        return Notice::AccessDenied;
    return opened ? Notice::LoggerOpened : Notice::NoLogger;
}

Notice HidWindowLink::handleNotice(const DeviceChangeEvent& notice) {
    return stack_.device().handleDeviceNotice(notice);
}

bool HidWindowLink::takeMessage(const LinkMessageEvent& event, MessageBuffer& message) {
    return stack_.linkWorker().takeMessageFor(event, message);
}

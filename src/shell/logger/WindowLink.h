#pragma once

#include "dialogs/DeviceDialogLink.h"
#include "link/hid/Notice.h"
#include "protocol/messages/MessageCodes.h"

class DeviceChangeEvent;
class LinkMessageEvent;
class QObject;
class QString;

// What the main window needs of the logger's link: device notices, the search and open, the
// messages that message 1124 announces, the send queue, the receiver role the device dialogs
// take, and the two workers. The program's link
// is a HidWindowLink; tests put a simulated logger behind their own.
class WindowLink : public DeviceDialogLink {
public:
    virtual void registerForNotices(QObject* window) = 0;
    // Finds the logger and opens it: LoggerOpened, AccessDenied when the user has no rights to
    // open it, NoLogger when none is there or it cannot be opened for another reason.
    virtual Notice searchAndOpen() = 0;
    virtual bool isOpen() const = 0;
    // The interface of the logger found last, for the texts that name it.
    virtual QString devicePath() const = 0;
    virtual Notice handleNotice(const DeviceChangeEvent& notice) = 0;
    // The link worker and the file reader, started once the window stands and stopped when it
    // closes, in the program's order.
    virtual void startWorkers(QObject* window) = 0;
    virtual void stopWorkers() = 0;
};

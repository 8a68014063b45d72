#pragma once

#include <QLoggingCategory>

// tavrix.hid: opening, reading and writing the logger's device (hidraw or a simulator socket)
// and hearing of devices, with the system's reason for each failure.
Q_DECLARE_LOGGING_CATEGORY(lcHid)
// tavrix.link: the framed link's messages that were given up after their retries.
Q_DECLARE_LOGGING_CATEGORY(lcLink)

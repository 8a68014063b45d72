#pragma once

#include <QString>

// What the connected logger told about itself; a device log whose CSV text lacks these
// properties takes them from here.
struct LoggerIdentity {
    QString modelName;
    QString serialNumber;
    QString loggerName;
};

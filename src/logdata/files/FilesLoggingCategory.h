#pragma once

#include <QLoggingCategory>

// tavrix.files: every log file that cannot be opened, read or written, with the system's reason.
// Off by default; QT_LOGGING_RULES="tavrix.files=true" turns it on.
Q_DECLARE_LOGGING_CATEGORY(lcFiles)

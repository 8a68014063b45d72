#include "link/LinkLoggingCategory.h"

// Only critical messages by default; QT_LOGGING_RULES="tavrix.*=true" turns on the rest.
Q_LOGGING_CATEGORY(lcHid, "tavrix.hid", QtCriticalMsg)
Q_LOGGING_CATEGORY(lcLink, "tavrix.link", QtCriticalMsg)

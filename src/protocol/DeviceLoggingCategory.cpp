#include "protocol/DeviceLoggingCategory.h"

// Only critical messages by default; QT_LOGGING_RULES="tavrix.device=true" turns on the rest.
Q_LOGGING_CATEGORY(lcDevice, "tavrix.device", QtCriticalMsg)

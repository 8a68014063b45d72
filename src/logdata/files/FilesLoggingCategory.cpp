#include "logdata/files/FilesLoggingCategory.h"

// Only critical messages by default: the warnings are for a support request, not for every run.
Q_LOGGING_CATEGORY(lcFiles, "tavrix.files", QtCriticalMsg)

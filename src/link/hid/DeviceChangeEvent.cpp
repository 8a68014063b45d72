#include "link/hid/DeviceChangeEvent.h"

DeviceChangeEvent::DeviceChangeEvent(Change change, const QString& path, Subject subject)
    : QEvent(kType), change_(change), subject_(subject), path_(path) {}

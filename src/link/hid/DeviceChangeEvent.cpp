#include "link/hid/DeviceChangeEvent.h"

DeviceChangeEvent::DeviceChangeEvent(std::uint32_t eventCode, const QString& path,
                                     std::uint32_t deviceType)
    : QEvent(kType), eventCode_(eventCode), deviceType_(deviceType), path_(path) {}

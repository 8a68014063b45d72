#include "settings/DeviceTimeText.h"

QString DeviceTimeText::of(const DeviceDateTime& time) {
    return QString::asprintf("%d-%d-%d %d:%d:%d", int(time.year), int(time.month), int(time.day),
                             int(time.hour), int(time.minute), int(time.second));
}

#include "DeviceDialogs.h"

#include "DlgDeviceProperty.h"
#include "DlgResetErr.h"
#include "KVStartLog.h"

DeviceDialog* DeviceDialogs::create(DeviceDialogKind kind, const DeviceDialogContext& context,
                                    QWidget* parent) {
    switch (kind) {
    case DeviceDialogKind::Errors:
        return new DlgResetErr(context, parent);
    case DeviceDialogKind::StartLog:
        return new KVStartLog(context, parent);
    case DeviceDialogKind::Properties:
        return new DlgDeviceProperty(context, parent);
    case DeviceDialogKind::StopLog:
    case DeviceDialogKind::Interval:
    case DeviceDialogKind::Clock:
    case DeviceDialogKind::Alarm:
    case DeviceDialogKind::Password:
    case DeviceDialogKind::Phones:
        break;
    }
    return nullptr;
}

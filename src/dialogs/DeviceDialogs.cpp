#include "DeviceDialogs.h"

#include "DlgDeviceProperty.h"
#include "DlgResetErr.h"
#include "DlgSetTPA.h"
#include "KVAlarmSet.h"
#include "KVStartLog.h"

DeviceDialog* DeviceDialogs::create(DeviceDialogKind kind, const DeviceDialogContext& context,
                                    QWidget* parent) {
    switch (kind) {
    case DeviceDialogKind::Errors:
        return new DlgResetErr(context, parent);
    case DeviceDialogKind::Alarm:
        return new KVAlarmSet(context, parent);
    case DeviceDialogKind::Phones:
        return new DlgSetTPA(context, parent);
    case DeviceDialogKind::StartLog:
        return new KVStartLog(context, parent);
    case DeviceDialogKind::Properties:
        return new DlgDeviceProperty(context, parent);
    case DeviceDialogKind::StopLog:
    case DeviceDialogKind::Interval:
    case DeviceDialogKind::Clock:
    case DeviceDialogKind::Password:
        break;
    }
    return nullptr;
}

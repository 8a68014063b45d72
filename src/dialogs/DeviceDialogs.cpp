#include "DeviceDialogs.h"

#include "CDSyncTime.h"
#include "DlgDeviceProperty.h"
#include "DlgIntTime.h"
#include "DlgResetErr.h"
#include "DlgSetTPA.h"
#include "KVAlarmSet.h"
#include "KVPassword.h"
#include "KVPswd.h"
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
        return new KVPswd(context, parent);
    case DeviceDialogKind::Interval:
        return new DlgIntTime(context, parent);
    case DeviceDialogKind::Clock:
        return new CDSyncTime(context, parent);
    case DeviceDialogKind::Password:
        return new KVPassword(context, parent);
    }
    return nullptr;
}

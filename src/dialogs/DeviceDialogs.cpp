#include "DeviceDialogs.h"

#include "CDSyncTime.h"
#include "DlgIntTime.h"
#include "DlgResetErr.h"
#include "KVPassword.h"
#include "KVPswd.h"

DeviceDialog* DeviceDialogs::create(DeviceDialogKind kind, const DeviceDialogContext& context,
                                    QWidget* parent) {
    switch (kind) {
    case DeviceDialogKind::Errors:
        return new DlgResetErr(context, parent);
    case DeviceDialogKind::StopLog:
        return new KVPswd(context, parent);
    case DeviceDialogKind::Interval:
        return new DlgIntTime(context, parent);
    case DeviceDialogKind::Clock:
        return new CDSyncTime(context, parent);
    case DeviceDialogKind::Password:
        return new KVPassword(context, parent);
    case DeviceDialogKind::StartLog:
    case DeviceDialogKind::Alarm:
    case DeviceDialogKind::Properties:
    case DeviceDialogKind::Phones:
        break;
    }
    return nullptr;
}

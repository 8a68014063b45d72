#include "DeviceDialogs.h"

#include "DlgResetErr.h"

DeviceDialog* DeviceDialogs::create(DeviceDialogKind kind, const DeviceDialogContext& context,
                                    QWidget* parent) {
    switch (kind) {
    case DeviceDialogKind::Errors:
        return new DlgResetErr(context, parent);
    case DeviceDialogKind::StartLog:
    case DeviceDialogKind::StopLog:
    case DeviceDialogKind::Interval:
    case DeviceDialogKind::Clock:
    case DeviceDialogKind::Alarm:
    case DeviceDialogKind::Password:
    case DeviceDialogKind::Properties:
    case DeviceDialogKind::Phones:
        break;
    }
    return nullptr;
}

#include "dialogs/DeviceDialogs.h"

#include "dialogs/settings/AlarmDialog.h"
#include "dialogs/settings/ClockDialog.h"
#include "dialogs/settings/ErrorsDialog.h"
#include "dialogs/settings/IntervalDialog.h"
#include "dialogs/settings/PasswordDialog.h"
#include "dialogs/settings/PhonesDialog.h"
#include "dialogs/settings/PropertiesDialog.h"
#include "dialogs/settings/StartLogDialog.h"
#include "dialogs/settings/StopLogDialog.h"

DeviceDialog* DeviceDialogs::create(DeviceDialogKind kind, const DeviceDialogContext& context,
                                    QWidget* parent) {
    switch (kind) {
    case DeviceDialogKind::Errors:
        return new ErrorsDialog(context, parent);
    case DeviceDialogKind::Alarm:
        return new AlarmDialog(context, parent);
    case DeviceDialogKind::Phones:
        return new PhonesDialog(context, parent);
    case DeviceDialogKind::StartLog:
        return new StartLogDialog(context, parent);
    case DeviceDialogKind::Properties:
        return new PropertiesDialog(context, parent);
    case DeviceDialogKind::StopLog:
        return new StopLogDialog(context, parent);
    case DeviceDialogKind::Interval:
        return new IntervalDialog(context, parent);
    case DeviceDialogKind::Clock:
        return new ClockDialog(context, parent);
    case DeviceDialogKind::Password:
        return new PasswordDialog(context, parent);
    }
    return nullptr;
}

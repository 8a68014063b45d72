#pragma once

#include "dialogs/DeviceDialogContext.h"

class DeviceDialog;
class QWidget;

// The device dialogs the main window opens by command.
enum class DeviceDialogKind {
    StartLog,
    StopLog,
    Interval,
    Clock,
    Alarm,
    Password,
    Properties,
    Errors,
    Phones,
};

namespace DeviceDialogs {
// A new dialog of the kind, not shown yet, that deletes itself when closed; null for a kind not
// built yet.
DeviceDialog* create(DeviceDialogKind kind, const DeviceDialogContext& context, QWidget* parent);
} // namespace DeviceDialogs

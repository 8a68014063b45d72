#pragma once

#include "dialogs/DeviceDialog.h"
#include "settings/conversations/StartTimerConversation.h"

class QDateEdit;
class QTimeEdit;

// The start page's timer: the date and time the logger is to start logging at.
class TimedStartDialog : public DeviceDialog {
    Q_OBJECT

public:
    TimedStartDialog(const DeviceDialogContext& context, QWidget* parent);

    const StartTimerConversation& conversation() const { return conversation_; }
    QDateEdit* datePicker() const { return date_; }
    QTimeEdit* timePicker() const { return time_; }

protected:
    void showState() override {}

private:
    void limitToFuture();
    void arm();

    StartTimerConversation conversation_;
    QDateEdit* date_;
    QTimeEdit* time_;
};

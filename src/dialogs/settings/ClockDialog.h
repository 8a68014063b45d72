#pragma once

#include "dialogs/DeviceDialog.h"
#include "settings/conversations/ClockConversation.h"

class QLabel;
class QPushButton;
class QTimer;

// The clock dialog: this computer's local time, four times a second, beside the logger's clock,
// and the setting of the logger's clock to the local time.
class ClockDialog final : public DeviceDialog {
    Q_OBJECT

public:
    ClockDialog(const DeviceDialogContext& context, QWidget* parent,
                ClockConversation::LocalClock localClock = ClockConversation::systemLocalTime);

    const ClockConversation& conversation() const { return conversation_; }
    // The 250 ms timer that drives the conversation's ticks.
    QTimer* tickTimer() const { return timer_; }

protected:
    void showState() override;

private:
    ClockConversation conversation_;
    QLabel* localTime_;
    QLabel* deviceTime_;
    QLabel* status_;
    QPushButton* sync_;
    QTimer* timer_;
};

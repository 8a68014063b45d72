#pragma once

#include "dialogs/DeviceDialog.h"
#include "settings/conversations/StopLogConversation.h"

class QLineEdit;

// The stop dialog: logging stops only behind the logger's password.
class StopLogDialog final : public DeviceDialog {
    Q_OBJECT

public:
    StopLogDialog(const DeviceDialogContext& context, QWidget* parent);

    const StopLogConversation& conversation() const { return conversation_; }

protected:
    void showState() override;

private:
    void stop();

    StopLogConversation conversation_;
    QLineEdit* password_;
};

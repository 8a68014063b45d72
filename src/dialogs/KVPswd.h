#pragma once

#include "DeviceDialog.h"
#include "settings/StopLogConversation.h"

class QLineEdit;

// The stop dialog: logging stops only behind the logger's password.
class KVPswd final : public DeviceDialog {
    Q_OBJECT

public:
    KVPswd(const DeviceDialogContext& context, QWidget* parent);

    const StopLogConversation& conversation() const { return conversation_; }

protected:
    void showState() override;

private:
    void stop();

    StopLogConversation conversation_;
    QLineEdit* password_;
};

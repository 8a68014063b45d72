#pragma once

#include "dialogs/DeviceDialog.h"
#include "settings/conversations/PasswordConversation.h"

class QLabel;
class QLineEdit;

// The password dialog: the old password once, the new one twice, and the new one written.
class PasswordDialog final : public DeviceDialog {
    Q_OBJECT

public:
    PasswordDialog(const DeviceDialogContext& context, QWidget* parent);

    const PasswordConversation& conversation() const { return conversation_; }

protected:
    void showState() override;

private:
    void set();
    void refuse(PasswordConversation::Outcome outcome);

    PasswordConversation conversation_;
    QLineEdit* old_;
    QLineEdit* new_;
    QLineEdit* confirm_;
    QLabel* status_;
    int emptiedForChanges_ = 0;
};

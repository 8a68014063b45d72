#pragma once

#include "dialogs/DeviceDialog.h"
#include "settings/conversations/PhonesConversation.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

// The phone-number dialog of the phone-alarm loggers: the five numbers their alarm text
// messages go to, read from the logger and written back where the user changed them.
class PhonesDialog final : public DeviceDialog {
    Q_OBJECT

public:
    PhonesDialog(const DeviceDialogContext& context, QWidget* parent);

    const PhonesConversation& conversation() const { return conversation_; }

protected:
    void showState() override;

private:
    void save();

    PhonesConversation conversation_;
    std::array<QLineEdit*, PhoneNumber::kCount> edits_{};
    QLabel* status_;
    QPushButton* set_;
};

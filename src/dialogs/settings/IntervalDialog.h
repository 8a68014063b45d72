#pragma once

#include "dialogs/DeviceDialog.h"
#include "settings/conversations/IntervalConversation.h"

class QComboBox;
class QLabel;
class QPushButton;

// The interval dialog: the logger's log interval in three lists of hours, minutes and seconds,
// and its setting.
class IntervalDialog final : public DeviceDialog {
    Q_OBJECT

public:
    IntervalDialog(const DeviceDialogContext& context, QWidget* parent);

    const IntervalConversation& conversation() const { return conversation_; }

protected:
    void showState() override;

private:
    QComboBox* addList(IntervalConversation::List list, int last, const QString& name);
    void showSelection(QComboBox* box, IntervalConversation::List list);

    IntervalConversation conversation_;
    QComboBox* hours_;
    QComboBox* minutes_;
    QComboBox* seconds_;
    QLabel* status_;
    QPushButton* set_;
};

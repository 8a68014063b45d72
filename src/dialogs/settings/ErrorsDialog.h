#pragma once

#include "dialogs/DeviceDialog.h"
#include "settings/conversations/ErrorsConversation.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The errors dialog: the logger's alarms and memory-full condition, and their clearing.
class ErrorsDialog : public DeviceDialog {
    Q_OBJECT

public:
    static constexpr TextPair kReset{u"Reset", u"清除"};
    static constexpr TextPair kClose{u"Close", u"关闭"};

    ErrorsDialog(const DeviceDialogContext& context, QWidget* parent);

    const ErrorsConversation& conversation() const { return conversation_; }

protected:
    void showState() override;

private:
    ErrorsConversation conversation_;
    QLabel* header_;
    QPlainTextEdit* list_;
    QPushButton* reset_;
    QString shownList_;
};

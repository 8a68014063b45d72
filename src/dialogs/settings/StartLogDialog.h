#pragma once

#include "dialogs/DeviceDialog.h"
#include "dialogs/DeviceDialogs.h"
#include "settings/conversations/StartLogConversation.h"

#include <QPointer>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The start page: the logger's alarm limits, free capacity, log interval, how long it can log
// and its timed start on one page, the three ways to start logging, and the dialogs of the
// settings that a logging run depends on, after each of which the page is read again.
class StartLogDialog : public DeviceDialog {
    Q_OBJECT

public:
    StartLogDialog(const DeviceDialogContext& context, QWidget* parent);

    const StartLogConversation& conversation() const { return conversation_; }
    // The dialog opened from the page, while it is open.
    DeviceDialog* subDialog() const { return subDialog_.data(); }

protected:
    void showState() override;

private:
    QPushButton* addButton(const TextPair& text, const char* name);
    QLabel* addLabel(const char* name);
    void refresh();
    void setTexts();
    void openSettings(DeviceDialogKind kind);
    void openTimer();
    void openSubDialog(DeviceDialog* dialog);
    void startNow();

    StartLogConversation conversation_;
    QLabel* model_;
    QLabel* alarmSettings_;
    QPlainTextEdit* alarmSummary_;
    QLabel* freeCapacity_;
    QLabel* interval_;
    QLabel* canLogTime_;
    QLabel* timer_;
    QPushButton* startNow_;
    QPushButton* startManual_;
    QPushButton* startOnTime_;
    QPushButton* close_;
    QPushButton* properties_;
    QPushButton* alarmSet_;
    QPushButton* delete_;
    QPushButton* logInterval_;
    QPointer<DeviceDialog> subDialog_;
};

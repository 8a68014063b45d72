#pragma once

#include "dialogs/DeviceDialog.h"
#include "settings/conversations/PropertiesConversation.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The properties dialog: what identifies the logger, its capacity and free space, and its
// renaming.
class PropertiesDialog final : public DeviceDialog {
    Q_OBJECT

public:
    PropertiesDialog(const DeviceDialogContext& context, QWidget* parent);

    const PropertiesConversation& conversation() const { return conversation_; }

protected:
    void showState() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* addLabel(const char* name);
    void showName();
    void apply();

    PropertiesConversation conversation_;
    QLabel* model_;
    QLabel* name_;
    QLineEdit* nameEdit_;
    QLabel* serial_;
    QLabel* channels_;
    QLabel* channelList_;
    QLabel* capacity_;
    QLabel* freeSpace_;
    QLabel* status_;
    QPushButton* apply_;
    // The name that the edit was filled with last, so that a name read again refills it.
    bool nameFilled_ = false;
    // After Apply the edit stays hidden until the dialog is opened again.
    bool nameWritten_ = false;
    bool applyWanted_ = false;
};

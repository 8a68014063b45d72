#pragma once

#include "dialogs/DeviceDialogContext.h"
#include "dialogs/DeviceDialogLink.h"

#include <QDialog>

class SettingsConversation;

// A modal dialog that converses with the logger. While it is open it is the receiver of the
// logger's messages: each one goes to its conversation first and, when the conversation says
// so, on to the main window. The dialog only shows what the conversation holds and hands it
// what the user does.
//
// It is opened with open(), so the main window's event loop goes on and the link keeps
// pumping; the opener gives the receiver role back when the dialog has finished.
class DeviceDialog : public QDialog {
    Q_OBJECT

public:
    DeviceDialog(const DeviceDialogContext& context, QWidget* parent);

    // The logger went away: this dialog and any device dialog it opened close.
    void closeForLostLogger();

protected:
    // Makes this dialog the receiver of 1124 (and so the open device dialog).
    void becomeReceiver();
    // Starts the conversation: the hook that shows its changes and its opening requests.
    void startConversation(SettingsConversation& conversation);
    // Shows the conversation's state in the controls; called after every change of it.
    virtual void showState() = 0;

    bool event(QEvent* event) override;

    const DeviceDialogContext& context() const { return context_; }
    DeviceConnection& connection() const { return context_.connection; }

private:
    DeviceDialogContext context_;
    SettingsConversation* conversation_ = nullptr;
};

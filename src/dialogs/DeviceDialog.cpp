#include "dialogs/DeviceDialog.h"

#include "dialogs/DeviceDialogLink.h"
#include "link/worker/LinkMessageEvent.h"
#include "settings/conversations/SettingsConversation.h"

DeviceDialog::DeviceDialog(const DeviceDialogContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);
}

void DeviceDialog::closeForLostLogger() {
    for (DeviceDialog* child : findChildren<DeviceDialog*>(Qt::FindDirectChildrenOnly))
        child->closeForLostLogger();
    reject();
}

void DeviceDialog::becomeReceiver() {
    context_.link.setReceiver(this);
}

void DeviceDialog::startConversation(SettingsConversation& conversation) {
    conversation_ = &conversation;
    conversation.setChangedHook([this] { showState(); });
    becomeReceiver();
    conversation.open();
}

bool DeviceDialog::event(QEvent* event) {
    if (event->type() != LinkMessageEvent::kType)
        return QDialog::event(event);
    MessageBuffer message{};
    if (!context_.link.takeMessage(*static_cast<LinkMessageEvent*>(event), message))
        return true;
    const bool toMainWindow = !conversation_ || conversation_->handleMessage(message);
    if (toMainWindow)
        context_.link.forward(message);
    showState();
    return true;
}

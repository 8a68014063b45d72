#include "dialogs/settings/StopLogDialog.h"

#include "dialogs/PasswordEdit.h"
#include "ui/MessageBoxes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

StopLogDialog::StopLogDialog(const DeviceDialogContext& context, QWidget* parent)
    : DeviceDialog(context, parent), conversation_(context.link, context.connection),
      password_(PasswordEdit::create(this, QStringLiteral("password"))) {
    setWindowTitle(StopLogConversation::kCaption.get());
    auto* stop = new QPushButton(StopLogConversation::kStop.get(), this);
    stop->setObjectName(QStringLiteral("stop"));
    stop->setDefault(true);
    auto* close = new QPushButton(text(Text::Close), this);
    close->setObjectName(QStringLiteral("close"));

    auto* entry = new QHBoxLayout;
    entry->addWidget(new QLabel(StopLogConversation::kPasswordLabel.get(), this));
    entry->addWidget(password_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(stop);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(entry);
    layout->addLayout(buttons);

    connect(stop, &QPushButton::clicked, this, &StopLogDialog::stop);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    startConversation(conversation_);
    showState();
}

void StopLogDialog::showState() {
    password_->setEnabled(conversation_.isPasswordRead());
}

// A wrong password, or a logger that does not log, leaves the dialog open with the box as typed.
void StopLogDialog::stop() {
    const QString typed = password_->text();
    if (conversation_.stop(typed)) {
        accept();
        return;
    }
    if (conversation_.isPasswordRight(typed) && !conversation_.canStop()) {
        MessageBoxes::show(this, StopLogConversation::kNotLogging.get(),
                           StopLogConversation::kCaption.get(), MessageBoxes::Icon::Warning);
        return;
    }
    MessageBoxes::show(this, StopLogConversation::kWrongPassword.get(),
                       StopLogConversation::kWrongPasswordCaption.get(), MessageBoxes::Icon::Error);
}

#include "dialogs/settings/PasswordDialog.h"

#include "dialogs/PasswordEdit.h"
#include "ui/MessageBoxes.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using Outcome = PasswordConversation::Outcome;

PasswordDialog::PasswordDialog(const DeviceDialogContext& context, QWidget* parent)
    : DeviceDialog(context, parent), conversation_(context.link, context.connection),
      old_(PasswordEdit::create(this, QStringLiteral("oldPassword"))),
      new_(PasswordEdit::create(this, QStringLiteral("newPassword"))),
      confirm_(PasswordEdit::create(this, QStringLiteral("confirmPassword"))),
      status_(new QLabel(this)) {
    setWindowTitle(PasswordConversation::kCaption.get());
    status_->setObjectName(QStringLiteral("status"));
    auto* set = new QPushButton(text(Text::Set), this);
    set->setObjectName(QStringLiteral("set"));
    set->setDefault(true);
    auto* close = new QPushButton(text(Text::Close), this);
    close->setObjectName(QStringLiteral("close"));

    auto* edits = new QFormLayout;
    edits->addRow(PasswordConversation::kOldLabel.get(), old_);
    edits->addRow(PasswordConversation::kNewLabel.get(), new_);
    edits->addRow(PasswordConversation::kConfirmLabel.get(), confirm_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(set);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(edits);
    layout->addWidget(status_);
    layout->addLayout(buttons);

    connect(set, &QPushButton::clicked, this, &PasswordDialog::set);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    startConversation(conversation_);
    showState();
}

void PasswordDialog::showState() {
    status_->setText(conversation_.statusText(Language::index()));
    const bool ready = conversation_.isPasswordRead();
    for (QLineEdit* edit : {old_, new_, confirm_})
        edit->setEnabled(ready);
    // A confirmed change empties the three edits, once.
    if (conversation_.confirmedChanges() != emptiedForChanges_) {
        emptiedForChanges_ = conversation_.confirmedChanges();
        for (QLineEdit* edit : {old_, new_, confirm_})
            edit->clear();
    }
}

void PasswordDialog::set() {
    const Outcome outcome = conversation_.set(old_->text(), new_->text(), confirm_->text());
    if (outcome != Outcome::Sent)
        refuse(outcome);
}

// The box names what is wrong; the edits it concerns are emptied for the next try.
void PasswordDialog::refuse(Outcome outcome) {
    const int lang = Language::index();
    MessageBoxes::show(this, PasswordConversation::refusalText(outcome, lang),
                       PasswordConversation::refusalCaption(lang), MessageBoxes::Icon::Warning);
    if (outcome == Outcome::InvalidOld) {
        old_->clear();
        return;
    }
    new_->clear();
    confirm_->clear();
}

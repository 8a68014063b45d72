#include "dialogs/settings/PhonesDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

PhonesDialog::PhonesDialog(const DeviceDialogContext& context, QWidget* parent)
    : DeviceDialog(context, parent), conversation_(context.link, context.connection),
      status_(new QLabel(this)), set_(new QPushButton(text(Text::Set), this)) {
    const int lang = Language::index();
    setWindowTitle(PhonesConversation::kCaption.get(lang));

    auto* grid = new QGridLayout;
    auto* digits =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    for (int number = 1; number <= PhoneNumber::kCount; ++number) {
        auto* label = new QLabel(PhonesConversation::numberLabel(number, lang), this);
        auto* edit = new QLineEdit(this);
        label->setObjectName(QStringLiteral("numberLabel%1").arg(number));
        edit->setObjectName(QStringLiteral("number%1").arg(number));
        edit->setMaxLength(int(PhoneNumber::kMaxDigits));
        edit->setValidator(digits);
        edit->setEnabled(false);
        edit->setMinimumWidth(180);
        connect(edit, &QLineEdit::textEdited, this,
                [this, number](const QString& typed) { conversation_.setEdited(number, typed); });
        grid->addWidget(label, number - 1, 0);
        grid->addWidget(edit, number - 1, 1);
        edits_[size_t(number - 1)] = edit;
    }

    auto* hint = new QLabel(PhonesConversation::kHint.get(lang), this);
    hint->setObjectName(QStringLiteral("hint"));
    status_->setObjectName(QStringLiteral("status"));
    set_->setObjectName(QStringLiteral("set"));
    set_->setEnabled(false);
    set_->setDefault(true);
    auto* close = new QPushButton(text(Text::Close, lang), this);
    close->setObjectName(QStringLiteral("close"));
    close->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(set_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(hint);
    layout->addWidget(status_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(set_, &QPushButton::clicked, this, &PhonesDialog::save);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    startConversation(conversation_);
    showState();
}

void PhonesDialog::showState() {
    const bool editable = conversation_.canEdit();
    for (int number = 1; number <= PhoneNumber::kCount; ++number) {
        QLineEdit* edit = edits_[size_t(number - 1)];
        if (edit->text() != conversation_.edited(number))
            edit->setText(conversation_.edited(number));
        edit->setEnabled(editable);
    }
    set_->setEnabled(editable);
    status_->setText(conversation_.statusText(Language::index()));
}

// The edits take digits only, at most 15: what they hold is always a number the logger takes.
void PhonesDialog::save() {
    conversation_.save();
}

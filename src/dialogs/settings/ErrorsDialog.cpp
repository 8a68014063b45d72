#include "dialogs/settings/ErrorsDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

ErrorsDialog::ErrorsDialog(const DeviceDialogContext& context, QWidget* parent)
    : DeviceDialog(context, parent), conversation_(context.link, context.connection),
      header_(new QLabel(this)), list_(new QPlainTextEdit(this)),
      reset_(new QPushButton(kReset.get(), this)) {
    setWindowTitle(ErrorsConversation::kCaption.get());
    header_->setObjectName(QStringLiteral("header"));
    list_->setObjectName(QStringLiteral("list"));
    list_->setReadOnly(true);
    reset_->setObjectName(QStringLiteral("reset"));
    reset_->setEnabled(false);
    auto* close = new QPushButton(kClose.get(), this);
    close->setObjectName(QStringLiteral("close"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(reset_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header_);
    layout->addWidget(list_);
    layout->addLayout(buttons);
    resize(360, 240);

    connect(reset_, &QPushButton::clicked, this, [this] { conversation_.reset(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    startConversation(conversation_);
}

void ErrorsDialog::showState() {
    if (!conversation_.hasFlags())
        return;
    const int lang = Language::index();
    header_->setText(conversation_.header(lang));
    // The whole list each time: the latest status replaces it.
    const QString list = conversation_.list(lang);
    if (list != shownList_) {
        shownList_ = list;
        list_->setPlainText(list);
    }
    reset_->setEnabled(true);
}

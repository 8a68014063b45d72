#include "dialogs/settings/PropertiesDialog.h"

#include "protocol/DeviceConnection.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
using C = PropertiesConversation;
}

PropertiesDialog::PropertiesDialog(const DeviceDialogContext& context, QWidget* parent)
    : DeviceDialog(context, parent), conversation_(context.link, context.connection),
      model_(addLabel("model")), name_(addLabel("name")), nameEdit_(new QLineEdit(this)),
      serial_(addLabel("serial")), channels_(addLabel("channels")),
      channelList_(addLabel("channelList")), capacity_(addLabel("capacity")),
      freeSpace_(addLabel("freeSpace")), status_(addLabel("status")),
      apply_(new QPushButton(C::kApply.get(), this)) {
    const int lang = Language::index();
    setWindowTitle(C::kCaption.get(lang));
    nameEdit_->setObjectName(QStringLiteral("nameEdit"));
    nameEdit_->setMaxLength(int(DeviceName::kMaxCharacters));
    nameEdit_->setMinimumWidth(nameEdit_->fontMetrics().horizontalAdvance(QString(32, u'M')) / 2);
    nameEdit_->hide();
    nameEdit_->setEnabled(false);
    name_->installEventFilter(this);
    status_->show();
    apply_->setObjectName(QStringLiteral("apply"));
    apply_->setEnabled(false);
    auto* close = new QPushButton(C::kClose.get(lang), this);
    close->setObjectName(QStringLiteral("close"));

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(name_);
    nameRow->addWidget(nameEdit_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(apply_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(model_);
    layout->addLayout(nameRow);
    for (QLabel* label : {serial_, channels_, channelList_, capacity_, freeSpace_, status_})
        layout->addWidget(label);
    layout->addStretch();
    layout->addLayout(buttons);
    setMinimumWidth(360);

    connect(nameEdit_, &QLineEdit::textEdited, this, [this] {
        if (connection().isNameRead())
            applyWanted_ = true;
        showState();
    });
    connect(apply_, &QPushButton::clicked, this, &PropertiesDialog::apply);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    startConversation(conversation_);
    showState();
}

QLabel* PropertiesDialog::addLabel(const char* name) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->hide();
    return label;
}

void PropertiesDialog::showState() {
    const int lang = Language::index();
    const bool logging = connection().isLogging();
    status_->setText(conversation_.statusText(lang));
    if (conversation_.knowsModel()) {
        model_->setText(conversation_.modelLabel(lang));
        capacity_->setText(conversation_.capacityLabel(lang));
        channels_->setText(conversation_.channelCountLabel(lang));
        channelList_->setText(conversation_.channelList(lang));
        for (QLabel* label : {model_, capacity_, channels_, channelList_})
            label->show();
    }
    showName();
    if (connection().isSerialRead()) {
        serial_->setText(conversation_.serialLabel(lang));
        serial_->show();
    }
    if (conversation_.isFreeSpaceRead()) {
        freeSpace_->setText(conversation_.freeSpaceLabel(lang));
        freeSpace_->show();
    }
    // A logger that logs keeps its name: the edit and Apply stay disabled meanwhile.
    nameEdit_->setEnabled(!logging);
    apply_->setEnabled(applyWanted_ && !logging);
}

void PropertiesDialog::showName() {
    name_->setText(conversation_.nameLabel(Language::index()));
    if (nameWritten_ || !connection().isNameRead()) {
        nameFilled_ = false;
        return;
    }
    name_->show();
    if (!nameFilled_) {
        nameEdit_->setText(connection().deviceName().text());
        nameEdit_->show();
        nameFilled_ = true;
    }
}

// A double click on the name's label enables Apply, whether the name has been read or not.
bool PropertiesDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == name_ && event->type() == QEvent::MouseButtonDblClick) {
        applyWanted_ = true;
        showState();
    }
    return DeviceDialog::eventFilter(watched, event);
}

// A refused name stays in the edit, for the user to mend; the status line says why.
void PropertiesDialog::apply() {
    if (nameEdit_->text().isEmpty())
        return;
    if (!conversation_.rename(nameEdit_->text())) {
        showState();
        return;
    }
    applyWanted_ = false;
    nameWritten_ = true;
    nameEdit_->hide();
    name_->setText(conversation_.nameLabel(Language::index()));
    showState();
}

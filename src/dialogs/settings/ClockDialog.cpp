#include "dialogs/settings/ClockDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

ClockDialog::ClockDialog(const DeviceDialogContext& context, QWidget* parent,
                         ClockConversation::LocalClock localClock)
    : DeviceDialog(context, parent),
      conversation_(context.link, context.connection, std::move(localClock)),
      localTime_(new QLabel(this)), deviceTime_(new QLabel(this)), status_(new QLabel(this)),
      sync_(new QPushButton(ClockConversation::kSync.get(), this)), timer_(new QTimer(this)) {
    setWindowTitle(ClockConversation::kCaption.get());
    localTime_->setObjectName(QStringLiteral("localTime"));
    deviceTime_->setObjectName(QStringLiteral("deviceTime"));
    status_->setObjectName(QStringLiteral("status"));
    sync_->setObjectName(QStringLiteral("sync"));
    auto* close = new QPushButton(text(Text::Close), this);
    close->setObjectName(QStringLiteral("close"));
    close->setDefault(true);

    auto* times = new QGridLayout;
    times->addWidget(new QLabel(ClockConversation::kLocalLabel.get(), this), 0, 0);
    times->addWidget(localTime_, 0, 1);
    times->addWidget(new QLabel(ClockConversation::kDeviceLabel.get(), this), 1, 0);
    times->addWidget(deviceTime_, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(sync_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(times);
    layout->addWidget(status_);
    layout->addLayout(buttons);

    connect(sync_, &QPushButton::clicked, this, [this] { conversation_.sync(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    timer_->setObjectName(QStringLiteral("tick"));
    connect(timer_, &QTimer::timeout, this, [this] { conversation_.tick(); });
    timer_->start(ClockConversation::kTickMs);
    startConversation(conversation_);
    showState();
}

void ClockDialog::showState() {
    const int lang = Language::index();
    localTime_->setText(conversation_.localTimeText());
    deviceTime_->setText(conversation_.deviceTimeText(lang));
    status_->setText(conversation_.statusText(lang));
    sync_->setEnabled(conversation_.canSync());
}

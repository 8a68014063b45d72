#include "dialogs/settings/TimedStartDialog.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

TimedStartDialog::TimedStartDialog(const DeviceDialogContext& context, QWidget* parent)
    : DeviceDialog(context, parent), conversation_(context.link, context.connection),
      date_(new QDateEdit(this)), time_(new QTimeEdit(this)) {
    setWindowTitle(StartTimerConversation::kCaption.get());
    date_->setObjectName(QStringLiteral("date"));
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    date_->setCalendarPopup(true);
    time_->setObjectName(QStringLiteral("time"));
    time_->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    const QDateTime now = QDateTime::currentDateTime();
    date_->setDateRange(now.date(), StartTimerConversation::latest().date());
    date_->setDate(now.date());
    time_->setTime(now.time());
    limitToFuture();
    connect(date_, &QDateEdit::dateChanged, this, [this] { limitToFuture(); });

    auto* ok = new QPushButton(StartTimerConversation::kOk.get(), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(StartTimerConversation::kCancel.get(), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    auto* pickers = new QHBoxLayout;
    pickers->addWidget(date_);
    pickers->addWidget(time_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pickers);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &TimedStartDialog::arm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    startConversation(conversation_);
}

// No moment before the present can be picked: on today's date the time starts at now.
void TimedStartDialog::limitToFuture() {
    const QDateTime now = QDateTime::currentDateTime();
    if (date_->date() <= now.date())
        time_->setMinimumTime(now.time());
    else
        time_->clearMinimumTime();
}

void TimedStartDialog::arm() {
    conversation_.arm(date_->date(), time_->time());
    accept();
}

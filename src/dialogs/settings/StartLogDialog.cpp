#include "dialogs/settings/StartLogDialog.h"

#include "dialogs/settings/TimedStartDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
using C = StartLogConversation;
constexpr int kSummaryLines = 4;
} // namespace

StartLogDialog::StartLogDialog(const DeviceDialogContext& context, QWidget* parent)
    : DeviceDialog(context, parent), conversation_(context.link, context.connection),
      model_(addLabel("model")), alarmSettings_(addLabel("alarmSettings")),
      alarmSummary_(new QPlainTextEdit(this)), freeCapacity_(addLabel("freeCapacity")),
      interval_(addLabel("interval")), canLogTime_(addLabel("canLogTime")),
      timer_(addLabel("timer")), startNow_(addButton(C::kStartNow, "startNow")),
      startManual_(addButton(C::kStartManual, "startManual")),
      startOnTime_(addButton(C::kStartOnTime, "startOnTime")),
      close_(addButton(C::kClose, "close")), properties_(addButton(C::kProperties, "properties")),
      alarmSet_(addButton(C::kAlarmSet, "alarmSet")), delete_(addButton(C::kDelete, "delete")),
      logInterval_(addButton(C::kLogInterval, "logInterval")) {
    alarmSummary_->setObjectName(QStringLiteral("alarmSummary"));
    alarmSummary_->setReadOnly(true);
    alarmSummary_->setLineWrapMode(QPlainTextEdit::NoWrap);
    alarmSummary_->setFixedHeight(alarmSummary_->fontMetrics().lineSpacing() * kSummaryLines +
                                  2 * alarmSummary_->frameWidth() + 8);
    startManual_->setDefault(true);
    for (QPushButton* button : {startNow_, startOnTime_, delete_})
        button->setEnabled(false);

    auto* values = new QVBoxLayout;
    values->addWidget(model_);
    values->addWidget(alarmSettings_);
    values->addWidget(alarmSummary_);
    for (QLabel* label : {freeCapacity_, interval_, canLogTime_, timer_})
        values->addWidget(label);
    values->addStretch();
    auto* starts = new QVBoxLayout;
    for (QPushButton* button : {startNow_, startManual_, startOnTime_, close_})
        starts->addWidget(button);
    starts->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(values, 1);
    top->addSpacing(12);
    top->addLayout(starts);
    auto* settings = new QHBoxLayout;
    for (QPushButton* button : {properties_, alarmSet_, logInterval_, delete_})
        settings->addWidget(button);
    settings->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(settings);
    setMinimumWidth(560);

    connect(startNow_, &QPushButton::clicked, this, &StartLogDialog::startNow);
    connect(startManual_, &QPushButton::clicked, this, &QDialog::accept);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    connect(startOnTime_, &QPushButton::clicked, this, &StartLogDialog::openTimer);
    connect(properties_, &QPushButton::clicked, this,
            [this] { openSettings(DeviceDialogKind::Properties); });
    connect(alarmSet_, &QPushButton::clicked, this,
            [this] { openSettings(DeviceDialogKind::Alarm); });
    connect(logInterval_, &QPushButton::clicked, this,
            [this] { openSettings(DeviceDialogKind::Interval); });
    // The page is not read again after a delete: the logger is busy deleting for a while.
    connect(delete_, &QPushButton::clicked, this, [this] {
        if (this->context().deleteAllData)
            this->context().deleteAllData();
    });
    setTexts();
    startConversation(conversation_);
}

QPushButton* StartLogDialog::addButton(const TextPair& text, const char* name) {
    auto* button = new QPushButton(text.get(), this);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

QLabel* StartLogDialog::addLabel(const char* name) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

void StartLogDialog::setTexts() {
    const int lang = Language::index();
    setWindowTitle(C::kCaption.get(lang));
    startNow_->setText(C::kStartNow.get(lang));
    startManual_->setText(C::kStartManual.get(lang));
    startOnTime_->setText(C::kStartOnTime.get(lang));
    close_->setText(C::kClose.get(lang));
    properties_->setText(C::kProperties.get(lang));
    alarmSet_->setText(C::kAlarmSet.get(lang));
    delete_->setText(C::kDelete.get(lang));
    logInterval_->setText(C::kLogInterval.get(lang));
    alarmSettings_->setText(C::kAlarmSettings.get(lang));
}

// The whole page is read afresh, with this page the receiver again.
void StartLogDialog::refresh() {
    becomeReceiver();
    setTexts();
    conversation_.open();
}

void StartLogDialog::showState() {
    const int lang = Language::index();
    model_->setText(conversation_.modelLabel(lang));
    const QString summary = conversation_.alarmSummary(lang);
    if (summary != alarmSummary_->toPlainText())
        alarmSummary_->setPlainText(summary);
    freeCapacity_->setText(conversation_.freeCapacityLabel(lang));
    interval_->setText(conversation_.intervalLabel(lang));
    canLogTime_->setText(conversation_.canLogTimeLabel(lang));
    timer_->setText(conversation_.timerLabel(lang));
    if (conversation_.hasStatus()) {
        for (QPushButton* button : {startNow_, startManual_, startOnTime_, delete_})
            button->setEnabled(true);
    }
}

void StartLogDialog::startNow() {
    conversation_.startNow();
    accept();
}

// A dialog the program does not have yet opens nothing.
void StartLogDialog::openSettings(DeviceDialogKind kind) {
    if (subDialog_)
        return;
    if (DeviceDialog* dialog = DeviceDialogs::create(kind, context(), this))
        openSubDialog(dialog);
}

void StartLogDialog::openTimer() {
    if (!subDialog_)
        openSubDialog(new TimedStartDialog(context(), this));
}

// The sub-dialog is the receiver while it is open; when it has finished, the page reads itself
// again, unless it is closing too (its logger went).
void StartLogDialog::openSubDialog(DeviceDialog* dialog) {
    subDialog_ = dialog;
    connect(dialog, &QDialog::finished, this, [this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (isVisible())
                    refresh();
            },
            Qt::QueuedConnection);
    });
    dialog->open();
}

#include "dialogs/settings/IntervalDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using List = IntervalConversation::List;

IntervalDialog::IntervalDialog(const DeviceDialogContext& context, QWidget* parent)
    : DeviceDialog(context, parent), conversation_(context.link, context.connection),
      hours_(addList(List::Hours, IntervalConversation::kMaxHours, QStringLiteral("hours"))),
      minutes_(
          addList(List::Minutes, IntervalConversation::kMaxMinutes, QStringLiteral("minutes"))),
      seconds_(
          addList(List::Seconds, IntervalConversation::kMaxSeconds, QStringLiteral("seconds"))),
      status_(new QLabel(this)), set_(new QPushButton(text(Text::Set), this)) {
    setWindowTitle(IntervalConversation::kCaption.get());
    status_->setObjectName(QStringLiteral("status"));
    set_->setObjectName(QStringLiteral("set"));
    auto* close = new QPushButton(text(Text::Close), this);
    close->setObjectName(QStringLiteral("close"));

    auto* lists = new QGridLayout;
    const TextPair* labels[] = {&IntervalConversation::kHour, &IntervalConversation::kMinute,
                                &IntervalConversation::kSecond};
    QComboBox* boxes[] = {hours_, minutes_, seconds_};
    for (int column = 0; column < 3; ++column) {
        lists->addWidget(boxes[column], 0, 2 * column);
        lists->addWidget(new QLabel(labels[column]->get(), this), 0, 2 * column + 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(set_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addWidget(status_);
    layout->addLayout(buttons);

    connect(set_, &QPushButton::clicked, this, [this] { conversation_.set(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    startConversation(conversation_);
    showState();
}

QComboBox* IntervalDialog::addList(List list, int last, const QString& name) {
    auto* box = new QComboBox(this);
    box->setObjectName(name);
    for (int value = 0; value <= last; ++value)
        box->addItem(QString::number(value));
    box->setCurrentIndex(-1);
    // Only the user's choice goes to the conversation, not the selections it makes itself.
    connect(box, &QComboBox::activated, this,
            [this, list](int index) { conversation_.choose(list, index); });
    return box;
}

void IntervalDialog::showState() {
    status_->setText(conversation_.statusText(Language::index()));
    showSelection(hours_, List::Hours);
    showSelection(minutes_, List::Minutes);
    showSelection(seconds_, List::Seconds);
    const bool enabled = conversation_.canSet();
    for (QWidget* control : {static_cast<QWidget*>(hours_), static_cast<QWidget*>(minutes_),
                             static_cast<QWidget*>(seconds_), static_cast<QWidget*>(set_)})
        control->setEnabled(enabled);
}

void IntervalDialog::showSelection(QComboBox* box, List list) {
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(conversation_.selected(list).value_or(-1));
}

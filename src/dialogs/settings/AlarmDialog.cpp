#include "dialogs/settings/AlarmDialog.h"

#include "ui/MessageBoxes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The grid's columns: name, upper check box and edit, lower check box and edit, unit.
enum Column { NameColumn, UpperOnColumn, UpperColumn, LowerOnColumn, LowerColumn, UnitColumn };

QString limitName(AlarmConversation::Limit limit) {
    return limit == AlarmConversation::Limit::Upper ? QStringLiteral("upper")
                                                    : QStringLiteral("lower");
}

void setTextIfOther(QLineEdit* edit, const QString& text) {
    if (edit->text() != text)
        edit->setText(text);
}

} // namespace

AlarmDialog::AlarmDialog(const DeviceDialogContext& context, QWidget* parent)
    : DeviceDialog(context, parent), conversation_(context.link, context.connection),
      status_(new QLabel(this)), apply_(new QPushButton(AlarmConversation::kApply.get(), this)),
      unit_(new QPushButton(AlarmConversation::kUnit.get(), this)) {
    const int lang = Language::index();
    setWindowTitle(AlarmConversation::kCaption.get(lang));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    auto* maxLabel = new QLabel(text(Text::Max, lang), this);
    auto* minLabel = new QLabel(text(Text::Min, lang), this);
    maxLabel->setObjectName(QStringLiteral("maxLabel"));
    minLabel->setObjectName(QStringLiteral("minLabel"));
    grid->addWidget(maxLabel, 0, UpperColumn, Qt::AlignCenter);
    grid->addWidget(minLabel, 0, LowerColumn, Qt::AlignCenter);
    for (int row = 0; row < AlarmConversation::kMaxRows; ++row)
        buildRow(row, grid);
    grid->setColumnStretch(UpperColumn, 1);
    grid->setColumnStretch(LowerColumn, 1);

    status_->setObjectName(QStringLiteral("status"));
    apply_->setObjectName(QStringLiteral("apply"));
    unit_->setObjectName(QStringLiteral("unit"));
    auto* close = new QPushButton(text(Text::Close, lang), this);
    close->setObjectName(QStringLiteral("close"));
    apply_->setDefault(true);
    unit_->setAutoDefault(false);
    close->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(unit_);
    buttons->addStretch();
    buttons->addWidget(apply_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addWidget(status_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(apply_, &QPushButton::clicked, this, &AlarmDialog::apply);
    connect(unit_, &QPushButton::clicked, this, [this] { conversation_.switchUnit(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    startConversation(conversation_);
    showState();
}

void AlarmDialog::buildRow(int row, QGridLayout* grid) {
    RowControls& controls = rows_[size_t(row)];
    const QString number = QString::number(row + 1);
    controls.name = new QLabel(this);
    controls.name->setObjectName(QStringLiteral("name") + number);
    controls.unit = new QLabel(this);
    controls.unit->setObjectName(QStringLiteral("unitLabel") + number);
    controls.upper = makeLimit(row, Limit::Upper);
    controls.lower = makeLimit(row, Limit::Lower);
    const int gridRow = row + 1;
    grid->addWidget(controls.name, gridRow, NameColumn);
    grid->addWidget(controls.upper.on, gridRow, UpperOnColumn);
    grid->addWidget(controls.upper.edit, gridRow, UpperColumn);
    grid->addWidget(controls.lower.on, gridRow, LowerOnColumn);
    grid->addWidget(controls.lower.edit, gridRow, LowerColumn);
    grid->addWidget(controls.unit, gridRow, UnitColumn);
}

AlarmDialog::LimitControls AlarmDialog::makeLimit(int row, Limit limit) {
    const QString name = limitName(limit) + QString::number(row + 1);
    LimitControls controls{new QCheckBox(this), new QLineEdit(this)};
    controls.on->setObjectName(name + QStringLiteral("On"));
    controls.on->setEnabled(false);
    controls.edit->setObjectName(name + QStringLiteral("Edit"));
    controls.edit->setAlignment(Qt::AlignRight);
    controls.edit->setEnabled(false);
    controls.edit->setMinimumWidth(80);
    connect(controls.on, &QCheckBox::clicked, this,
            [this, row, limit](bool on) { conversation_.setOn(row, limit, on); });
    connect(controls.edit, &QLineEdit::textEdited, this,
            [this, row, limit](const QString& typed) { conversation_.setText(row, limit, typed); });
    return controls;
}

void AlarmDialog::showState() {
    const int lang = Language::index();
    const bool usable = conversation_.isLoaded() && conversation_.canChange();
    for (int row = 0; row < AlarmConversation::kMaxRows; ++row) {
        RowControls& controls = rows_[size_t(row)];
        const bool shown = row < conversation_.rowCount();
        const std::initializer_list<QWidget*> widgets{controls.name,     controls.unit,
                                                      controls.upper.on, controls.upper.edit,
                                                      controls.lower.on, controls.lower.edit};
        for (QWidget* widget : widgets)
            widget->setVisible(shown);
        if (!shown)
            continue;
        controls.name->setText(conversation_.channelName(row, lang));
        controls.unit->setText(conversation_.unitName(row));
        showLimit(row, Limit::Upper, usable);
        showLimit(row, Limit::Lower, usable);
    }
    status_->setText(conversation_.statusText(lang));
    apply_->setEnabled(conversation_.canApply());
    unit_->setEnabled(conversation_.canChange());
}

void AlarmDialog::showLimit(int row, Limit limit, bool usable) {
    LimitControls& controls = rows_[size_t(row)].of(limit);
    const bool on = conversation_.entry(row, limit).on;
    controls.on->setChecked(on);
    controls.on->setEnabled(usable);
    setTextIfOther(controls.edit, conversation_.editText(row, limit, Language::index()));
    controls.edit->setEnabled(usable && on);
}

void AlarmDialog::apply() {
    const AlarmConversation::ApplyResult result = conversation_.apply();
    if (result.outcome == AlarmConversation::Outcome::Sent)
        return;
    const int lang = Language::index();
    MessageBoxes::show(this, conversation_.problemText(result, lang),
                       AlarmConversation::kErrorCaption.get(lang), MessageBoxes::Icon::Warning);
}

// Ctrl+Enter, the line feed typed to the dialog, moves the focus to Apply.
void AlarmDialog::keyPressEvent(QKeyEvent* event) {
    const bool lineFeed = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                          event->modifiers().testFlag(Qt::ControlModifier);
    if (lineFeed) {
        apply_->setFocus();
        return;
    }
    DeviceDialog::keyPressEvent(event);
}

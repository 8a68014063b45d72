/*
 * Writes the message line's label and records what kind of text it holds, so that it can be shown
 * again or withdrawn. A numbered message sets last_, one of our own texts sets own_ and ownShown_,
 * and the other ways of showing text leave less or nothing behind. refreshReadout, endMessage and
 * retranslate decide by that record.
 */
#include "shell/window/MessageLine.h"

#include "logdata/pages/LogPages.h"
#include "logdata/record/LogList.h"
#include "logdata/values/TextTables.h"
#include "shell/window/ShellTexts.h"

#include <QLabel>

MessageLine::MessageLine(QLabel& label, const LogList& logs) : label_(label), logs_(logs) {}

void MessageLine::showNumber(int number) {
    last_ = number;
    own_ = nullptr;
    QString text = stringTable(number) + QStringLiteral("   ");
    const Log* log = logs_.current();
    if (number == CurrentData && log)
        text += LogPages::rowReadout(*log, readoutRow_, Language::index());
    label_.setText(text);
}

// Keeps the address of text, not a copy, so the pair must live as long as it may be shown again.
void MessageLine::showOwn(const TextPair& text) {
    last_ = kNoMessage;
    own_ = &text;
    ownShown_ = text.get() + QStringLiteral("   ");
    label_.setText(ownShown_);
}

void MessageLine::showText(const QString& text) {
    last_ = kNoMessage;
    label_.setText(text);
}

void MessageLine::showPassing(const QString& text) {
    label_.setText(text);
    label_.repaint();
}

void MessageLine::showIdle() {
    last_ = kNoMessage;
    own_ = nullptr;
    label_.setText(QString::fromUtf16(ShellTexts::kMessageLineStart));
}

void MessageLine::endMessage(int number) {
    if (last_ == number)
        showIdle();
}

void MessageLine::forgetLogMessage() {
    if (last_ == CreatingWave || last_ == WaveFinished || last_ == DeviceLogging ||
        last_ == CurrentData)
        showIdle();
}

void MessageLine::refreshReadout() {
    if (last_ == CurrentData)
        showNumber(CurrentData);
}

void MessageLine::retranslate() {
    if (last_ >= 0)
        showNumber(last_);
    else if (own_ && label_.text() == ownShown_)
        showOwn(*own_);
}

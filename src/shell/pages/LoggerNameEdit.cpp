/*
 * Keeps the name edit's cursor still while its text is unchanged.
 */
#include "shell/pages/LoggerNameEdit.h"

LoggerNameEdit::LoggerNameEdit(QWidget* parent) : QLineEdit(parent) {
    setFrame(true);
}

void LoggerNameEdit::showText(const QString& text) {
    if (this->text() != text)
        setText(text);
}

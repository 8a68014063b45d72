#include "KVEdit.h"

KVEdit::KVEdit(QWidget* parent) : QLineEdit(parent) {
    setFrame(true);
}

void KVEdit::showText(const QString& text) {
    if (this->text() != text)
        setText(text);
}

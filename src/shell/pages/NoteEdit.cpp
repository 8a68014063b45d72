/*
 * A wrapping note edit that tells user changes from texts set by the program.
 */
#include "shell/pages/NoteEdit.h"

NoteEdit::NoteEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setFrameShape(QFrame::StyledPanel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!showing_)
            emit noteEdited(toPlainText());
    });
}

void NoteEdit::showText(const QString& text) {
    if (toPlainText() == text)
        return;
    // setPlainText() emits textChanged() before it returns, so the flag must be up around the call
    // or the shown text would come back as noteEdited().
    showing_ = true;
    setPlainText(text);
    showing_ = false;
}

#pragma once

#include <QPlainTextEdit>

// The multi-line edit of the note page (the note of the log), framed, with a vertical scroll
// bar; long lines wrap at its width. noteEdited() reports only what the user changed, not the
// texts showText() puts in.
class NoteEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit NoteEdit(QWidget* parent = nullptr);
    // Sets the text only when it differs, keeping the cursor and the undo history otherwise.
    void showText(const QString& text);

signals:
    void noteEdited(const QString& text);

private:
    bool showing_ = false;
};

#pragma once

#include <QLineEdit>

// The single-line edit of the note page (the logger name), framed. Its text follows the log
// through showText(); textEdited() reports only what the user typed.
class LoggerNameEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit LoggerNameEdit(QWidget* parent = nullptr);
    // Sets the text only when it differs, so the cursor stays where it is while the shown text
    // already is the log's.
    void showText(const QString& text);
};

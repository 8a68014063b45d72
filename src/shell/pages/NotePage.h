#pragma once

#include "shell/pages/LogTextPage.h"

class LoggerNameEdit;
class NoteEdit;
class LogList;

// The note page: model, serial number and start of the current log, and two edits after the
// "Name" and "Note" labels in which the user changes the logger name and the note of the log.
// Every change goes into the log at once as the user's own text (the next save writes it, and a
// parse of the log's text again leaves it). The edits follow the current log on every paint and
// refresh, and are hidden while there is none.
class NotePage : public LogTextPage {
    Q_OBJECT
public:
    static constexpr int kEditWidth = 200;
    static constexpr int kEditAbove = 2;      // the edits start this far above their line
    static constexpr int kNameEditBelow = 18; // and end this far below its top
    static constexpr int kNoteEditBelow = 94;

    explicit NotePage(LogList& logs, QWidget* parent = nullptr);

    LoggerNameEdit* nameEdit() const { return nameEdit_; }
    NoteEdit* noteEdit() const { return noteEdit_; }
    // Places and fills the edits for the current log, then takes their room and repaints.
    void refresh() override;

protected:
    std::vector<PageLine> linesOf(const Log& log, int lang) const override;
    void paintEvent(QPaintEvent* event) override;
    QSize contentSize() const override;

private:
    void followCurrentLog();
    void placeEdits(const std::vector<PageLine>& lines);
    QWidget* editFor(PageLine::Editor editor) const;
    void nameEdited(const QString& text);
    void noteEdited(const QString& text);

    LoggerNameEdit* nameEdit_;
    NoteEdit* noteEdit_;
};

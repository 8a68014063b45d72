/*
 * Lays two edits over the text lines of the current log and writes what is typed straight into
 * that log. followCurrentLog() places, fills and shows the edits, both on refresh and on every
 * paint, so the steps it takes change a widget only when something differs.
 */
#include "shell/pages/NotePage.h"

#include "logdata/record/Log.h"
#include "logdata/record/LogList.h"
#include "shell/pages/LoggerNameEdit.h"
#include "shell/pages/NoteEdit.h"

#include <array>

namespace {
// The edit shows the note with plain line breaks; a note read from a file may carry CR LF.
QString noteAsShown(const QString& note) {
    // replace() works in place, hence the copy. toPlainText() gives line breaks as LF alone, so a
    // note left with CR LF would never equal the edit's text and would be set again on every
    // paint, losing the cursor.
    QString shown = note;
    return shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
} // namespace

NotePage::NotePage(LogList& logs, QWidget* parent)
    : LogTextPage(logs, parent), nameEdit_(new LoggerNameEdit(this)),
      noteEdit_(new NoteEdit(this)) {
    setObjectName(QStringLiteral("IDC_LOG_PAGE_NOTE"));
    nameEdit_->setObjectName(QStringLiteral("nameEdit"));
    noteEdit_->setObjectName(QStringLiteral("noteEdit"));
    nameEdit_->hide();
    noteEdit_->hide();
    connect(nameEdit_, &LoggerNameEdit::textEdited, this, &NotePage::nameEdited);
    connect(noteEdit_, &NoteEdit::noteEdited, this, &NotePage::noteEdited);
}

std::vector<PageLine> NotePage::linesOf(const Log& log, int lang) const {
    return LogPages::noteLines(log, lang);
}

void NotePage::refresh() {
    // First, because contentSize() reads the visibility and geometry the edits get here.
    followCurrentLog();
    LogTextPage::refresh();
}

QSize NotePage::contentSize() const {
    QSize size = LogTextPage::contentSize();
    for (const QWidget* edit : std::array<const QWidget*, 2>{nameEdit_, noteEdit_})
        if (edit->isVisibleTo(this))
            size = size.expandedTo(QSize(edit->geometry().right() + 1 + PageLinePainter::kMargin,
                                         edit->geometry().bottom() + 1 + PageLinePainter::kMargin));
    return size;
}

void NotePage::paintEvent(QPaintEvent* event) {
    followCurrentLog();
    LogTextPage::paintEvent(event);
}

void NotePage::followCurrentLog() {
    const Log* log = currentLog();
    if (!log) {
        nameEdit_->hide();
        noteEdit_->hide();
        return;
    }
    placeEdits(lines());
    nameEdit_->showText(log->loggerName());
    noteEdit_->showText(noteAsShown(log->note()));
    nameEdit_->show();
    noteEdit_->show();
}

void NotePage::placeEdits(const std::vector<PageLine>& lines) {
    const std::vector<PageLinePainter::LinePlace> places = linePainter().layout(lines);
    for (size_t i = 0; i < lines.size(); ++i) {
        QWidget* edit = editFor(lines[i].editor);
        if (!edit)
            continue;
        const int below = edit == nameEdit_ ? kNameEditBelow : kNoteEditBelow;
        // For a line with top 40 the name edit runs from y 38 with height 20, to 58; the note edit
        // has height 96, to 134.
        const QRect place(places[i].labelEnd + 1, places[i].top - kEditAbove, kEditWidth,
                          kEditAbove + below);
        // This also runs inside paintEvent(), where moving an edit that already stands right would
        // only cause more painting.
        if (edit->geometry() != place)
            edit->setGeometry(place);
    }
}

QWidget* NotePage::editFor(PageLine::Editor editor) const {
    switch (editor) {
    case PageLine::Editor::LoggerName:
        return nameEdit_;
    case PageLine::Editor::Note:
        return noteEdit_;
    case PageLine::Editor::None:
        break;
    }
    return nullptr;
}

void NotePage::nameEdited(const QString& text) {
    // Looked up at each change, as the page keeps no log pointer; without a current log the text
    // is dropped.
    if (Log* log = currentLog())
        log->typeLoggerName(text);
}

void NotePage::noteEdited(const QString& text) {
    if (Log* log = currentLog())
        log->typeNote(text);
}

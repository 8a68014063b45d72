#include "CLogTag.h"

#include "KVEdit.h"
#include "KVNoteEdit.h"
#include "logdata/KVFile.h"
#include "logdata/LogList.h"

#include <array>

namespace {
// The edit shows the note with plain line breaks; a note read from a file may carry CR LF.
QString noteAsShown(const QString& note) {
    QString shown = note;
    return shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
} // namespace

CLogTag::CLogTag(LogList& logs, QWidget* parent)
    : LogTextPage(logs, parent), nameEdit_(new KVEdit(this)), noteEdit_(new KVNoteEdit(this)) {
    setObjectName(QStringLiteral("IDC_LOG_PAGE_NOTE"));
    nameEdit_->setObjectName(QStringLiteral("nameEdit"));
    noteEdit_->setObjectName(QStringLiteral("noteEdit"));
    nameEdit_->hide();
    noteEdit_->hide();
    connect(nameEdit_, &KVEdit::textEdited, this, &CLogTag::nameEdited);
    connect(noteEdit_, &KVNoteEdit::noteEdited, this, &CLogTag::noteEdited);
}

std::vector<PageLine> CLogTag::linesOf(const KVFile& log, int lang) const {
    return LogPages::noteLines(log, lang);
}

void CLogTag::refresh() {
    followCurrentLog();
    LogTextPage::refresh();
}

QSize CLogTag::contentSize() const {
    QSize size = LogTextPage::contentSize();
    for (const QWidget* edit : std::array<const QWidget*, 2>{nameEdit_, noteEdit_})
        if (edit->isVisibleTo(this))
            size = size.expandedTo(QSize(edit->geometry().right() + 1 + PageLinePainter::kMargin,
                                         edit->geometry().bottom() + 1 + PageLinePainter::kMargin));
    return size;
}

void CLogTag::paintEvent(QPaintEvent* event) {
    followCurrentLog();
    LogTextPage::paintEvent(event);
}

void CLogTag::followCurrentLog() {
    const KVFile* log = currentLog();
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

void CLogTag::placeEdits(const std::vector<PageLine>& lines) {
    const std::vector<PageLinePainter::LinePlace> places = linePainter().layout(lines);
    for (size_t i = 0; i < lines.size(); ++i) {
        QWidget* edit = editFor(lines[i].editor);
        if (!edit)
            continue;
        const int below = edit == nameEdit_ ? kNameEditBelow : kNoteEditBelow;
        const QRect place(places[i].labelEnd + 1, places[i].top - kEditAbove, kEditWidth,
                          kEditAbove + below);
        if (edit->geometry() != place)
            edit->setGeometry(place);
    }
}

QWidget* CLogTag::editFor(PageLine::Editor editor) const {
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

void CLogTag::nameEdited(const QString& text) {
    if (KVFile* log = currentLog())
        log->typeLoggerName(text);
}

void CLogTag::noteEdited(const QString& text) {
    if (KVFile* log = currentLog())
        log->typeNote(text);
}

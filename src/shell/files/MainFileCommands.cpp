#include "shell/files/MainFileCommands.h"

#include "logdata/files/LogFiles.h"
#include "logdata/record/LogList.h"
#include "logdata/values/TextTables.h"
#include "reports/pdf/ChineseReportFont.h"
#include "reports/pdf/PdfReport.h"
#include "reports/pdf/PdfReportName.h"
#include "reports/pdf/PdfReportTexts.h"
#include "shell/loading/MainLoading.h"
#include "shell/window/CommandIds.h"
#include "shell/window/MainMenus.h"
#include "shell/window/MessageLine.h"
#include "ui/FileDialogs.h"
#include "ui/MessageBoxes.h"

#include <QWidget>

using namespace CommandId;

MainFileCommands::MainFileCommands(QWidget& window, LogList& logs, MainMenus& menus,
                                   MessageLine& messages, MainLoading& loading)
    : window_(window), logs_(logs), menus_(menus), messages_(messages), loading_(loading) {}

bool MainFileCommands::handles(int id) {
    return id == ID_FILE_OPEN || id == ID_FILE_BACKUP || id == ID_PDF_GRAPH || id == ID_PDF_DATA;
}

void MainFileCommands::runCommand(int id) {
    if (id == ID_FILE_OPEN)
        openCommand();
    else if (id == ID_FILE_BACKUP)
        backupCommand();
    else if (id == ID_PDF_GRAPH || id == ID_PDF_DATA)
        pdfCommand(id == ID_PDF_DATA);
}

void MainFileCommands::openCommand() {
    const QString path = FileDialogs::openLogFile(&window_, Language::index());
    if (!path.isEmpty())
        loading_.openFile(path, false);
}

void MainFileCommands::backupCommand() {
    Log* log = logs_.current();
    if (!log)
        return;
    const QString path = FileDialogs::saveLogFile(
        &window_, LogFiles::proposedFileName(log->title()), Language::index());
    if (path.isEmpty())
        return;
    const QString failure = LogFiles::save(*log, path);
    if (!failure.isEmpty())
        MessageBoxes::show(&window_, failure, LogFiles::saveErrorCaption(Language::index()),
                           MessageBoxes::Icon::Error);
}

// A report needs a log of two rows at least (its graphs and its interval span two rows), and
// one report at a time.
bool MainFileCommands::canWritePdf() const {
    const Log* log = logs_.current();
    return log && log->rowCount() >= 2 && !pdfRunning_;
}

void MainFileCommands::updatePdfCommands() {
    const bool enabled = canWritePdf();
    menus_.setEnabled(ID_PDF_GRAPH, enabled);
    menus_.setEnabled(ID_PDF_DATA, enabled);
}

// The name and note edits of the note page write into the log on every change, so the report
// has them without a step of its own.
void MainFileCommands::pdfCommand(bool dataReport) {
    using namespace PdfReportTexts;
    if (!canWritePdf())
        return;
    const Log& log = *logs_.current();
    const int lang = Language::index();
    const QString path =
        FileDialogs::savePdfFile(&window_, PdfReportName::proposed(log, dataReport), lang);
    if (path.isEmpty())
        return;
    if (!PdfReportName::hasPdfExtension(path)) {
        MessageBoxes::show(&window_, kExtensionMessage.get(lang), kCaption.get(lang),
                           MessageBoxes::Icon::Warning);
        return;
    }
    pdfRunning_ = true;
    updatePdfCommands();
    messages_.showNumber(MessageLine::PdfStart);
    PdfReport::Options options;
    options.dataReport = dataReport;
    options.language = lang;
    options.chineseFontPath = ChineseReportFont::path();
    options.progress = [this](int page, int pageCount) { showPdfProgress(page, pageCount); };
    PdfReport report(log, options);
    const bool written = report.write(path);
    pdfRunning_ = false;
    updatePdfCommands();
    if (written)
        messages_.showNumber(MessageLine::PdfEnd);
    else
        showPdfFailure(report.failureText(path, lang));
}

// The report is written on this thread: the message line is painted at once, page by page.
void MainFileCommands::showPdfProgress(int page, int pageCount) {
    messages_.showPassing(PdfReportTexts::kProgress.get().arg(page).arg(pageCount));
}

// The message line says so as well as the box: "Out PDF End" stands for a report written.
void MainFileCommands::showPdfFailure(const QString& text) {
    messages_.showText(text);
    MessageBoxes::show(&window_, text, PdfReportTexts::kCaption.get(), MessageBoxes::Icon::Error);
}

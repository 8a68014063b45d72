#include "shell/loading/MainLoading.h"

#include "logdata/csv/CsvParser.h"
#include "logdata/files/LogFiles.h"
#include "logdata/pages/KeptLogTexts.h"
#include "logdata/record/LogList.h"
#include "logdata/values/TextTables.h"
#include "shell/loading/FileReadReportEvent.h"
#include "shell/loading/FileReaderThread.h"
#include "shell/loading/LogParseSteps.h"
#include "shell/loading/LogTree.h"
#include "shell/logger/MainLogger.h"
#include "shell/views/MainViews.h"
#include "shell/window/MainClientArea.h"
#include "shell/window/MessageLine.h"
#include "shell/window/ShellTexts.h"
#include "ui/MessageBoxes.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QProgressBar>
#include <QShortcut>
#include <QToolButton>
#include <algorithm>

namespace {
constexpr int kProgressIntervalMs = 40;
constexpr TextPair kReloadQuestion{u"File has been loaded, reload it?",
                                   u"文件已经装入，重新装入吗？"};
constexpr TextPair kOpenFileCaption{u"Open file ", u"打开文件 "};
} // namespace

MainLoading::MainLoading(const Parts& parts)
    : parts_(parts), parseSteps_(new LogParseSteps(this)),
      cancelShortcut_(new QShortcut(QKeySequence(Qt::Key_Escape), &parts.shared.window)) {
    connect(parseSteps_, &LogParseSteps::progressed, this, &MainLoading::showParseProgress);
    connect(parseSteps_, &LogParseSteps::finished, this, &MainLoading::onParseFinished);
    cancelShortcut_->setEnabled(false);
    connect(cancelShortcut_, &QShortcut::activated, this, &MainLoading::cancelLoad);
    connect(parts.client.cancelButton(), &QToolButton::clicked, this, &MainLoading::cancelLoad);
    progressTimer_.setSingleShot(true);
    progressTimer_.setInterval(kProgressIntervalMs);
    connect(&progressTimer_, &QTimer::timeout, this,
            [this] { parts_.client.progressBar()->setValue(pendingProgress_); });
    connect(&parts.shared.tree, &LogTree::logSelected, this, &MainLoading::onTreeSelection);
    parts.shared.tree.setRemovalHook([this](const QString& title) { releaseLog(title); });
}

// The tree outlives the loading: it tells no one of the items it loses afterwards.
MainLoading::~MainLoading() {
    parts_.shared.tree.setRemovalHook({});
}

void MainLoading::openFile(const QString& path, bool tellWhenNotLog) {
    const LogFileKind kind = LogFiles::kindToOpen(path);
    if (kind == LogFileKind::None) {
        if (tellWhenNotLog) {
            const LogFiles::LoadResult refused = LogFiles::load(path);
            MessageBoxes::show(&parts_.shared.window, refused.error, refused.caption,
                               MessageBoxes::Icon::Error);
        }
        return;
    }
    const QFileInfo info(path);
    const QString title = info.fileName();
    const QString fullPath = info.absoluteFilePath();
    LogTree& tree = parts_.shared.tree;
    Log* log = parts_.shared.logs.find(title);
    loadNewItem_.clear();
    if (tree.indexOf(title) >= 0 && log) {
        const MessageBoxes::Answer answer = MessageBoxes::show(
            &parts_.shared.window, kReloadQuestion.get(), kOpenFileCaption.get() + title,
            MessageBoxes::Icon::Information, MessageBoxes::Buttons::YesNo);
        if (answer != MessageBoxes::Answer::Yes)
            return;
        log = replaceByEmptyLog(title);
        const QString driveRoot = parts_.logger.driveScan().driveRoot();
        log->setDeviceLog(!driveRoot.isEmpty() && fullPath == driveRoot + title);
    } else {
        if (!log)
            log = parts_.shared.logs.add(title);
        if (tree.indexOf(title) < 0) {
            tree.appendTopLevelItem(title);
            loadNewItem_ = title;
        }
    }
    log->setPath(fullPath);
    log->setFileKind(LogFiles::kindName(kind));
    tree.selectTitle(title);
}

void MainLoading::onTreeSelection(const QString& title) {
    LogList& logs = parts_.shared.logs;
    DeviceConnection& connection = parts_.logger.connection();
    Log* log = logs.find(title);
    if (!log)
        log = logs.add(title);
    const Log* shownBefore = logs.current();
    const Log* reading = parts_.fileReader.logBeingRead();
    // The read of another log is given up, also one whose request the reader has not taken yet;
    // so is the parse of another log.
    if (reading && reading != log)
        parts_.fileReader.cancelRead();
    const bool parsingThis = parseSteps_->isParsing(title);
    if (parseSteps_->isRunning() && !parsingThis) {
        parseSteps_->stop();
        updateCancel();
    }
    logs.setCurrent(log);
    const bool fromLogger = log->isDeviceLog();
    if (!log->isLoaded()) {
        // Until its rows are in, the log shows as the empty log it is, not as the one before.
        parts_.shared.views.refresh();
        // A log of the logger's drive is read only while the logger is there.
        if (!parsingThis && (!fromLogger || parts_.logger.isLinkOpen())) {
            noteLoadReturn(shownBefore);
            startLoad(*log);
        }
    } else {
        if (log == connection.deviceLog()) {
            const LoggerIdentity logger = connection.identity();
            CsvParser::parse(*log, false, BufferEnd::Growing, &logger);
        }
        parts_.logger.restoreTypedTexts(*log);
        log->computeStatistics();
        parts_.shared.views.refresh();
    }
    // A log the file reader is still filling is no place for data blocks: the connection takes
    // it as the live log once the read is done.
    Log* current = logs.current();
    connection.logSelected(current && current->isLoaded() ? current : nullptr);
    showTitle();
}

void MainLoading::showTitle() {
    parts_.logger.showTitle(parts_.logger.connection().title());
}

void MainLoading::startLoad(Log& log) {
    if (log.fileKind() == QLatin1String("CSV"))
        startCsvLoad(log);
    else if (log.fileKind() == QLatin1String("ZKF"))
        loadZkf(log);
}

void MainLoading::startCsvLoad(Log& log) {
    const qint64 size = QFileInfo(log.path()).size();
    const int pieces = int((size + FileReadWorker::kPieceSize - 1) / FileReadWorker::kPieceSize);
    QProgressBar* bar = parts_.client.progressBar();
    bar->setRange(0, std::max(1, pieces - 1));
    bar->setValue(0);
    parts_.client.showProgress(true);
    parts_.shared.messages.showNumber(MessageLine::LoadingFile);
    if (parts_.fileReader.worker().isBusy())
        parts_.fileReader.requestClose();
    if (log.title() != loadNewItem_)
        loadNewItem_.clear();
    parts_.fileReader.requestRead(&log);
    updateCancel();
}

// A load chained on one still under way (another log selected before the first was in) goes
// back, when cancelled, to the log shown before the first.
void MainLoading::noteLoadReturn(const Log* shownBefore) {
    if (shownBefore && shownBefore->isLoaded())
        loadReturnTitle_ = shownBefore->title();
    else if (!shownBefore || shownBefore != parts_.fileReader.logBeingRead())
        loadReturnTitle_.clear();
}

void MainLoading::cancelLoad() {
    QString title;
    if (const Log* cancelled = parts_.fileReader.cancelRead()) {
        title = cancelled->title();
    } else if (parseSteps_->isRunning()) {
        title = parseSteps_->title();
        parseSteps_->stop();
    } else {
        return;
    }
    // Held nothing before the read (a log to load is an empty one) and holds nothing now.
    if (title == loadNewItem_) {
        parts_.shared.tree.removeTitle(title);
        parts_.shared.logs.remove(title);
    }
    loadNewItem_.clear();
    returnToLogBeforeLoad();
    progressTimer_.stop();
    parts_.client.showProgress(false);
    updateCancel();
    parts_.shared.messages.showOwn(ShellTexts::kLoadCancelled);
}

// The log shown before the load, if it is still there and loaded, is shown again; else none is,
// and no item stays selected, so that a click on the cancelled one loads it again.
void MainLoading::returnToLogBeforeLoad() {
    LogTree& tree = parts_.shared.tree;
    const Log* before = parts_.shared.logs.find(loadReturnTitle_);
    loadReturnTitle_.clear();
    if (before && before->isLoaded() && tree.indexOf(before->title()) >= 0) {
        tree.selectTitle(before->title());
        return;
    }
    const QSignalBlocker quiet(&tree);
    tree.clearSelection();
    tree.setCurrentItem(nullptr);
    parts_.shared.logs.setCurrent(nullptr);
    parts_.logger.connection().logSelected(nullptr);
    parts_.shared.views.refresh();
}

// Cancel is there while a load is: from the read's request until its failed report, or until
// the parse of what it read is over.
void MainLoading::updateCancel() {
    const bool reading = parts_.fileReader.logBeingRead() != nullptr || parseSteps_->isRunning();
    parts_.client.showCancel(reading);
    cancelShortcut_->setEnabled(reading);
}

void MainLoading::loadZkf(Log& placeholder) {
    const QString title = placeholder.title();
    const QString path = placeholder.path();
    const QString kind = placeholder.fileKind();
    LogFiles::LoadResult loaded = LogFiles::load(path);
    if (!loaded.log) {
        // An empty placeholder stays, so the item can be selected again once the file is mended.
        replaceByEmptyLog(title);
        MessageBoxes::show(&parts_.shared.window, loaded.error, loaded.caption,
                           MessageBoxes::Icon::Error);
        return;
    }
    loaded.log->setTitle(title);
    loaded.log->setPath(path);
    loaded.log->setFileKind(kind);
    Log* log = putInPlace(std::move(loaded.log));
    log->computeStatistics();
    parts_.shared.views.refresh();
}

// A log loaded whole takes the place of the empty one of its title, as the current log, with
// what the user typed into that one while it loaded.
Log* MainLoading::putInPlace(std::unique_ptr<Log> log) {
    LogList& logs = parts_.shared.logs;
    const QString title = log->title();
    if (const Log* placeholder = logs.find(title))
        KeptLogTexts::carryTyped(*placeholder, *log);
    releaseLog(title);
    logs.remove(title);
    Log* placed = logs.append(std::move(log));
    logs.setCurrent(placed);
    parts_.logger.restoreTypedTexts(*placed);
    return placed;
}

void MainLoading::onFileRead(FileReadReportEvent& report) {
    FileReaderThread& reader = parts_.fileReader;
    switch (report.what()) {
    case FileReadReportEvent::What::Progress:
        showProgress(int(report.piece()));
        break;
    case FileReadReportEvent::What::Failed:
        // A failure of a read given up or asked for again meanwhile concerns no log shown; only
        // a request that found no log to read tells of the current one.
        if (Log* failed = reader.takeReadLog(report)) {
            loadNewItem_.clear();
            updateCancel();
            showFailedRead(*failed, report.failure().text(Language::index()));
        } else if (const Log* current = parts_.shared.logs.current();
                   report.readNumber() == FileReadReportEvent::kNoRead && current) {
            showLoadError(LogFiles::csvInvalidMessage(current->title(), Language::index()),
                          LogFiles::csvInvalidCaption(Language::index()));
        }
        break;
    case FileReadReportEvent::What::Done: {
        // The reader's bytes are in the log from here on.
        Log* read = reader.takeReadLog(report);
        if (read && read == parts_.shared.logs.current())
            onFileReadDone(*read);
        else if (read)
            loadNewItem_.clear();
        updateCancel();
        break;
    }
    }
    reader.reportHandled(report);
}

// The text read is parsed in steps (LogParseSteps): the bar starts again for the parse, and
// the message line still says the file is loading.
void MainLoading::onFileReadDone(Log& log) {
    progressTimer_.stop();
    parts_.shared.views.clear();
    showParseProgress(0, log.rawSize());
    parts_.shared.messages.showNumber(MessageLine::LoadingFile);
    parseSteps_->start(log, parts_.logger.connection().identity());
}

void MainLoading::showParseProgress(int parsedBytes, int totalBytes) {
    QProgressBar* bar = parts_.client.progressBar();
    bar->setRange(0, std::max(1, totalBytes));
    bar->setValue(parsedBytes);
}

// The parsed log takes the place of the empty one and the views show it.
void MainLoading::onParseFinished() {
    LogParseSteps::Parsed parsed = parseSteps_->take();
    loadNewItem_.clear();
    updateCancel();
    Log* placeholder = parts_.shared.logs.find(parsed.log->title());
    if (!placeholder || placeholder != parts_.shared.logs.current())
        return; // let go of meanwhile: the parse would have been stopped
    if (parsed.result.invalid) {
        showFailedRead(*placeholder);
        return;
    }
    Log& log = *putInPlace(std::move(parsed.log));
    parts_.shared.messages.showNumber(MessageLine::CreatingWave);
    parts_.logger.connection().logSelected(&log);
    if (parsed.result.rowsBegun == 0) {
        parts_.shared.views.rebuildChart();
        return;
    }
    parts_.shared.views.showRowsThenPagesAndChart(log);
    showTitle();
}

// The bar takes the newest piece a few dozen times a second: setting (and so painting) it for
// each of the thousands of 100-byte pieces of a full file kept the window from answering while
// the file loaded.
void MainLoading::showProgress(int piece) {
    pendingProgress_ = piece;
    if (!progressTimer_.isActive())
        progressTimer_.start();
}

// A CSV file that could not be read or parsed leaves an empty log of its title, shown as such.
// The reader's reason, when it has one (the system's, or that the file changed while it was
// read), follows on a line of its own.
void MainLoading::showFailedRead(Log& failed, const QString& reason) {
    const QString title = failed.title();
    replaceByEmptyLog(title);
    QString text = LogFiles::csvInvalidMessage(title, Language::index());
    if (!reason.isEmpty())
        text += QLatin1Char('\n') + reason;
    showLoadError(text, LogFiles::csvInvalidCaption(Language::index()));
}

// A log to be read again, or whose read failed, holds what an earlier load or the failed one
// left: it gives way to an empty log of the same title, path and kind. The tree keeps its item;
// the views show the empty log when it is the current one.
Log* MainLoading::replaceByEmptyLog(const QString& title) {
    LogList& logs = parts_.shared.logs;
    Log* held = logs.find(title);
    if (!held)
        return nullptr;
    const bool current = held == logs.current();
    const QString path = held->path();
    const QString kind = held->fileKind();
    const bool fromLogger = held->isDeviceLog();
    releaseLog(title);
    logs.remove(title);
    Log* empty = logs.add(title);
    empty->setPath(path);
    empty->setFileKind(kind);
    empty->setDeviceLog(fromLogger);
    if (current) {
        logs.setCurrent(empty);
        parts_.shared.views.refresh();
    }
    return empty;
}

void MainLoading::showLoadError(const QString& text, const QString& caption) {
    parts_.client.showProgress(false);
    parts_.shared.messages.showNumber(MessageLine::LoadError);
    MessageBoxes::show(&parts_.shared.window, text, caption, MessageBoxes::Icon::Error);
}

// Lets go of the log of the title before it is destroyed: the file reader and the connection
// must not touch it afterwards. What the user typed into it is kept for the log's return when
// it is the logger's.
void MainLoading::releaseLog(const QString& title) {
    Log* log = parts_.shared.logs.find(title);
    if (!log)
        return;
    parts_.logger.keepTypedTexts(*log);
    if (parseSteps_->isParsing(title))
        parseSteps_->stop();
    parts_.fileReader.releaseLog(log);
    updateCancel();
    parts_.logger.connection().forgetLog(log);
    if (log == parts_.shared.logs.current()) {
        parts_.shared.logs.setCurrent(nullptr);
        parts_.shared.views.refresh();
    }
}

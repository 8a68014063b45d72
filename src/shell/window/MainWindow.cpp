#include "shell/window/MainWindow.h"

#include "chart/ChartFonts.h"
#include "chart/ChartView.h"
#include "chart/dialog/TimeRangeDialog.h"
#include "chart/graphs/ChartGraph.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/DeviceDialog.h"
#include "link/LinkStack.h"
#include "logdata/csv/CsvParser.h"
#include "logdata/files/LogFiles.h"
#include "logdata/model/ModelTable.h"
#include "logdata/pages/LogPages.h"
#include "logdata/values/TextTables.h"
#include "protocol/ConnectionTexts.h"
#include "protocol/LoggerHelpTexts.h"
#include "reports/pdf/ChineseReportFont.h"
#include "reports/pdf/PdfReport.h"
#include "reports/pdf/PdfReportName.h"
#include "reports/pdf/PdfReportTexts.h"
#include "settings/DeleteTexts.h"
#include "settings/DeviceLogBackup.h"
#include "shell/loading/FileReadReportEvent.h"
#include "shell/loading/FileReaderThread.h"
#include "shell/loading/LogParseSteps.h"
#include "shell/loading/LogTree.h"
#include "shell/logger/DriveListingWatch.h"
#include "shell/logger/DriveMountWatch.h"
#include "shell/logger/WindowLink.h"
#include "shell/pages/PageTabs.h"
#include "shell/printing/MainPrinting.h"
#include "shell/table/DataTable.h"
#include "shell/toolbar/MainToolBar.h"
#include "shell/window/CommandIds.h"
#include "shell/window/MainClientArea.h"
#include "shell/window/MainMenus.h"
#include "shell/window/SharedFonts.h"
#include "shell/window/ShellTexts.h"
#include "shell/window/UserManual.h"
#include "ui/FileDialogs.h"
#include "ui/MessageBoxes.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <utility>

using namespace CommandId;

namespace {
constexpr TextPair kReloadQuestion{u"File has been loaded, reload it?",
                                   u"文件已经装入，重新装入吗？"};
constexpr TextPair kOpenFileCaption{u"Open file ", u"打开文件 "};
constexpr TextPair kManualMissing{u"The manual was not found. It was looked for in:\n%1",
                                  u"找不到使用手册。查找过的位置：\n%1"};
constexpr TextPair kBrowserFailed{u"The manual %1 could not be opened: no web browser started.",
                                  u"无法打开使用手册 %1：网页浏览器没有启动。"};
constexpr TextPair kHelpCaption{u"Help", u"帮助"};

constexpr std::array kDeviceCommands{ID_DEVICE_TIME,  ID_INTERVAL_TIME, ID_ALARM,
                                     ID_PASSWORD,     ID_DELETE_DATA,   ID_DELETE_ALL_DATA,
                                     ID_CLEAR_ERRORS, ID_PROPERTIES,    ID_START_LOG,
                                     ID_STOP_LOG,     ID_MOBILE};
constexpr std::array kToolBarDeviceCommands{ID_DEVICE_TIME, ID_ALARM,    ID_INTERVAL_TIME,
                                            ID_PROPERTIES,  ID_STOP_LOG, ID_START_LOG};

// The commands that open a device dialog, and the dialog each opens.
struct DialogCommand {
    int commandId;
    DeviceDialogKind kind;
};
constexpr DialogCommand kDialogCommands[] = {
    {ID_DEVICE_TIME, DeviceDialogKind::Clock},   {ID_INTERVAL_TIME, DeviceDialogKind::Interval},
    {ID_ALARM, DeviceDialogKind::Alarm},         {ID_PASSWORD, DeviceDialogKind::Password},
    {ID_CLEAR_ERRORS, DeviceDialogKind::Errors}, {ID_PROPERTIES, DeviceDialogKind::Properties},
    {ID_START_LOG, DeviceDialogKind::StartLog},  {ID_STOP_LOG, DeviceDialogKind::StopLog},
    {ID_MOBILE, DeviceDialogKind::Phones},
};

const DialogCommand* dialogCommand(int id) {
    for (const DialogCommand& command : kDialogCommands) {
        if (command.commandId == id)
            return &command;
    }
    return nullptr;
}

bool isChannelCommand(int id) {
    return id >= ID_CHANNEL_0 && id < ID_CHANNEL_0 + kChannelCommands;
}
} // namespace

MainWindow::MainWindow(WindowLink& link, FileReaderThread& fileReader, VolumeSource& volumes,
                       int language, QWidget* parent)
    : QMainWindow(parent), link_(link), fileReader_(fileReader), volumes_(volumes),
      tree_(new LogTree(this)), connection_(logs_, link, *this), driveScan_(volumes, logs_, *tree_),
      driveWatch_(new DriveListingWatch(
          volumes, driveScan_, [this] { relistDrive(); }, this)),
      mountWatch_(new DriveMountWatch(
          volumes, [this] { scanDrive(); }, this)) {
    setObjectName(QString::fromUtf16(ShellTexts::kWindowClassName));
    setWindowTitle(QStringLiteral("Data Logger"));
    setWindowIcon(QIcon(QStringLiteral(":/images/tavrix-64.png")));
    setAcceptDrops(true);
    createToolBar();
    menus_ = new MainMenus(this);
    connect(menus_, &MainMenus::commandTriggered, this, &MainWindow::runCommand);
    createPanes();
    createPrinting();
    connectViews();
    parseSteps_ = new LogParseSteps(this);
    connect(parseSteps_, &LogParseSteps::progressed, this, &MainWindow::showParseProgress);
    connect(parseSteps_, &LogParseSteps::finished, this, &MainWindow::onParseFinished);
    progressTimer_.setSingleShot(true);
    progressTimer_.setInterval(kProgressIntervalMs);
    connect(&progressTimer_, &QTimer::timeout, this,
            [this] { client_->progressBar()->setValue(pendingProgress_); });
    liveRefreshTimer_.setSingleShot(true);
    liveRefreshTimer_.setInterval(kLiveRefreshIntervalMs);
    connect(&liveRefreshTimer_, &QTimer::timeout, this, &MainWindow::showLiveRows);
    setLanguage(language);
    menus_->setChecked(ID_SHOW_GRID, true);
    menus_->setChecked(ID_SHOW_ALARM_LINE, true);
    setCombineMode(ChartState::Grouped);
    updatePdfCommands();
    lookForLogger();
}

MainWindow::~MainWindow() {
    if (!workersStopped_)
        link_.stopWorkers();
    link_.registerForNotices(nullptr);
    // The child widgets outlive the log list (they go in the base's destructor): hidden and
    // emptied first, they never ask a log that has gone.
    hide();
    logs_.setCurrent(nullptr);
    table_->fill(nullptr);
    chart_->removeAllGraphs();
}

void MainWindow::createToolBar() {
    toolBar_ = new MainToolBar(this);
    addToolBar(Qt::TopToolBarArea, toolBar_);
    connect(toolBar_, &MainToolBar::commandTriggered, this, &MainWindow::runCommand);
}

void MainWindow::createPanes() {
    client_ = new MainClientArea(this);
    table_ = new DataTable(client_);
    tabs_ = new PageTabs(logs_, client_);
    chart_ = new ChartView(logs_, &chartLabels_);
    ChartFonts fonts = ChartFonts::defaults();
    fonts.label = SharedFonts::font(2);
    fonts.verticalTitle = SharedFonts::font(SharedFonts::kRotatedFont);
    fonts.title = SharedFonts::font(4);
    chart_->setFonts(fonts);
    tabs_->setChartPage(chart_);
    tabs_->installEventFilter(this);
    client_->setPanes(tree_, table_, tabs_);
    setCentralWidget(client_);
    connect(client_->cancelButton(), &QToolButton::clicked, this, &MainWindow::cancelLoad);
    cancelShortcut_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    cancelShortcut_->setEnabled(false);
    connect(cancelShortcut_, &QShortcut::activated, this, &MainWindow::cancelLoad);
}

// Printing and the preview, which covers the client area while it is open.
void MainWindow::createPrinting() {
    printing_ = new MainPrinting(*this, *client_, logs_, *chart_);
    toolBar_->setCommandEnabled(ID_FILE_PRINT_PREVIEW, true);
}

void MainWindow::connectViews() {
    connect(tree_, &LogTree::logSelected, this, &MainWindow::onTreeSelection);
    tree_->setRemovalHook([this](const QString& title) { releaseLog(title); });
    connect(table_, &DataTable::statisticsRangeChanged, this, &MainWindow::redrawRangeViews);
    connect(chart_, &ChartView::cursorRowChanged, this, &MainWindow::cursorRowChanged);
    connect(chart_, &ChartView::timeRangeDialogWanted, this,
            [this] { runCommand(ID_SELECT_RANGE); });
    connect(chart_, &ChartView::channelToggleWanted, this, &MainWindow::toggleChannel);
    // A header click has flipped the channel's flag; the chart follows it (the menu's check
    // marks stay as they are).
    connect(table_, &DataTable::channelToggled, this, [this](int channel) {
        const Log* log = logs_.current();
        if (log && log->shownFlag(channel))
            chart_->showGraph(channel);
        else
            chart_->hideGraph(channel);
        tabs_->refreshPages();
        refreshReadout();
    });
}

// At the end of its creation the window hears device notices, then looks for the logger.
void MainWindow::lookForLogger() {
    setDeviceCommandsEnabled(false, false);
    link_.registerForNotices(this);
    const Notice found = link_.searchAndOpen();
    if (found == Notice::NoLogger)
        showConnectionState(ConnectionTexts::kNotConnected.get());
    else
        handleDeviceNotice(found);
}

// Commands ----------------------------------------------------------------------------------

void MainWindow::runCommand(int id) {
    if (isChannelCommand(id)) {
        toggleChannel(id - ID_CHANNEL_0);
        return;
    }
    if (const DialogCommand* command = dialogCommand(id)) {
        openDeviceDialog(command->kind);
        return;
    }
    if (MainPrinting::handles(id)) {
        printing_->runCommand(id);
        return;
    }
    switch (id) {
    case ID_FILE_OPEN:
        openCommand();
        break;
    case ID_FILE_BACKUP:
        backupCommand();
        break;
    case ID_PDF_GRAPH:
    case ID_PDF_DATA:
        pdfCommand(id == ID_PDF_DATA);
        break;
    case ID_APP_EXIT:
        // A close request like the window's close button: the workers stop in closeEvent, the
        // window goes and with it the program.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        break;
    case ID_RECONNECT:
        connection_.reconnect();
        driveWatch_->start();
        break;
    case ID_DELETE_ALL_DATA:
        deleteAllDataCommand();
        break;
    case ID_DELETE_DATA:
        deleteDataCommand();
        break;
    case ID_SHOW_ALL:
        showAll();
        break;
    case ID_SHOW_GRID:
    case ID_SHOW_STRIPE:
    case ID_SHOW_ALARM_LINE:
        toggleChartFlag(id);
        break;
    case ID_COMBINING_GRAPH:
        setCombineMode(ChartState::Combined);
        break;
    case ID_GROUPING_GRAPH:
        setCombineMode(ChartState::Grouped);
        break;
    case ID_SELECT_RANGE:
        selectRange();
        break;
    case ID_LANGUAGE_CHINESE:
        setLanguage(Language::Chinese);
        break;
    case ID_LANGUAGE_ENGLISH:
        setLanguage(Language::English);
        break;
    case ID_HELP_FILE:
        openHelp();
        break;
    case ID_APP_ABOUT:
        (new AboutDialog(this))->open();
        break;
    default:
        break; // the command's window is not part of the program yet
    }
}

void MainWindow::openCommand() {
    const QString path = FileDialogs::openLogFile(this, Language::index());
    if (!path.isEmpty())
        openFile(path, false);
}

void MainWindow::openFile(const QString& path, bool tellWhenNotLog) {
    const LogFileKind kind = LogFiles::kindToOpen(path);
    if (kind == LogFileKind::None) {
        if (tellWhenNotLog) {
            const LogFiles::LoadResult refused = LogFiles::load(path);
            MessageBoxes::show(this, refused.error, refused.caption, MessageBoxes::Icon::Error);
        }
        return;
    }
    const QFileInfo info(path);
    const QString title = info.fileName();
    const QString fullPath = info.absoluteFilePath();
    Log* log = logs_.find(title);
    loadNewItem_.clear();
    if (tree_->indexOf(title) >= 0 && log) {
        const MessageBoxes::Answer answer =
            MessageBoxes::show(this, kReloadQuestion.get(), kOpenFileCaption.get() + title,
                               MessageBoxes::Icon::Information, MessageBoxes::Buttons::YesNo);
        if (answer != MessageBoxes::Answer::Yes)
            return;
        log = replaceByEmptyLog(title);
        log->setDeviceLog(!driveScan_.driveRoot().isEmpty() &&
                          fullPath == driveScan_.driveRoot() + title);
    } else {
        if (!log)
            log = logs_.add(title);
        if (tree_->indexOf(title) < 0) {
            tree_->appendTopLevelItem(title);
            loadNewItem_ = title;
        }
    }
    log->setPath(fullPath);
    log->setFileKind(LogFiles::kindName(kind));
    tree_->selectTitle(title);
}

void MainWindow::backupCommand() {
    Log* log = logs_.current();
    if (!log)
        return;
    const QString path =
        FileDialogs::saveLogFile(this, LogFiles::proposedFileName(log->title()), Language::index());
    if (path.isEmpty())
        return;
    const QString failure = LogFiles::save(*log, path);
    if (!failure.isEmpty())
        MessageBoxes::show(this, failure, LogFiles::saveErrorCaption(Language::index()),
                           MessageBoxes::Icon::Error);
}

// A report needs a log of two rows at least (its graphs and its interval span two rows), and
// one report at a time.
bool MainWindow::canWritePdf() const {
    const Log* log = logs_.current();
    return log && log->rowCount() >= 2 && !pdfRunning_;
}

void MainWindow::updatePdfCommands() {
    const bool enabled = canWritePdf();
    menus_->setEnabled(ID_PDF_GRAPH, enabled);
    menus_->setEnabled(ID_PDF_DATA, enabled);
}

// The name and note edits of the note page write into the log on every change, so the report
// has them without a step of its own.
void MainWindow::pdfCommand(bool dataReport) {
    using namespace PdfReportTexts;
    if (!canWritePdf())
        return;
    const Log& log = *logs_.current();
    const int lang = Language::index();
    const QString path =
        FileDialogs::savePdfFile(this, PdfReportName::proposed(log, dataReport), lang);
    if (path.isEmpty())
        return;
    if (!PdfReportName::hasPdfExtension(path)) {
        MessageBoxes::show(this, kExtensionMessage.get(lang), kCaption.get(lang),
                           MessageBoxes::Icon::Warning);
        return;
    }
    pdfRunning_ = true;
    updatePdfCommands();
    showMessageNumber(kMessagePdfStart);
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
        showMessageNumber(kMessagePdfEnd);
    else
        showPdfFailure(report.failureText(path, lang));
}

// The report is written on this thread: the message line is painted at once, page by page.
void MainWindow::showPdfProgress(int page, int pageCount) {
    QLabel* line = client_->messageLine();
    line->setText(PdfReportTexts::kProgress.get().arg(page).arg(pageCount));
    line->repaint();
}

// The message line says so as well as the box: "Out PDF End" stands for a report written.
void MainWindow::showPdfFailure(const QString& text) {
    lastMessage_ = -1;
    client_->messageLine()->setText(text);
    MessageBoxes::show(this, text, PdfReportTexts::kCaption.get(), MessageBoxes::Icon::Error);
}

bool MainWindow::confirmTwice(const QString& first, const QString& firstCaption,
                              const QString& second, const QString& secondCaption) {
    constexpr MessageBoxes::Answer Ok = MessageBoxes::Answer::Ok;
    return MessageBoxes::show(this, first, firstCaption, MessageBoxes::Icon::Warning,
                              MessageBoxes::Buttons::OkCancel) == Ok &&
           MessageBoxes::show(this, second, secondCaption, MessageBoxes::Icon::Warning,
                              MessageBoxes::Buttons::OkCancel) == Ok;
}

void MainWindow::deleteAllDataCommand() {
    using namespace DeleteTexts;
    if (connection_.isLogging())
        return;
    if (confirmTwice(kAllFirst.get(), kAllFirstCaption.get(), kAllSecond.get(),
                     kAllSecondCaption.get()) &&
        link_.isOpen() && backUpDeviceLogs() && connection_.deleteAllData())
        driveWatch_->start();
}

void MainWindow::deleteDataCommand() {
    using namespace DeleteTexts;
    if (connection_.isLogging())
        return;
    if (confirmTwice(kDataFirst.get(), kDataCaption.get(), kDataSecond.get(), kDataCaption.get()) &&
        backUpDeviceLogs() && connection_.deleteData())
        driveWatch_->start();
}

// Deleting cannot be undone: the logger's drive and the live log held here are copied first,
// and nothing is deleted when that fails.
bool MainWindow::backUpDeviceLogs() {
    const int lang = Language::index();
    DeviceLogBackup backup;
    if (!backup.run(volumes_, connection_.serialNumber(), connection_.deviceLog(),
                    QDateTime::currentDateTime())) {
        MessageBoxes::show(this, backup.failureText(lang),
                           DeviceLogBackup::kFailureCaption.get(lang), MessageBoxes::Icon::Error);
        return false;
    }
    lastMessage_ = -1;
    client_->messageLine()->setText(backup.doneText(lang));
    return true;
}

void MainWindow::toggleChannel(int channel) {
    Log* log = logs_.current();
    if (!log || channel < 0 || channel >= log->modelChannelCount())
        return;
    const bool shown = !log->shownFlag(channel);
    log->setShown(channel, shown);
    if (shown)
        chart_->showGraph(channel);
    else
        chart_->hideGraph(channel);
    menus_->setChecked(ID_CHANNEL_0 + channel, shown);
    table_->redraw();
    tabs_->refreshPages();
    refreshReadout();
}

void MainWindow::showAll() {
    Log* log = logs_.current();
    if (!log)
        return;
    log->setWholeRange(); // a live log's new rows come inside it
    const int graphs = chart_->state().graphs.count();
    for (int c = 0; c < graphs; ++c) {
        chart_->showGraph(c);
        log->setShown(c, true);
        menus_->setChecked(ID_CHANNEL_0 + c, true);
    }
    for (int c = graphs; c < log->channelCount(); ++c)
        log->setShown(c, true);
    rebuildChart();
    tabs_->refreshPages();
    table_->redraw();
}

// The chart's flag is the state: a checkable item has flipped its own mark before the command
// arrives, the other menu's has not, so the marks cannot tell.
void MainWindow::toggleChartFlag(int id) {
    const ChartState& state = chart_->state();
    bool on = false;
    if (id == ID_SHOW_GRID)
        chart_->setShowGrid(on = !state.showGrid);
    else if (id == ID_SHOW_STRIPE)
        chart_->setShowStripes(on = !state.showStripes);
    else
        chart_->setShowAlarmLines(on = !state.showAlarmLines);
    menus_->setChecked(id, on);
}

void MainWindow::setCombineMode(int mode) {
    menus_->setChecked(ID_COMBINING_GRAPH, mode == ChartState::Combined);
    menus_->setChecked(ID_GROUPING_GRAPH, mode == ChartState::Grouped);
    chart_->setCombineMode(mode);
}

void MainWindow::selectRange() {
    Log* log = logs_.current();
    if (!log)
        return;
    const ChartGraphs& graphs = chart_->state().graphs;
    QStringList titles;
    for (int i = 0; i < graphs.count(); ++i)
        titles.append(graphs[i].title);
    const int current = chart_->state().currentGraph;
    const bool hasGraph = current >= 0 && current < graphs.count() && graphs[current].rowAxis();
    const int divisions = hasGraph ? graphs[current].rowAxis()->scale.divisions : 0;
    TimeRangeDialog dialog(*log, titles, current, divisions, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    rebuildChart();
    tabs_->refreshPages();
    table_->redraw();
}

void MainWindow::openHelp() {
    const QString binDir = QCoreApplication::applicationDirPath();
    const int lang = Language::index();
    const QString page = UserManual::find(binDir, lang);
    if (page.isEmpty()) {
        const QString places = UserManual::candidates(binDir, lang).join(u'\n');
        MessageBoxes::show(this, kManualMissing.get().arg(places), kHelpCaption.get(),
                           MessageBoxes::Icon::Warning);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(page)))
        MessageBoxes::show(this, kBrowserFailed.get().arg(page), kHelpCaption.get(),
                           MessageBoxes::Icon::Warning);
}

// Language ----------------------------------------------------------------------------------

void MainWindow::setLanguage(int lang) {
    lang = lang == Language::Chinese ? Language::Chinese : Language::English;
    languagePreference_ = lang;
    menus_->install(menuBar(), lang);
    Language::setIndex(lang);
    if (lastMessage_ >= 0)
        showMessageNumber(lastMessage_);
    else if (ownMessage_ && client_->messageLine()->text() == ownMessageShown_)
        showOwnMessage(*ownMessage_);
    client_->retranslate(lang);
    table_->fill(logs_.current());
    chart_->setLanguage(lang);
    toolBar_->retranslate();
    tabs_->retranslate();
    tabs_->refreshPages();
    menus_->setChecked(ID_LANGUAGE_CHINESE, lang == Language::Chinese);
    menus_->setChecked(ID_LANGUAGE_ENGLISH, lang == Language::English);
    connection_.languageChanged(); // the tool-bar label and the title
    if (driveNotMounted_)
        setDriveNotMounted(true);
    printing_->retranslate();
}

void MainWindow::showMessageNumber(int number) {
    lastMessage_ = number;
    ownMessage_ = nullptr;
    QString text = stringTable(number) + QStringLiteral("   ");
    const Log* log = logs_.current();
    if (number == kMessageCurrentData && log)
        text += LogPages::rowReadout(*log, readoutRow_, Language::index());
    client_->messageLine()->setText(text);
}

// Tree selection and loading ----------------------------------------------------------------

void MainWindow::onTreeSelection(const QString& title) {
    Log* log = logs_.find(title);
    if (!log)
        log = logs_.add(title);
    const Log* shownBefore = logs_.current();
    const Log* reading = fileReader_.logBeingRead();
    // The read of another log is given up, also one whose request the reader has not taken yet;
    // so is the parse of another log.
    if (reading && reading != log)
        fileReader_.cancelRead();
    const bool parsingThis = parseSteps_->isParsing(title);
    if (parseSteps_->isRunning() && !parsingThis) {
        parseSteps_->stop();
        updateCancel();
    }
    logs_.setCurrent(log);
    const bool fromLogger = log->isDeviceLog();
    if (!log->isLoaded()) {
        // Until its rows are in, the log shows as the empty log it is, not as the one before.
        refreshViews();
        // A log of the logger's drive is read only while the logger is there.
        if (!parsingThis && (!fromLogger || link_.isOpen())) {
            noteLoadReturn(shownBefore);
            startLoad(*log);
        }
    } else {
        if (log == connection_.deviceLog()) {
            const LoggerIdentity logger = connection_.identity();
            CsvParser::parse(*log, false, BufferEnd::Growing, &logger);
        }
        typedTexts_.restore(*log, loggerSerial());
        log->computeStatistics();
        refreshViews();
    }
    // A log the file reader is still filling is no place for data blocks: the connection takes
    // it as the live log once the read is done.
    Log* current = logs_.current();
    connection_.logSelected(current && current->isLoaded() ? current : nullptr);
    showTitle(connection_.title());
}

void MainWindow::startLoad(Log& log) {
    if (log.fileKind() == QLatin1String("CSV"))
        startCsvLoad(log);
    else if (log.fileKind() == QLatin1String("ZKF"))
        loadZkf(log);
}

void MainWindow::startCsvLoad(Log& log) {
    const qint64 size = QFileInfo(log.path()).size();
    const int pieces = int((size + FileReadWorker::kPieceSize - 1) / FileReadWorker::kPieceSize);
    client_->progressBar()->setRange(0, std::max(1, pieces - 1));
    client_->progressBar()->setValue(0);
    client_->showProgress(true);
    showMessageNumber(kMessageLoadingFile);
    if (fileReader_.worker().isBusy())
        fileReader_.requestClose();
    if (log.title() != loadNewItem_)
        loadNewItem_.clear();
    fileReader_.requestRead(&log);
    updateCancel();
}

// A load chained on one still under way (another log selected before the first was in) goes
// back, when cancelled, to the log shown before the first.
void MainWindow::noteLoadReturn(const Log* shownBefore) {
    if (shownBefore && shownBefore->isLoaded())
        loadReturnTitle_ = shownBefore->title();
    else if (!shownBefore || shownBefore != fileReader_.logBeingRead())
        loadReturnTitle_.clear();
}

void MainWindow::cancelLoad() {
    QString title;
    if (const Log* cancelled = fileReader_.cancelRead()) {
        title = cancelled->title();
    } else if (parseSteps_->isRunning()) {
        title = parseSteps_->title();
        parseSteps_->stop();
    } else {
        return;
    }
    // Held nothing before the read (a log to load is an empty one) and holds nothing now.
    if (title == loadNewItem_) {
        tree_->removeTitle(title);
        logs_.remove(title);
    }
    loadNewItem_.clear();
    returnToLogBeforeLoad();
    progressTimer_.stop();
    client_->showProgress(false);
    updateCancel();
    showOwnMessage(ShellTexts::kLoadCancelled);
}

// The log shown before the load, if it is still there and loaded, is shown again; else none is,
// and no item stays selected, so that a click on the cancelled one loads it again.
void MainWindow::returnToLogBeforeLoad() {
    const Log* before = logs_.find(loadReturnTitle_);
    loadReturnTitle_.clear();
    if (before && before->isLoaded() && tree_->indexOf(before->title()) >= 0) {
        tree_->selectTitle(before->title());
        return;
    }
    const QSignalBlocker quiet(tree_);
    tree_->clearSelection();
    tree_->setCurrentItem(nullptr);
    logs_.setCurrent(nullptr);
    connection_.logSelected(nullptr);
    refreshViews();
}

// Cancel is there while a load is: from the read's request until its failed report, or until
// the parse of what it read is over.
void MainWindow::updateCancel() {
    const bool reading = fileReader_.logBeingRead() != nullptr || parseSteps_->isRunning();
    client_->showCancel(reading);
    cancelShortcut_->setEnabled(reading);
}

void MainWindow::showOwnMessage(const TextPair& text) {
    lastMessage_ = -1;
    ownMessage_ = &text;
    ownMessageShown_ = text.get() + QStringLiteral("   ");
    client_->messageLine()->setText(ownMessageShown_);
}

void MainWindow::loadZkf(Log& placeholder) {
    const QString title = placeholder.title();
    const QString path = placeholder.path();
    const QString kind = placeholder.fileKind();
    LogFiles::LoadResult loaded = LogFiles::load(path);
    if (!loaded.log) {
        // An empty placeholder stays, so the item can be selected again once the file is mended.
        replaceByEmptyLog(title);
        MessageBoxes::show(this, loaded.error, loaded.caption, MessageBoxes::Icon::Error);
        return;
    }
    loaded.log->setTitle(title);
    loaded.log->setPath(path);
    loaded.log->setFileKind(kind);
    Log* log = putInPlace(std::move(loaded.log));
    log->computeStatistics();
    refreshViews();
}

// A log loaded whole takes the place of the empty one of its title, as the current log, with
// what the user typed into that one while it loaded.
Log* MainWindow::putInPlace(std::unique_ptr<Log> log) {
    const QString title = log->title();
    if (const Log* placeholder = logs_.find(title))
        KeptLogTexts::carryTyped(*placeholder, *log);
    releaseLog(title);
    logs_.remove(title);
    Log* placed = logs_.append(std::move(log));
    logs_.setCurrent(placed);
    typedTexts_.restore(*placed, loggerSerial());
    return placed;
}

void MainWindow::onFileRead(FileReadReportEvent& report) {
    switch (report.what()) {
    case FileReadReportEvent::What::Progress:
        showProgress(int(report.piece()));
        break;
    case FileReadReportEvent::What::Failed:
        // A failure of a read given up or asked for again meanwhile concerns no log shown; only
        // a request that found no log to read tells of the current one.
        if (Log* failed = fileReader_.takeReadLog(report)) {
            loadNewItem_.clear();
            updateCancel();
            showFailedRead(*failed, report.failure().text(Language::index()));
        } else if (report.readNumber() == FileReadReportEvent::kNoRead && logs_.current()) {
            showLoadError(LogFiles::csvInvalidMessage(logs_.current()->title(), Language::index()),
                          LogFiles::csvInvalidCaption(Language::index()));
        }
        break;
    case FileReadReportEvent::What::Done: {
        // The reader's bytes are in the log from here on.
        Log* read = fileReader_.takeReadLog(report);
        if (read && read == logs_.current())
            onFileReadDone(*read);
        else if (read)
            loadNewItem_.clear();
        updateCancel();
        break;
    }
    }
    fileReader_.reportHandled(report);
}

// The text read is parsed in steps (LogParseSteps): the bar starts again for the parse, and
// the message line still says the file is loading.
void MainWindow::onFileReadDone(Log& log) {
    progressTimer_.stop();
    clearViews();
    showParseProgress(0, log.rawSize());
    showMessageNumber(kMessageLoadingFile);
    parseSteps_->start(log, connection_.identity());
}

void MainWindow::showParseProgress(int parsedBytes, int totalBytes) {
    client_->progressBar()->setRange(0, std::max(1, totalBytes));
    client_->progressBar()->setValue(parsedBytes);
}

// The parsed log takes the place of the empty one and the views show it.
void MainWindow::onParseFinished() {
    LogParseSteps::Parsed parsed = parseSteps_->take();
    loadNewItem_.clear();
    updateCancel();
    Log* placeholder = logs_.find(parsed.log->title());
    if (!placeholder || placeholder != logs_.current())
        return; // let go of meanwhile: the parse would have been stopped
    if (parsed.result.invalid) {
        showFailedRead(*placeholder);
        return;
    }
    Log& log = *putInPlace(std::move(parsed.log));
    showMessageNumber(kMessageCreatingWave);
    connection_.logSelected(&log);
    if (parsed.result.rowsBegun == 0) {
        rebuildChart();
        return;
    }
    log.computeStatistics();
    table_->fill(&log);
    refreshChannelMenus();
    showTitle(connection_.title());
    // The pages and the chart of a large log take long each (the pages 0.6 s, the chart about
    // as long again, for a file of 1 GB): made in later passes of the event loop, so that the
    // window paints and answers in between.
    const int generation = ++viewGeneration_;
    afterEvents(generation, [this, generation] {
        tabs_->refreshPages();
        afterEvents(generation, [this] { rebuildChart(); });
    });
}

// Runs work once the events waiting now have been handled, unless another log has been shown
// meanwhile. A timer of 0 ms would be a posted call, taken before the input and paints that
// wait; one of 1 ms is a timer, taken after them.
void MainWindow::afterEvents(int generation, const std::function<void()>& work) {
    QTimer::singleShot(1, Qt::PreciseTimer, this, [this, generation, work] {
        if (generation == viewGeneration_)
            work();
    });
}

// The bar takes the newest piece a few dozen times a second: setting (and so painting) it for
// each of the thousands of 100-byte pieces of a full file kept the window from answering while
// the file loaded.
void MainWindow::showProgress(int piece) {
    pendingProgress_ = piece;
    if (!progressTimer_.isActive())
        progressTimer_.start();
}

// A CSV file that could not be read or parsed leaves an empty log of its title, shown as such.
// The reader's reason, when it has one (the system's, or that the file changed while it was
// read), follows on a line of its own.
void MainWindow::showFailedRead(Log& failed, const QString& reason) {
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
Log* MainWindow::replaceByEmptyLog(const QString& title) {
    Log* held = logs_.find(title);
    if (!held)
        return nullptr;
    const bool current = held == logs_.current();
    const QString path = held->path();
    const QString kind = held->fileKind();
    const bool fromLogger = held->isDeviceLog();
    releaseLog(title);
    logs_.remove(title);
    Log* empty = logs_.add(title);
    empty->setPath(path);
    empty->setFileKind(kind);
    empty->setDeviceLog(fromLogger);
    if (current) {
        logs_.setCurrent(empty);
        refreshViews();
    }
    return empty;
}

void MainWindow::showLoadError(const QString& text, const QString& caption) {
    client_->showProgress(false);
    showMessageNumber(kMessageLoadError);
    MessageBoxes::show(this, text, caption, MessageBoxes::Icon::Error);
}

// Lets go of the log of the title before it is destroyed: the file reader and the connection
// must not touch it afterwards. What the user typed into it is kept for the log's return when
// it is the logger's.
void MainWindow::releaseLog(const QString& title) {
    Log* log = logs_.find(title);
    if (!log)
        return;
    typedTexts_.keep(*log, loggerSerial());
    if (parseSteps_->isParsing(title))
        parseSteps_->stop();
    fileReader_.releaseLog(log);
    updateCancel();
    connection_.forgetLog(log);
    if (log == logs_.current()) {
        logs_.setCurrent(nullptr);
        refreshViews();
    }
}

// The serial number the logger has told in this connection: what its drive's files are known by
// when their text names none. Its logs go on its removal before the connection forgets it.
QString MainWindow::loggerSerial() const {
    return connection_.isSerialRead() ? connection_.serialNumber() : QString();
}

// Views -------------------------------------------------------------------------------------

void MainWindow::clearViews() {
    Log* log = logs_.current();
    if (!log)
        return;
    showMessageNumber(kMessageRemovingData);
    client_->progressBar()->setValue(0);
    client_->showProgress(true);
    log->clearRowsAndSamples();
    table_->clearTable();
    updatePdfCommands();
}

void MainWindow::refreshViews() {
    ++viewGeneration_; // a chart still to be built for an earlier log is not built
    table_->fill(logs_.current());
    rebuildChart();
    tabs_->refreshPages();
    refreshChannelMenus();
    showTitle(connection_.title());
    printing_->refresh();
}

// The views show the log's rows again: the progress bar goes and the message line says so.
void MainWindow::finishRebuild() {
    client_->showProgress(false);
    showMessageNumber(isLoggerLogging() ? kMessageDeviceLogging : kMessageWaveFinished);
}

// The connection keeps the logging flag of the last status until the next one: once the logger
// has gone, it logs no longer as far as the window is concerned.
bool MainWindow::isLoggerLogging() const {
    return link_.isOpen() && connection_.isLogging();
}

// The read-out names the shown channels only.
void MainWindow::refreshReadout() {
    if (lastMessage_ == kMessageCurrentData)
        showMessageNumber(kMessageCurrentData);
}

void MainWindow::showIdleMessage() {
    lastMessage_ = -1;
    ownMessage_ = nullptr;
    client_->messageLine()->setText(QString::fromUtf16(ShellTexts::kMessageLineStart));
}

// The texts that tell of the log shown (its wave, its row read out) go with it.
void MainWindow::forgetLogMessage() {
    if (lastMessage_ == kMessageCreatingWave || lastMessage_ == kMessageWaveFinished ||
        lastMessage_ == kMessageDeviceLogging || lastMessage_ == kMessageCurrentData)
        showIdleMessage();
}

void MainWindow::refreshChannelMenus() {
    std::array<QStringList, 2> names;
    const Log* log = logs_.current();
    const ModelRow* model = log ? log->modelRow() : nullptr;
    if (model) {
        for (int c = 0; c < log->modelChannelCount(); ++c) {
            names[0].append(model->channelName(c, Language::English));
            names[1].append(model->channelName(c, Language::Chinese));
        }
    }
    menus_->setChannelItems(names);
    for (int c = 0; log && c < int(names[0].size()); ++c)
        menus_->setChecked(ID_CHANNEL_0 + c, log->shownFlag(c));
}

void MainWindow::redrawRangeViews() {
    table_->redraw();
    rebuildChart();
    tabs_->refreshPages();
}

// The graphs made afresh for the current log (or none without one). The rebuild puts the
// chart's cursor on the range's first row, and the message line tells of the new wave; a log
// that is not loaded (being read, or failed) leaves the message that tells why.
void MainWindow::rebuildChart() {
    const Log* log = logs_.current();
    const bool loaded = log && log->isLoaded();
    if (loaded)
        showMessageNumber(kMessageCreatingWave);
    chart_->buildGraphs(true);
    chart_->update();
    updatePdfCommands();
    readoutRow_ = chart_->state().cursorRow;
    if (loaded)
        finishRebuild();
    else if (!log)
        forgetLogMessage();
}

// New rows of the live log: the graphs keep their views, which only grow.
void MainWindow::growChart() {
    chart_->buildGraphs(false);
    chart_->update();
    updatePdfCommands();
}

// Device connection -------------------------------------------------------------------------

// The dialog is the receiver of the logger's messages while it is open; when it has finished,
// the main window takes the role back.
void MainWindow::openDeviceDialog(DeviceDialogKind kind) {
    if (deviceDialog_)
        return;
    // The phone numbers belong to a model: without one the command does nothing.
    if (kind == DeviceDialogKind::Phones && connection_.modelIndex() < 0)
        return;
    const DeviceDialogContext context{link_, connection_, [this] { deleteAllDataCommand(); }};
    DeviceDialog* dialog = DeviceDialogs::create(kind, context, this);
    if (!dialog)
        return;
    deviceDialog_ = dialog;
    connect(dialog, &QDialog::finished, this, [this, dialog] {
        if (deviceDialog_ == dialog)
            deviceDialog_.clear();
        link_.setReceiver(nullptr);
    });
    dialog->open();
}

// The logger went away: no dialog outlives its connection.
void MainWindow::closeDeviceDialog() {
    if (DeviceDialog* dialog = deviceDialog_.data())
        dialog->closeForLostLogger();
}

void MainWindow::handleLoggerMessage(const MessageBuffer& message) {
    connection_.handleMessage(message);
}

void MainWindow::handleDeviceNotice(Notice notice) {
    connection_.handleNotice(notice);
    if (notice == Notice::AccessDenied)
        tellAccessDenied();
    if (notice == Notice::NoLogger && lastMessage_ == kMessageDeviceLogging)
        showIdleMessage();
}

// Once for each arrival of a logger the user may not open (the link says AccessDenied for the
// arrival only), and after the notice's handling, so that at the start the window stands
// first. A logger that went meanwhile is not told of.
void MainWindow::tellAccessDenied() {
    const QString path = link_.devicePath();
    QMetaObject::invokeMethod(
        this,
        [this, path] {
            if (!connection_.isAccessDenied())
                return;
            const int lang = Language::index();
            MessageBoxes::show(this, LoggerHelpTexts::accessDenied(path, lang),
                               ConnectionTexts::kNoPermission.get(lang),
                               MessageBoxes::Icon::Warning);
        },
        Qt::QueuedConnection);
}

void MainWindow::showConnectionState(const QString& text) {
    toolBar_->setConnectionState(text);
}

void MainWindow::showTitle(const QString& title) {
    setWindowTitle(title);
}

void MainWindow::setDeviceCommandsEnabled(bool enabled, bool phoneAlarm) {
    deviceCommandsEnabled_ = enabled;
    if (!enabled)
        closeDeviceDialog();
    for (int id : kDeviceCommands)
        menus_->setEnabled(id, enabled && (id != ID_MOBILE || phoneAlarm));
    updateDeleteCommands();
    for (int id : kToolBarDeviceCommands)
        toolBar_->setCommandEnabled(id, enabled && MainMenus::isWired(id));
}

// The logger does not delete the log it is writing: the delete commands are greyed while it
// logs, rather than doing nothing.
void MainWindow::updateDeleteCommands() {
    for (int id : {ID_DELETE_DATA, ID_DELETE_ALL_DATA})
        menus_->setEnabled(id, deviceCommandsEnabled_ && !connection_.isLogging());
}

void MainWindow::loggingChanged(bool logging) {
    updateDeleteCommands();
    if (!logging && lastMessage_ == kMessageDeviceLogging)
        showIdleMessage();
}

bool MainWindow::selectLogAgain(Log& log) {
    tree_->selectTitle(log.title());
    return true;
}

void MainWindow::addDeviceLogItem(Log& log) {
    tree_->appendTopLevelItem(log.title());
}

// The live log took new rows; the connection has parsed them already.
// The connection has parsed the new rows already. The first block rebuilds the views at once;
// later ones are taken together a few times a second, since a download from the start brings
// thousands of blocks of 93 bytes, each of which would otherwise recompute the statistics and
// the chart of the whole log.
void MainWindow::liveLogGrew(Log& log, bool fromStart) {
    if (&log != logs_.current())
        return;
    typedTexts_.restore(log, loggerSerial()); // once it holds enough of its start to be known
    if (fromStart) {
        liveRefreshTimer_.stop();
        log.computeStatistics();
        table_->clearTable();
        refreshViews();
    } else if (!liveRefreshTimer_.isActive()) {
        liveRefreshTimer_.start();
    }
}

// Rows already shown may be alarms now, and the chart takes the alarm lines: all is shown again.
void MainWindow::liveLogLimitsChanged(Log& log) {
    if (&log != logs_.current())
        return;
    log.computeStatistics();
    refreshViews();
}

void MainWindow::showLiveRows() {
    Log* log = logs_.current();
    if (!log || log != connection_.deviceLog())
        return;
    log->computeStatistics();
    table_->updateRowCount();
    growChart();
    tabs_->refreshPages();
}

void MainWindow::scanDrive() {
    if (!link_.isOpen()) {
        removeDriveLogs();
        return;
    }
    const bool listed = driveScan_.scan(connection_.identity(), connection_.deviceLog());
    setDriveNotMounted(!listed && driveScan_.isDriveMissing());
}

// In place of an empty list, the tree says that the drive is not mounted and how to mount it,
// and its files come in once it is.
void MainWindow::setDriveNotMounted(bool notMounted) {
    driveNotMounted_ = notMounted;
    tree_->setDriveNote(notMounted ? LoggerHelpTexts::driveNotMounted(Language::index())
                                   : QString());
    if (notMounted)
        mountWatch_->start();
    else
        mountWatch_->stop();
}

// The drive holds other files than it did when it was listed: its logs go and it is listed anew.
void MainWindow::relistDrive() {
    driveScan_.removeDriveLogs();
    scanDrive();
}

void MainWindow::removeDriveLogs() {
    setDriveNotMounted(false);
    if (driveScan_.removeDriveLogs())
        return;
    // No drive was listed, but a live log may have come over the link: it goes with the logger.
    const QStringList titles = tree_->topLevelTitles();
    for (int i = int(titles.size()) - 1; i >= 0; --i) {
        const Log* log = logs_.find(titles[i]);
        if (log && log->isDeviceLog()) {
            tree_->removeTopLevelItem(i);
            logs_.remove(titles[i]);
        }
    }
}

// Chart ---------------------------------------------------------------------------------------

void MainWindow::cursorRowChanged(int row) {
    readoutRow_ = row;
    table_->select(row);
    showMessageNumber(kMessageCurrentData);
}

// Events ------------------------------------------------------------------------------------

// The chart takes the keyboard focus (for the wheel) while the mouse is over the tab window and
// the chart's page is shown.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tabs_ && event->type() == QEvent::Enter &&
        tabs_->currentIndex() == PageTabs::ChartTab)
        chart_->setFocus(Qt::MouseFocusReason);
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == LinkMessageEvent::kType) {
        MessageBuffer message{};
        if (link_.takeMessage(*static_cast<LinkMessageEvent*>(event), message))
            handleLoggerMessage(message);
        return true;
    }
    if (event->type() == DeviceChangeEvent::kType) {
        handleDeviceNotice(link_.handleNotice(*static_cast<DeviceChangeEvent*>(event)));
        return true;
    }
    if (event->type() == FileReadReportEvent::kType) {
        onFileRead(*static_cast<FileReadReportEvent*>(event));
        return true;
    }
    return QMainWindow::event(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!workersStopped_) {
        link_.stopWorkers();
        workersStopped_ = true;
    }
    event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    openUrls(event->mimeData()->urls());
    event->acceptProposedAction();
}

void MainWindow::openUrls(const QList<QUrl>& urls) {
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            openFile(url.toLocalFile());
    }
}

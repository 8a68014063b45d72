/*
 * Builds the main window's panes and parts, then passes commands, events, drops and language
 * switches on to them. Construction runs from the tool bar and menus through the panes to the
 * parts, because later objects take references to earlier ones. A command from the menus, the tool
 * bar or the chart enters runCommand, which offers it to the views, the logger, printing and the
 * file commands in turn. Link messages, device changes and file-read reports arrive as custom
 * events in event() and go on to the logger or the loading part. The parts share one log list, and
 * workersStopped_ keeps closeEvent and the destructor from both stopping the workers.
 */
#include "shell/window/MainWindow.h"

#include "chart/ChartFonts.h"
#include "chart/ChartView.h"
#include "dialogs/AboutDialog.h"
#include "link/hid/DeviceChangeEvent.h"
#include "link/worker/LinkMessageEvent.h"
#include "logdata/values/TextTables.h"
#include "shell/files/MainFileCommands.h"
#include "shell/loading/FileReadReportEvent.h"
#include "shell/loading/LogTree.h"
#include "shell/loading/MainLoading.h"
#include "shell/logger/MainLogger.h"
#include "shell/logger/WindowLink.h"
#include "shell/pages/PageTabs.h"
#include "shell/printing/MainPrinting.h"
#include "shell/table/DataTable.h"
#include "shell/toolbar/MainToolBar.h"
#include "shell/views/MainViews.h"
#include "shell/window/CommandIds.h"
#include "shell/window/MainClientArea.h"
#include "shell/window/MainMenus.h"
#include "shell/window/SharedFonts.h"
#include "shell/window/ShellTexts.h"
#include "shell/window/UserManual.h"
#include "ui/MessageBoxes.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QMenuBar>
#include <QMimeData>

using namespace CommandId;

namespace {
constexpr TextPair kManualMissing{u"The manual was not found. It was looked for in:\n%1",
                                  u"找不到使用手册。查找过的位置：\n%1"};
constexpr TextPair kBrowserFailed{u"The manual %1 could not be opened: no web browser started.",
                                  u"无法打开使用手册 %1：网页浏览器没有启动。"};
constexpr TextPair kHelpCaption{u"Help", u"帮助"};
} // namespace

// The order of the steps is a rule. Printing enables a tool-bar command and takes the client area
// and the chart, the parts take the panes and menus by reference, and setLanguage calls nearly all
// of them, so it can run only once they exist. link, fileReader and volumes are held or passed on
// by reference and must outlive the window.
MainWindow::MainWindow(WindowLink& link, FileReaderThread& fileReader, VolumeSource& volumes,
                       int language, QWidget* parent)
    : QMainWindow(parent), link_(link), fileReader_(fileReader), tree_(new LogTree(this)) {
    setObjectName(QString::fromUtf16(ShellTexts::kWindowClassName));
    setWindowTitle(QStringLiteral("Data Logger"));
    setWindowIcon(QIcon(QStringLiteral(":/images/tavrix-64.png")));
    setAcceptDrops(true);
    createToolBar();
    menus_ = new MainMenus(this);
    connect(menus_, &MainMenus::commandTriggered, this, &MainWindow::runCommand);
    createPanes();
    createPrinting();
    createParts(volumes);
    connectViews();
    setLanguage(language);
    // These steps follow setLanguage because that call installs the menus in the menu bar.
    views_->markStartingFlags();
    files_->updatePdfCommands();
    logger_->lookForLogger();
}

MainWindow::~MainWindow() {
    // A window destroyed without having been closed never went through closeEvent, so the workers
    // are stopped here instead.
    if (!workersStopped_)
        link_.stopWorkers();
    // The link outlives the window, so it must not keep a pointer to it for its notices.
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
    // The fonts are taken from SharedFonts at this moment, so SharedFonts::create() must have run
    // before the window is built. Labels get font 2 (13 pixels), the vertical title font 3 and the
    // title font 4 (both 21 pixels).
    ChartFonts fonts = ChartFonts::defaults();
    fonts.label = SharedFonts::font(2);
    fonts.verticalTitle = SharedFonts::font(SharedFonts::kRotatedFont);
    fonts.title = SharedFonts::font(4);
    chart_->setFonts(fonts);
    tabs_->setChartPage(chart_);
    // eventFilter() compares the watched object with tabs_, which is the one object filtered here.
    tabs_->installEventFilter(this);
    client_->setPanes(tree_, table_, tabs_);
    setCentralWidget(client_);
}

// Printing and the preview, which covers the client area while it is open.
void MainWindow::createPrinting() {
    printing_ = new MainPrinting(*this, *client_, logs_, *chart_);
    toolBar_->setCommandEnabled(ID_FILE_PRINT_PREVIEW, true);
}

// Each part holds the state of its commands and works on the panes it is given.
void MainWindow::createParts(VolumeSource& volumes) {
    // Each part is made after the ones it refers to: the views take the message line, the logger
    // takes both through the shared parts, loading takes the logger, and the file commands take
    // loading. The header declares the members in the same order, so they are destroyed in reverse
    // and none outlives a part it uses.
    messages_ = std::make_unique<MessageLine>(*client_->messageLine(), logs_);
    // ViewsHost is a private base, so the conversion is allowed only inside this class. It has to
    // be made here, as make_unique could not do it.
    ViewsHost& host = *this;
    views_ = std::make_unique<MainViews>(
        MainViews::Panes{*this, logs_, *table_, *tabs_, *chart_, *menus_, *client_, *messages_},
        host);
    // The same five references go to the logger and to loading; messages_ and views_ must already
    // be set, since they are dereferenced here.
    const WindowParts shared{*this, logs_, *tree_, *messages_, *views_};
    logger_ =
        std::make_unique<MainLogger>(MainLogger::Parts{shared, link_, volumes, *menus_, *toolBar_});
    loading_ =
        std::make_unique<MainLoading>(MainLoading::Parts{shared, *client_, fileReader_, *logger_});
    files_ = std::make_unique<MainFileCommands>(*this, logs_, *menus_, *messages_, *loading_);
}

// The views are the receiver of most of these connections. They are destroyed before the child
// widgets that send the signals, and Qt drops the connections at that point.
void MainWindow::connectViews() {
    MainViews* views = views_.get();
    connect(table_, &DataTable::statisticsRangeChanged, views, &MainViews::redrawRangeViews);
    connect(chart_, &ChartView::cursorRowChanged, views, &MainViews::cursorRowChanged);
    // Goes through runCommand so that the chart's request takes the same route as the command with
    // this number.
    connect(chart_, &ChartView::timeRangeDialogWanted, this,
            [this] { runCommand(ID_SELECT_RANGE); });
    connect(chart_, &ChartView::channelToggleWanted, views, &MainViews::toggleChannel);
    connect(table_, &DataTable::channelToggled, views, &MainViews::followChannelFlag);
}

// Commands ----------------------------------------------------------------------------------

void MainWindow::runCommand(int id) {
    // The first part that claims the number runs it and the search ends, so a number claimed by
    // two parts would reach only the earlier one. Numbers claimed by none fall to the switch
    // below.
    if (MainViews::handles(id)) {
        views_->runCommand(id);
        return;
    }
    if (MainLogger::handles(id)) {
        logger_->runCommand(id);
        return;
    }
    if (MainPrinting::handles(id)) {
        printing_->runCommand(id);
        return;
    }
    if (MainFileCommands::handles(id)) {
        files_->runCommand(id);
        return;
    }
    switch (id) {
    // Queued, so the close runs from the event loop after the handler that triggered the command
    // has returned, not in the middle of it.
    case ID_APP_EXIT:
        // A close request like the window's close button: the workers stop in closeEvent, the
        // window goes and with it the program.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        break;
    case ID_LANGUAGE_CHINESE:
        setLanguage(Language::kChinese);
        break;
    case ID_LANGUAGE_ENGLISH:
        setLanguage(Language::kEnglish);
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

void MainWindow::openFile(const QString& path, bool tellWhenNotLog) {
    loading_->openFile(path, tellWhenNotLog);
}

// URLs that are not local files, such as a link dragged from a browser, are skipped without a
// message. The others are opened with tellWhenNotLog left at true.
void MainWindow::openUrls(const QList<QUrl>& urls) {
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            openFile(url.toLocalFile());
    }
}

void MainWindow::cancelLoad() {
    loading_->cancelLoad();
}

void MainWindow::openHelp() {
    const QString binDir = QCoreApplication::applicationDirPath();
    const int lang = Language::index();
    // An empty result means that none of the candidates is a file. The message then lists the same
    // candidates, one path per line, in the order they were tried.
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
    // Any value other than kChinese becomes English, so the calls below see one of the two
    // languages and exactly one language item ends up checked.
    lang = lang == Language::kChinese ? Language::kChinese : Language::kEnglish;
    menus_->install(menuBar(), lang);
    // Must come before the retranslate calls: those without a language argument cannot be told it,
    // and the message line, for one, reads Language::index() for its read-out.
    Language::setIndex(lang);
    messages_->retranslate();
    client_->retranslate(lang);
    // Filling the table again from the current log rewrites its texts; without a current log it is
    // given null, as in the destructor.
    table_->fill(logs_.current());
    chart_->setLanguage(lang);
    toolBar_->retranslate();
    tabs_->retranslate();
    tabs_->refreshPages();
    // Set after install(), so that the marks land on the menus just installed.
    menus_->setChecked(ID_LANGUAGE_CHINESE, lang == Language::kChinese);
    menus_->setChecked(ID_LANGUAGE_ENGLISH, lang == Language::kEnglish);
    logger_->retranslate();
    printing_->retranslate();
}

void MainWindow::showMessageNumber(int number) {
    messages_->showNumber(number);
}

// The parts ---------------------------------------------------------------------------------

const DeviceConnection& MainWindow::connection() const {
    return logger_->connection();
}

DeviceDialog* MainWindow::deviceDialog() const {
    return logger_->deviceDialog();
}

void MainWindow::handleLoggerMessage(const MessageBuffer& message) {
    logger_->handleLoggerMessage(message);
}

void MainWindow::handleDeviceNotice(Notice notice) {
    logger_->handleDeviceNotice(notice);
}

void MainWindow::cursorRowChanged(int row) {
    views_->cursorRowChanged(row);
}

void MainWindow::toggleChannel(int channel) {
    views_->toggleChannel(channel);
}

// The views call this through ViewsHost. The title is built again from the connection, and
// printing is refreshed along with the views.
void MainWindow::viewsRefreshed() {
    logger_->showTitle(logger_->connection().title());
    printing_->refresh();
}

void MainWindow::chartRowsChanged() {
    files_->updatePdfCommands();
}

bool MainWindow::isLoggerLogging() const {
    return logger_->isLoggerLogging();
}

// Events ------------------------------------------------------------------------------------

// The chart takes the keyboard focus (for the wheel) while the mouse is over the tab window and
// the chart's page is shown.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Enter events of other objects, and of the tab window while another page is shown, leave the
    // focus where it is.
    if (watched == tabs_ && event->type() == QEvent::Enter &&
        tabs_->currentIndex() == PageTabs::ChartTab)
        chart_->setFocus(Qt::MouseFocusReason);
    // The event is passed on rather than swallowed, so the tab window still handles its own Enter.
    return QMainWindow::eventFilter(watched, event);
}

// Qt delivers posted events in the window's own thread, so the handlers below may touch widgets.
// The casts rely on the type check just before them.
bool MainWindow::event(QEvent* event) {
    if (event->type() == LinkMessageEvent::kType) {
        MessageBuffer message{};
        // When takeMessage returns false there is nothing to handle, but the event still counts as
        // consumed.
        if (link_.takeMessage(*static_cast<LinkMessageEvent*>(event), message))
            handleLoggerMessage(message);
        return true;
    }
    if (event->type() == DeviceChangeEvent::kType) {
        handleDeviceNotice(link_.handleNotice(*static_cast<DeviceChangeEvent*>(event)));
        return true;
    }
    if (event->type() == FileReadReportEvent::kType) {
        loading_->onFileRead(*static_cast<FileReadReportEvent*>(event));
        return true;
    }
    return QMainWindow::event(event);
}

// The workers stop before the close is accepted. The flag makes a second close, and later the
// destructor, skip that step.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (!workersStopped_) {
        link_.stopWorkers();
        workersStopped_ = true;
    }
    event->accept();
}

// Qt sends a drop only to a widget that accepted the drag on entry, so without this dropEvent
// would not be called. Drags without URLs are left unaccepted.
void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    openUrls(event->mimeData()->urls());
    event->acceptProposedAction();
}

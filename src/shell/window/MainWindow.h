#pragma once

#include "chart/axes/LogRowLabeller.h"
#include "dialogs/DeviceDialog.h"
#include "dialogs/DeviceDialogs.h"
#include "logdata/pages/KeptLogTexts.h"
#include "logdata/record/LogList.h"
#include "logdata/values/TextTables.h"
#include "protocol/ConnectionObserver.h"
#include "protocol/DeviceConnection.h"
#include "protocol/drive/DriveScan.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <functional>

class ChartView;
class DataTable;
class FileReaderThread;
class DeviceChangeEvent;
class DriveListingWatch;
class DriveMountWatch;
class FileReadReportEvent;
class LogTree;
class PageTabs;
class MainToolBar;
class LogParseSteps;
class MainClientArea;
class QShortcut;
class MainMenus;
class MainPrinting;
class VolumeSource;
class WindowLink;

// The single top-level window: tree of logs, data table, tab window with the pages, tool bar,
// message line and the two menus. It routes every command, switches the language, loads the log
// selected in the tree and holds the conversation with the connected logger.
class MainWindow final : public QMainWindow, public ConnectionObserver {
    Q_OBJECT

public:
    // Messages of the string table shown in the message line.
    static constexpr int kMessageLoadingFile = 102;
    static constexpr int kMessageRemovingData = 104;
    static constexpr int kMessageCreatingWave = 110;
    static constexpr int kMessageWaveFinished = 112;
    static constexpr int kMessageDeviceLogging = 114;
    static constexpr int kMessageLoadError = 118;
    static constexpr int kMessageCurrentData = 120;
    static constexpr int kMessagePdfStart = 122;
    static constexpr int kMessagePdfEnd = 124;
    static constexpr int kProgressIntervalMs = 40;
    static constexpr int kLiveRefreshIntervalMs = 100;
    // The size the window opens at.
    static constexpr QSize kDefaultSize{1180, 720};

    MainWindow(WindowLink& link, FileReaderThread& fileReader, VolumeSource& volumes, int language,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // Runs a menu, tool-bar or accelerator command.
    void runCommand(int commandId);
    // Opens a log file as the Open command does once a file is chosen; tellWhenNotLog is false
    // for a file chosen in the dialog (whose filter already keeps other files out).
    void openFile(const QString& path, bool tellWhenNotLog = true);
    // Files dropped on the window, opened one after the other.
    void openUrls(const QList<QUrl>& urls);
    void setLanguage(int lang);
    // Message n of the string table, followed by three blanks.
    void showMessageNumber(int number);
    // Stops the load of a CSV file while the reader is at it or its text is parsed, as the
    // Cancel button beside the progress bar and Esc do: the reader lets go of the file and of
    // what it has read (or the parse of what it has parsed), the tree item that the load added
    // goes, and the log shown before the load is shown again.
    void cancelLoad();
    int lastMessage() const { return lastMessage_; }

    // The logger's messages and notices, as message 1124 and the device notices bring them.
    void handleLoggerMessage(const MessageBuffer& message);
    void handleDeviceNotice(Notice notice);

    LogList& logs() { return logs_; }
    const DeviceConnection& connection() const { return connection_; }
    LogTree* tree() const { return tree_; }
    DataTable* table() const { return table_; }
    PageTabs* tabs() const { return tabs_; }
    MainToolBar* toolBar() const { return toolBar_; }
    MainMenus* menus() const { return menus_; }
    MainClientArea* clientArea() const { return client_; }
    ChartView* chart() const { return chart_; }
    MainPrinting* printing() const { return printing_; }
    // The device dialog open now, or null.
    DeviceDialog* deviceDialog() const { return deviceDialog_.data(); }

    // ConnectionObserver
    void showConnectionState(const QString& text) override;
    void showTitle(const QString& title) override;
    void setDeviceCommandsEnabled(bool enabled, bool phoneAlarm) override;
    bool selectLogAgain(Log& log) override;
    void addDeviceLogItem(Log& log) override;
    void liveLogGrew(Log& log, bool fromStart) override;
    void liveLogLimitsChanged(Log& log) override;
    void loggingChanged(bool logging) override;
    void showMessage(int number) override { showMessageNumber(number); }
    void scanDrive() override;
    void removeDriveLogs() override;

    // The chart's cursor on a row: the table selects it and the message line reads it out.
    void cursorRowChanged(int row);
    // Channel c shown or hidden: log, chart, both menus' check marks, table and pages.
    void toggleChannel(int channel);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createToolBar();
    void createPanes();
    void createPrinting();
    void connectViews();
    void lookForLogger();

    void onTreeSelection(const QString& title);
    void startLoad(Log& log);
    void startCsvLoad(Log& log);
    void loadZkf(Log& placeholder);
    void onFileRead(FileReadReportEvent& report);
    void onFileReadDone(Log& log);
    void showParseProgress(int parsedBytes, int totalBytes);
    void onParseFinished();
    void afterEvents(int generation, const std::function<void()>& work);
    Log* putInPlace(std::unique_ptr<Log> log);
    void showProgress(int piece);
    void showFailedRead(Log& failed, const QString& reason = QString());
    Log* replaceByEmptyLog(const QString& title);
    void showLoadError(const QString& text, const QString& caption);
    void releaseLog(const QString& title);
    QString loggerSerial() const;
    void noteLoadReturn(const Log* shownBefore);
    void returnToLogBeforeLoad();
    void updateCancel();
    void showOwnMessage(const TextPair& text);

    void clearViews();
    void refreshViews();
    void showLiveRows();
    void finishRebuild();
    bool isLoggerLogging() const;
    void showIdleMessage();
    void refreshReadout();
    void forgetLogMessage();
    void refreshChannelMenus();
    void redrawRangeViews();

    void openCommand();
    void backupCommand();
    void pdfCommand(bool dataReport);
    bool canWritePdf() const;
    void updatePdfCommands();
    void showPdfProgress(int page, int pageCount);
    void showPdfFailure(const QString& text);
    void deleteAllDataCommand();
    void deleteDataCommand();
    bool confirmTwice(const QString& first, const QString& firstCaption, const QString& second,
                      const QString& secondCaption);
    void showAll();
    void toggleChartFlag(int commandId);
    void setCombineMode(int mode);
    void selectRange();
    void rebuildChart();
    void growChart();
    void openHelp();
    void openDeviceDialog(DeviceDialogKind kind);
    void closeDeviceDialog();
    void tellAccessDenied();
    void setDriveNotMounted(bool notMounted);
    void relistDrive();
    void updateDeleteCommands();
    bool backUpDeviceLogs();

    WindowLink& link_;
    FileReaderThread& fileReader_;
    VolumeSource& volumes_;
    LogList logs_;
    KeptLogTexts typedTexts_; // typed into the logger's logs that have left the list
    MainToolBar* toolBar_ = nullptr;
    MainMenus* menus_ = nullptr;
    MainClientArea* client_ = nullptr;
    LogTree* tree_ = nullptr;
    DataTable* table_ = nullptr;
    PageTabs* tabs_ = nullptr;
    ChartView* chart_ = nullptr;
    MainPrinting* printing_ = nullptr;
    LogParseSteps* parseSteps_ = nullptr;
    LogRowLabeller chartLabels_{logs_};
    DeviceConnection connection_;
    DriveScan driveScan_;
    DriveListingWatch* driveWatch_;
    DriveMountWatch* mountWatch_;
    bool driveNotMounted_ = false; // the tree says so
    int lastMessage_ = -1;
    int readoutRow_ = 0;     // the chart cursor's row, read out with message 120
    int viewGeneration_ = 0; // counts the logs shown, so a late chart build knows its log
    QTimer progressTimer_;
    QTimer liveRefreshTimer_; // new rows of the live log shown together
    int pendingProgress_ = 0;
    // Where a cancelled load goes back to: the loaded log shown before it, and the tree item
    // that Open added for it (empty for an item that was there before).
    QString loadReturnTitle_;
    QString loadNewItem_;
    QShortcut* cancelShortcut_ = nullptr;
    // A text of our own in the message line, shown again in the other language on a switch
    // unless another text has taken its place.
    const TextPair* ownMessage_ = nullptr;
    QString ownMessageShown_;
    int languagePreference_ = 0;
    bool workersStopped_ = false;
    bool deviceCommandsEnabled_ = false;
    bool pdfRunning_ = false;
    QPointer<DeviceDialog> deviceDialog_;
};

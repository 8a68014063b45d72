#pragma once

#include "chart/axes/LogRowLabeller.h"
#include "dialogs/DeviceDialog.h"
#include "link/framing/MessageBuffer.h"
#include "link/hid/Notice.h"
#include "logdata/record/LogList.h"
#include "protocol/DeviceConnection.h"
#include "shell/views/ViewsHost.h"
#include "shell/window/MessageLine.h"

#include <QMainWindow>
#include <QUrl>
#include <memory>

class ChartView;
class DataTable;
class FileReaderThread;
class LogTree;
class PageTabs;
class MainToolBar;
class MainClientArea;
class MainFileCommands;
class MainLoading;
class MainLogger;
class MainMenus;
class MainPrinting;
class MainViews;
class VolumeSource;
class WindowLink;

// The single top-level window: tree of logs, data table, tab window with the pages, tool bar,
// message line and the two menus. It lays them out, routes every command to the part that runs
// it (loading, the logger, the file commands, the views, printing) and switches the language.
class MainWindow final : public QMainWindow, private ViewsHost {
    Q_OBJECT

public:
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
    // Stops the load of a CSV file, as the Cancel button beside the progress bar and Esc do.
    void cancelLoad();
    int lastMessage() const { return messages_->last(); }

    // The logger's messages and notices, as message 1124 and the device notices bring them.
    void handleLoggerMessage(const MessageBuffer& message);
    void handleDeviceNotice(Notice notice);

    LogList& logs() { return logs_; }
    const DeviceConnection& connection() const;
    LogTree* tree() const { return tree_; }
    DataTable* table() const { return table_; }
    PageTabs* tabs() const { return tabs_; }
    MainToolBar* toolBar() const { return toolBar_; }
    MainMenus* menus() const { return menus_; }
    MainClientArea* clientArea() const { return client_; }
    ChartView* chart() const { return chart_; }
    MainPrinting* printing() const { return printing_; }
    // The device dialog open now, or null.
    DeviceDialog* deviceDialog() const;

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
    void createParts(VolumeSource& volumes);
    void connectViews();
    void openHelp();

    // ViewsHost
    void viewsRefreshed() override;
    void chartRowsChanged() override;
    bool isLoggerLogging() const override;

    WindowLink& link_;
    FileReaderThread& fileReader_;
    LogList logs_;
    MainToolBar* toolBar_ = nullptr;
    MainMenus* menus_ = nullptr;
    MainClientArea* client_ = nullptr;
    LogTree* tree_ = nullptr;
    DataTable* table_ = nullptr;
    PageTabs* tabs_ = nullptr;
    ChartView* chart_ = nullptr;
    MainPrinting* printing_ = nullptr;
    LogRowLabeller chartLabels_{logs_};
    // The parts go before the log list, whose logs they hold.
    std::unique_ptr<MessageLine> messages_;
    std::unique_ptr<MainViews> views_;
    std::unique_ptr<MainLogger> logger_;
    std::unique_ptr<MainLoading> loading_;
    std::unique_ptr<MainFileCommands> files_;
    bool workersStopped_ = false;
};

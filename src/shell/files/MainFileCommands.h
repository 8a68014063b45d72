#pragma once

class LogList;
class MainLoading;
class MainMenus;
class MessageLine;
class QString;
class QWidget;

// The File menu's commands on log files: Open, Backup and the two PDF reports. It keeps the
// report's run, so that one report is written at a time.
class MainFileCommands {
public:
    MainFileCommands(QWidget& window, LogList& logs, MainMenus& menus, MessageLine& messages,
                     MainLoading& loading);

    // The file commands this class runs.
    static bool handles(int commandId);
    void runCommand(int commandId);

    // The PDF commands enabled for a log of rows enough, while no report is being written.
    void updatePdfCommands();

private:
    void openCommand();
    void backupCommand();
    void pdfCommand(bool dataReport);
    bool canWritePdf() const;
    void showPdfProgress(int page, int pageCount);
    void showPdfFailure(const QString& text);

    QWidget& window_;
    LogList& logs_;
    MainMenus& menus_;
    MessageLine& messages_;
    MainLoading& loading_;
    bool pdfRunning_ = false;
};

#pragma once

#include "shell/window/WindowParts.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

class FileReaderThread;
class FileReadReportEvent;
class Log;
class LogParseSteps;
class MainClientArea;
class MainLogger;
class QShortcut;

// The load of the log selected in the tree: a CSV file read on the file reader thread and
// parsed in steps, an archive read at once, the loaded log put in place of its empty one, the
// cancel of a load with the return to the log shown before, and the errors of a load.
class MainLoading : public QObject {
    Q_OBJECT

public:
    // What a load works with; the window is the parent of Esc's shortcut too.
    struct Parts {
        WindowParts shared;
        MainClientArea& client;
        FileReaderThread& fileReader;
        MainLogger& logger;
    };

    explicit MainLoading(const Parts& parts);
    ~MainLoading() override;

    // Opens a log file as the Open command does once a file is chosen; tellWhenNotLog is false
    // for a file chosen in the dialog (whose filter already keeps other files out).
    void openFile(const QString& path, bool tellWhenNotLog);
    // Stops the load of a CSV file while the reader is at it or its text is parsed: the reader
    // lets go of the file and of what it has read (or the parse of what it has parsed), the tree
    // item that the load added goes, and the log shown before the load is shown again.
    void cancelLoad();
    void onFileRead(FileReadReportEvent& report);

private:
    void onTreeSelection(const QString& title);
    void startLoad(Log& log);
    void startCsvLoad(Log& log);
    void loadZkf(Log& placeholder);
    void onFileReadDone(Log& log);
    void showParseProgress(int parsedBytes, int totalBytes);
    void onParseFinished();
    Log* putInPlace(std::unique_ptr<Log> log);
    void showProgress(int piece);
    void showFailedRead(Log& failed, const QString& reason = QString());
    Log* replaceByEmptyLog(const QString& title);
    void showLoadError(const QString& text, const QString& caption);
    void releaseLog(const QString& title);
    void noteLoadReturn(const Log* shownBefore);
    void returnToLogBeforeLoad();
    void updateCancel();
    void showTitle();

    Parts parts_;
    LogParseSteps* parseSteps_;
    QShortcut* cancelShortcut_;
    QTimer progressTimer_;
    int pendingProgress_ = 0;
    // Where a cancelled load goes back to: the loaded log shown before it, and the tree item
    // that Open added for it (empty for an item that was there before).
    QString loadReturnTitle_;
    QString loadNewItem_;
};

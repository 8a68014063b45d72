#pragma once

#include <QString>
#include <functional>

class QWidget;

// The open and save dialogs of the Open, Backup and PDF report commands. Like the message boxes
// they go through one place, so that tests can choose the file in place of a user.
class FileDialogs {
public:
    enum class Kind { OpenLog, SaveLog, SavePdf };
    // Gets the kind and the proposed file name; returns the chosen path, empty for Cancel.
    using Interceptor = std::function<QString(Kind kind, const QString& proposed)>;

    // A ZKF or CSV file to open; empty when cancelled.
    static QString openLogFile(QWidget* parent, int lang);
    // Where to save the current log, starting from the proposed name; empty when cancelled.
    static QString saveLogFile(QWidget* parent, const QString& proposed, int lang);
    // Where to write a PDF report, starting from the proposed name (an overwrite is asked
    // about); empty when cancelled. The caller checks the extension.
    static QString savePdfFile(QWidget* parent, const QString& proposed, int lang);

    static void setInterceptor(Interceptor interceptor);
};

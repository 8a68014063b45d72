#pragma once

#include <QString>
#include <memory>

class Log;

// How a log file is read and written, by the extension of its name (without regard to case).
enum class LogFileKind {
    None, // neither: not a log file
    Zkf,  // the program's own archive
    Csv,  // the logger's CSV text
};

// The file side of the Open and Backup commands, shared by the main window and tavrix-cli.
// Messages come in the language given (the current one by default), as the message boxes show
// them.
class LogFiles {
public:
    struct LoadResult {
        std::unique_ptr<Log> log; // none when the file could not be loaded
        QString error;            // the message of the failure
        QString caption;          // the caption of its message box
        // Why the file could not be read (the system's reason, that it is no regular file, or
        // that it changed while it was read); empty for a file that was read but holds no valid
        // log. Not part of the message box.
        QString reason;
    };

    static LogFileKind kindOf(const QString& path);
    // The kind a file is opened as: its extension's, and for a name with neither extension ZKF
    // when the file starts as an archive does. The desktop knows archives by their first bytes
    // and hands renamed ones to the program as well.
    static LogFileKind kindToOpen(const QString& path);
    // "ZKF" or "CSV", a log's file kind; empty for None.
    static QString kindName(LogFileKind kind);

    // The file name the Backup command proposes for a log: the upper-cased title, with the
    // part from the character before "CSV" on replaced by ".ZKF" when it holds "CSV".
    static QString proposedFileName(const QString& title);

    // Reads the file at path into a new log, complete with samples, times and statistics:
    // titled with the file name, holding the full path and its kind (kindToOpen) as file
    // kind. No log, and the message, when the file cannot be read or is no valid log file:
    // only regular files of at most RegularFile::kMaxSize bytes are read, and an archive only
    // once its first bytes are those of one.
    static LoadResult load(const QString& path, int lang);
    static LoadResult load(const QString& path);

    // Writes the log to path as the extension says: a ZKF archive, or the log's CSV text byte
    // for byte (refused for a log without CSV text). The file is replaced only once it has been
    // written in full, so a failed save leaves an existing file as it was; another extension
    // writes nothing, and so does a path that is the log's own file (SameFileCheck). Returns the
    // message of the failure, with the reason on a line of its own, or an empty text when the
    // log was saved.
    static QString save(const Log& log, const QString& path, int lang);
    static QString save(const Log& log, const QString& path);
    // The caption of the message box of a failed save.
    static QString saveErrorCaption(int lang);
    // The message box of a CSV log that could not be read or holds no valid log: its text for
    // the log's title, and its caption.
    static QString csvInvalidMessage(const QString& title, int lang);
    static QString csvInvalidCaption(int lang);

private:
    static QString saveOrFailure(const Log& log, const QString& path, int lang);
};

#pragma once

#include "logdata/TextTables.h"

#include <QDateTime>
#include <QString>

class KVFile;
class VolumeSource;

// The copy of a logger's logs that is made before its records are deleted, which cannot be
// undone: every file of its drive and the live log held in memory go into a new folder of
// their own, <base>/<serial>-<date>-<time>. Nothing may be deleted unless run() succeeded.
class DeviceLogBackup {
public:
    static constexpr TextPair kFailureCaption{u"Backup", u"备份"};

    // $XDG_DATA_HOME/tavrix/backup, or what stands for it on this system.
    static QString defaultBaseFolder();
    // The text as one file name: path separators, control characters and ".." cannot lead
    // anywhere else; an empty text becomes "logger".
    static QString safeFileName(const QString& text);
    // The file the live log is saved as beside the drive's files: "live-" and its title.
    static QString liveLogFileName(const QString& title);

    explicit DeviceLogBackup(QString baseFolder = defaultBaseFolder());

    // Finds the logger's drive among volumes and copies each of its files, then the bytes of
    // liveLog (when it holds any). False when the drive cannot be found or read or a file cannot
    // be copied; the folder begun is then removed again.
    bool run(VolumeSource& volumes, const QString& serialNumber, const KVFile* liveLog,
             const QDateTime& at);

    // The folder the logs were copied to.
    const QString& folder() const { return folder_; }
    int copiedFiles() const { return copied_; }
    // "The logs were backed up to FOLDER."
    QString doneText(int lang) const;
    // Why the logs could not be backed up, and that nothing was deleted.
    QString failureText(int lang) const;

private:
    enum class Failure {
        None,
        NoDrive,
        DriveUnreadable,
        CannotCreateFolder,
        CannotCopy,
        CannotSave
    };

    bool makeFolder(const QString& serialNumber, const QDateTime& at);
    bool copyDriveFiles(VolumeSource& volumes);
    bool copyFile(const QString& from, const QString& to);
    bool saveLiveLog(const KVFile& log);
    bool fail(Failure failure, const QString& path, const QString& target = QString());

    QString base_;
    QString folder_;
    int copied_ = 0;
    Failure failure_ = Failure::None;
    QString failedPath_;
    QString failedTarget_;
};

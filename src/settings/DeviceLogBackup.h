#pragma once

#include "logdata/values/TextTables.h"

#include <QDateTime>
#include <QJsonArray>
#include <QSet>
#include <QString>
#include <functional>

class Log;
class QIODevice;
class VolumeSource;

// The copy of a logger's logs that is made before its records are deleted, which cannot be
// undone: every entry of its drive (folders with all they hold) and the live log held in memory
// go into a new folder of their own, <data home>/tavrix/backup/<serial>-<date>-<time>. Each file
// is written whole or not at all and then read back; the folder and those above it up to the
// data home are folders of this user's own that nobody else may enter (mode 0700), the files
// mode 0600. The folder's manifest.json says which file of the drive each copy is. Nothing may
// be deleted unless run() succeeded.
//
// manifest.json: {"format": "tavrix backup", "version": 1, "serialNumber": S, "madeAt": ISO 8601
// time, "entries": [...]}, one entry per copy in the order they were made: {"kind": "file" |
// "folder" | "liveLog", "onDrive": the path on the drive below its root ('/' between folders;
// for the live log its title), "inBackup": the path below the backup folder, and for a file or
// the live log "size" in bytes and "sha256" in lower-case hex}.
class DeviceLogBackup {
public:
    static constexpr TextPair kFailureCaption{u"Backup", u"备份"};
    static constexpr char kManifestName[] = "manifest.json";

    // Writes a file whole or not at all, as AtomicFile::write does (which it is, but in tests):
    // the system's reason of a failure, or an empty text.
    using Writer = std::function<QString(const QString& path,
                                         const std::function<bool(QIODevice&)>& contents)>;

    // $XDG_DATA_HOME, or what stands for it on this system.
    static QString defaultDataHome();
    // The text as one file name: path separators, control characters and ".." cannot lead
    // anywhere else; an empty text becomes "logger".
    static QString safeFileName(const QString& text);
    // The file the live log is saved as beside the drive's files: "live-" and its title.
    static QString liveLogFileName(const QString& title);
    // name when taken does not hold it (in any case), else name with "-2", "-3", ... before its
    // extension, the first one free.
    static QString distinctName(const QString& name, const QSet<QString>& taken);

    explicit DeviceLogBackup(QString dataHome = defaultDataHome());
    void setWriter(Writer writer) { writer_ = std::move(writer); }

    // Finds the logger's drive among volumes (which must show exactly one) and copies all it
    // holds, then the bytes of liveLog (when it holds any). False when the drive cannot be
    // found, told apart or read, an entry cannot be copied or does not read back as it was
    // read, or a folder is not one of this user's own; the folder begun is then removed again.
    bool run(VolumeSource& volumes, const QString& serialNumber, const Log* liveLog,
             const QDateTime& at);

    // The folder the logs were copied to.
    const QString& folder() const { return folder_; }
    // The files copied (the drive's and the live log; not the manifest).
    int copiedFiles() const { return copied_; }
    // "The logs were backed up to FOLDER."
    QString doneText(int lang) const;
    // Why the logs could not be backed up, and that nothing was deleted; empty only after a
    // backup that succeeded.
    QString failureText(int lang) const;

private:
    // What was written into a copy, to be found again when it is read back.
    struct Digest {
        qint64 size = 0;
        QByteArray sha256;
    };
    using Reason = std::function<QString(int lang)>;

    bool findDrive(VolumeSource& volumes, QString* root);
    bool makeFolders(const QString& serialNumber, const QDateTime& at);
    bool makeOwnFolder(const QString& path);
    bool makeNewFolder(const QString& stem);
    bool copyFolder(VolumeSource& volumes, const QString& from, const QString& onDrive,
                    const QString& inBackup, QSet<QString>& taken);
    bool copyEntry(VolumeSource& volumes, const QString& from, const QString& onDrive,
                   const QString& inBackup);
    bool copyFile(const QString& from, const QString& onDrive, const QString& inBackup);
    bool saveLiveLog(const Log& log, QSet<QString>& taken);
    bool writeManifest(const QString& serialNumber, const QDateTime& at);
    bool saveBytes(const QByteArray& bytes, const QString& inBackup, const Reason& source,
                   Digest* digest);
    bool checkCopy(const QString& path, const Digest& written, const Reason& source);
    void addToManifest(const QString& kind, const QString& onDrive, const QString& inBackup,
                       const Digest* digest);
    QString pathInBackup(const QString& inBackup) const;
    bool fail(Reason reason);

    QString dataHome_;
    Writer writer_;
    QString folder_;
    int copied_ = 0;
    QJsonArray manifest_;
    Reason failure_;
};

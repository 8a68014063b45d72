#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

// The logger's USB drive as the simulator shows it: the folder <name>.drive beside the
// logger's socket holds its CSV files and nothing else, and the file <name>.volume beside it
// names the volume in one line, "ZELKO 20710988" (label, serial number in hex).
class SimDrive {
public:
    static constexpr char kVolumeLabel[] = "ZELKO";
    static constexpr uint32_t kVolumeSerial = 0x20710988;

    SimDrive(const QString& directory, const QString& name);

    // Makes an empty drive: creates the folder, removes what an earlier run left in it and
    // writes the volume file. False, with the reason in *error, when that fails.
    bool prepare(QString* error);
    // Unmounts: removes the volume file; the files stay in the folder.
    void eject();

    // Appends bytes to a file of the drive, creating it when missing. False when it cannot be
    // written.
    bool append(const QString& fileName, const QByteArray& bytes);
    // Removes every file of the drive.
    void clear();

    QString folderPath() const { return folder_; }
    QString volumePath() const { return volume_; }
    QStringList fileNames() const;
    static QByteArray volumeLine();

private:
    QString folder_;
    QString volume_;
    QFile open_; // the file appended to last, kept open for the rows that follow
};

#pragma once

#include "logdata/record/LoggerIdentity.h"
#include "protocol/drive/VolumeSource.h"

#include <QString>
#include <optional>
#include <vector>

class DriveScanView;
class Log;
class LogList;

// The logger's USB drive: found among the volumes by its label and serial number, its files
// listed as logs of the connected logger (each read from the drive when selected), and those
// logs taken away again when the logger goes.
class DriveScan {
public:
    static constexpr char kVolumeLabel[] = "ZELKO";
    static constexpr std::uint32_t kVolumeSerial = 0x20710988;
    static constexpr char kFileKind[] = "CSV";

    DriveScan(VolumeSource& volumes, LogList& logs, DriveScanView& view);

    // Lists the drive once per connection: true at once when it has been listed already, false
    // when no logger drive is mounted or it cannot be read. The live log, which the connection
    // fills over the link, is left as it is when the drive holds its file too (the drive may be
    // mounted only after the download began).
    bool scan(const LoggerIdentity& logger, const Log* liveLog = nullptr);
    // Takes the drive's logs out of the list and the tree after a listing; false when there
    // was none to undo (then nothing changes). On true the connection drops its logging flag
    // and live file name as well.
    bool removeDriveLogs();

    bool isScanned() const { return scanned_; }
    // The last scan found no mounted volume that is the logger's drive (rather than one it
    // could not read).
    bool isDriveMissing() const { return driveMissing_; }
    // The root folder of the drive matched last, ending with '/'; empty before any match. It
    // outlives the connection so that a file opened from there is known as the logger's.
    const QString& driveRoot() const { return driveRoot_; }
    // The entries the last successful listing found, in the file system's order.
    const std::vector<VolumeSource::Entry>& listedEntries() const { return listed_; }

    static bool isLoggerVolume(const VolumeSource::Volume& volume);
    // The root folder of the volume that is the logger's drive now, if one is mounted.
    static std::optional<QString> findLoggerRoot(VolumeSource& volumes);

private:
    void listEntry(const VolumeSource::Entry& entry, const LoggerIdentity& logger,
                   const Log* liveLog, const QStringList& treeTitles);
    bool isDriveLog(const QString& title) const;

    VolumeSource& volumes_;
    LogList& logs_;
    DriveScanView& view_;
    QString driveRoot_;
    bool scanned_ = false;
    bool driveMissing_ = false;
    std::vector<VolumeSource::Entry> listed_;
};

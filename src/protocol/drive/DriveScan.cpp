#include "protocol/drive/DriveScan.h"

#include "logdata/record/LogList.h"
#include "protocol/drive/DriveScanView.h"

DriveScan::DriveScan(VolumeSource& volumes, LogList& logs, DriveScanView& view)
    : volumes_(volumes), logs_(logs), view_(view) {}

bool DriveScan::isLoggerVolume(const VolumeSource::Volume& volume) {
    return volume.label.compare(QLatin1StringView(kVolumeLabel), Qt::CaseInsensitive) == 0 &&
           volume.serialNumber == kVolumeSerial;
}

std::optional<QString> DriveScan::findLoggerRoot(VolumeSource& volumes) {
    for (const VolumeSource::Volume& volume : volumes.volumes()) {
        if (isLoggerVolume(volume))
            return volume.rootFolder;
    }
    return std::nullopt;
}

bool DriveScan::scan(const LoggerIdentity& logger, const Log* liveLog) {
    if (scanned_)
        return true;
    // Only a volume that is the logger's drive now is listed: the root matched last may
    // belong to another volume by now (or to an empty mount point), and its files are not
    // the logger's.
    const std::optional<QString> root = findLoggerRoot(volumes_);
    driveMissing_ = !root;
    if (!root)
        return false;
    driveRoot_ = *root;
    const std::optional<std::vector<VolumeSource::Entry>> entries = volumes_.entries(driveRoot_);
    if (!entries)
        return false;
    listed_ = *entries;
    QStringList treeTitles = view_.topLevelTitles();
    for (const VolumeSource::Entry& entry : listed_) {
        listEntry(entry, logger, liveLog, treeTitles);
        treeTitles.append(entry.name);
    }
    scanned_ = true;
    return true;
}

void DriveScan::listEntry(const VolumeSource::Entry& entry, const LoggerIdentity& logger,
                          const Log* liveLog, const QStringList& treeTitles) {
    Log* log = logs_.find(entry.name);
    if (log && log == liveLog)
        return;
    if (!log) {
        log = logs_.add(entry.name);
        log->setDeviceLog(true);
        log->setPath(driveRoot_ + entry.name);
        log->setFileKind(QLatin1StringView(kFileKind));
        log->setModelName(logger.modelName);
        log->setSerialNumber(logger.serialNumber);
    } else if (log->isLoaded()) {
        // The logger has written more since the log was read: selecting it reads it again.
        if (log->rawSize() < entry.size)
            log->clearSamples();
        return;
    }
    // A log that already has its item (one being read, say) does not get a second one.
    if (!treeTitles.contains(entry.name, Qt::CaseInsensitive))
        view_.appendTopLevelItem(entry.name);
}

bool DriveScan::isDriveLog(const QString& title) const {
    const Log* log = logs_.find(title);
    if (!log || log->isDeviceLog())
        return true;
    // A log that is not loaded goes only when it lies on the drive: one opened from a disk
    // that is still being read stays.
    return !log->isLoaded() && !driveRoot_.isEmpty() && log->path().startsWith(driveRoot_);
}

bool DriveScan::removeDriveLogs() {
    if (!scanned_)
        return false;
    scanned_ = false;
    listed_.clear();
    const QStringList titles = view_.topLevelTitles();
    for (int i = int(titles.size()) - 1; i >= 0; --i) {
        if (!isDriveLog(titles[i]))
            continue;
        view_.removeTopLevelItem(i);
        logs_.remove(titles[i]);
    }
    return true;
}

/*
 * Each timer tick compares the names on the drive with those of the last listing, until they
 * differ or the checks run out. A tick without a scanned drive uses up a check too.
 */
#include "shell/logger/DriveListingWatch.h"

#include "protocol/drive/DriveScan.h"
#include "protocol/drive/VolumeSource.h"

#include <QStringList>
#include <optional>

namespace {
QStringList namesOf(const std::vector<VolumeSource::Entry>& entries) {
    QStringList names;
    for (const VolumeSource::Entry& entry : entries)
        names.append(entry.name);
    // Both sides are sorted, so a mere change of order is no difference.
    names.sort(Qt::CaseInsensitive);
    return names;
}
} // namespace

DriveListingWatch::DriveListingWatch(VolumeSource& volumes, const DriveScan& scan,
                                     std::function<void()> relist, QObject* parent)
    : QObject(parent), volumes_(volumes), scan_(scan), relist_(std::move(relist)) {
    timer_.setInterval(kIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &DriveListingWatch::check);
}

void DriveListingWatch::start() {
    checksLeft_ = kChecks;
    timer_.start();
}

void DriveListingWatch::check() {
    // The last check stops the timer but still compares.
    if (--checksLeft_ <= 0)
        timer_.stop();
    if (!scan_.isScanned() || !listingDiffers())
        return;
    // Stopped before the callback, so that a start() made from it holds.
    timer_.stop();
    relist_();
}

// Sizes change while the logger writes its live file; only files that come or go count.
bool DriveListingWatch::listingDiffers() const {
    const std::optional<std::vector<VolumeSource::Entry>> entries =
        volumes_.entries(scan_.driveRoot());
    // A drive whose entries cannot be had counts as changed.
    return !entries || namesOf(*entries) != namesOf(scan_.listedEntries());
}

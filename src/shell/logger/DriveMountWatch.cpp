/*
 * Polls the volumes until one is found to be the logger's, then reports it once and stops.
 */
#include "shell/logger/DriveMountWatch.h"

#include "protocol/drive/DriveScan.h"

DriveMountWatch::DriveMountWatch(VolumeSource& volumes, std::function<void()> mounted,
                                 QObject* parent)
    : QObject(parent), volumes_(volumes), mounted_(std::move(mounted)) {
    timer_.setInterval(kIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &DriveMountWatch::check);
}

void DriveMountWatch::start() {
    // Restarting a running timer would put its next look off.
    if (!timer_.isActive())
        timer_.start();
}

void DriveMountWatch::stop() {
    timer_.stop();
}

void DriveMountWatch::check() {
    if (!DriveScan::findLoggerRoot(volumes_))
        return;
    // Stopped first, so that mounted_() may start it again.
    timer_.stop();
    mounted_();
}

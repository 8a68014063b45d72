#pragma once

#include "protocol/drive/VolumeSource.h"

#include <QString>
#include <memory>

// Where the tool looks for the drive of the logger at a path: a simulated logger's drive lies
// beside its socket, a real logger's among the mounted volumes.
namespace LoggerDriveVolumes {
std::unique_ptr<VolumeSource> of(const QString& loggerPath);
} // namespace LoggerDriveVolumes

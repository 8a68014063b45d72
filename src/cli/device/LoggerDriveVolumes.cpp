#include "cli/device/LoggerDriveVolumes.h"

#include "protocol/drive/MountedVolumeSource.h"
#include "protocol/drive/SimDriveVolumeSource.h"

#include <QFileInfo>

// A simulated logger is the socket <name>.sock; its drive is <name>.drive beside it.
std::unique_ptr<VolumeSource> LoggerDriveVolumes::of(const QString& loggerPath) {
    const QFileInfo socket(loggerPath);
    if (socket.suffix() == u"sock")
        return std::make_unique<SimDriveVolumeSource>(socket.absolutePath(),
                                                      socket.completeBaseName());
    return std::make_unique<MountedVolumeSource>();
}

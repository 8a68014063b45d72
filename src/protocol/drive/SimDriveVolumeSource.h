#pragma once

#include "protocol/drive/VolumeSource.h"

#include <QString>

// The drives of simulated loggers: the folder <name>.drive in the simulator directory is a
// volume while the file <name>.volume beside it names it in one line "LABEL SERIALHEX".
class SimDriveVolumeSource : public VolumeSource {
public:
    // The simulator directory of the environment.
    SimDriveVolumeSource();
    // Every drive in directory, or only the drive of the logger `name` when one is given.
    explicit SimDriveVolumeSource(const QString& directory, const QString& name = QString());

    std::vector<Volume> volumes() override;

    // The label and serial number of a volume line; none when it is not of that form.
    static std::optional<Volume> parseVolumeLine(const QByteArray& line);

private:
    std::optional<Volume> volumeOf(const QString& name) const;

    QString directory_;
    QString name_;
};

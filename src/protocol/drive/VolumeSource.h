#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// The volumes of the machine as the drive scan sees them, and the entries of a folder on one.
class VolumeSource {
public:
    struct Volume {
        // The folder the volume's files lie in, ending with '/', so that root + name is a path.
        QString rootFolder;
        QString label;
        // None when the volume has no serial number of the FAT kind (or it could not be read).
        std::optional<std::uint32_t> serialNumber;
    };
    struct Entry {
        QString name;
        std::int64_t size = 0;
    };

    virtual ~VolumeSource() = default;
    virtual std::vector<Volume> volumes() = 0;
    // Every entry of the folder in the order the file system gives them, without "." and "..";
    // none when the folder cannot be read.
    virtual std::optional<std::vector<Entry>> entries(const QString& folder);
};

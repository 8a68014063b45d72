#pragma once

#include "protocol/drive/MountInfo.h"
#include "protocol/drive/VolumeSource.h"

#include <map>

// The machine's mounted file systems as volumes: mount points from /proc/self/mountinfo, label
// and serial number from udev's properties of the block device, else from probing the mount's
// source (a block device or the image file behind a FUSE mount) with libblkid.
class MountedVolumeSource : public VolumeSource {
public:
    std::vector<Volume> volumes() override;
    // As the base, but without the volume label that a FUSE driver of FAT shows as an empty
    // file in the root folder (the kernel's driver and the logger's own host hide it).
    std::optional<std::vector<Entry>> entries(const QString& folder) override;

    // The volumes of the mounts given, probed as above.
    static std::vector<Volume> volumesOf(const std::vector<MountInfo::Mount>& mounts);
    // Label and serial number read from the file system in a block device or image file; none
    // when it cannot be read or holds no file system that libblkid knows.
    static std::optional<Volume> probe(const QString& path);
    // A FAT volume's UUID is its serial number written "2071-0988"; other kinds give none.
    static std::optional<std::uint32_t> serialFromUuid(const QString& uuid);

private:
    static std::optional<Volume> fromUdev(const MountInfo::Mount& mount);
    static bool isProbeable(const QString& source);

    // The labels of the FUSE-mounted volumes found last, by root folder.
    std::map<QString, QString> fuseLabels_;
};

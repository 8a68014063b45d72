/*
 * Builds the list of volumes from the mount table and hides the label file of FUSE mounts. For
 * each mount volumesOf asks udev first and probes the source with libblkid only when udev gives
 * nothing; a mount that neither can describe is left out. volumes() also remembers the labels of
 * FUSE mounts in fuseLabels_, which entries() reads, so volumes() has to run before entries() can
 * filter anything.
 */
#include "protocol/drive/MountedVolumeSource.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <blkid/blkid.h>
#include <libudev.h>
#include <memory>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

QString probeValue(blkid_probe probe, const char* name) {
    const char* data = nullptr;
    size_t length = 0;
    if (blkid_probe_lookup_value(probe, name, &data, &length) != 0 || !data)
        return QString();
    // The text belongs to the probe, so it is copied into a QString before the probe is freed.
    return QString::fromUtf8(data);
}

struct UdevDeleter {
    void operator()(udev* u) const { udev_unref(u); }
    void operator()(udev_device* d) const { udev_device_unref(d); }
};

QString udevProperty(udev_device* device, const char* name) {
    const char* value = udev_device_get_property_value(device, name);
    return value ? QString::fromUtf8(value) : QString();
}

} // namespace

std::optional<std::uint32_t> MountedVolumeSource::serialFromUuid(const QString& uuid) {
    // Anchored at both ends, so a long UUID with more groups does not match and gives no serial
    // number.
    static const QRegularExpression kFatSerial(
        QStringLiteral("^([0-9A-Fa-f]{4})-([0-9A-Fa-f]{4})$"));
    const QRegularExpressionMatch match = kFatSerial.match(uuid);
    if (!match.hasMatch())
        return std::nullopt;
    // The pattern has already ensured eight hex digits, which fit in 32 bits: "2071-0988" becomes
    // 0x20710988.
    return (match.captured(1) + match.captured(2)).toUInt(nullptr, 16);
}

std::optional<VolumeSource::Volume> MountedVolumeSource::probe(const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    const std::unique_ptr<blkid_struct_probe, void (*)(blkid_probe)> probe(
        blkid_new_probe_from_filename(encoded.constData()), blkid_free_probe);
    if (!probe)
        return std::nullopt;
    blkid_probe_enable_superblocks(probe.get(), 1);
    blkid_probe_set_superblocks_flags(probe.get(),
                                      BLKID_SUBLKS_LABEL | BLKID_SUBLKS_UUID | BLKID_SUBLKS_TYPE);
    // Only 0 means that values were found; finding nothing, an ambiguous result and an error all
    // end here.
    if (blkid_do_safeprobe(probe.get()) != 0)
        return std::nullopt;
    Volume volume;
    volume.label = probeValue(probe.get(), "LABEL");
    volume.serialNumber = serialFromUuid(probeValue(probe.get(), "UUID"));
    return volume;
}

std::optional<VolumeSource::Volume> MountedVolumeSource::fromUdev(const MountInfo::Mount& mount) {
    // Device numbers with major 0 are not block devices (FUSE, tmpfs and the like).
    if (mount.major == 0)
        return std::nullopt;
    const std::unique_ptr<udev, UdevDeleter> context(udev_new());
    if (!context)
        return std::nullopt;
    const std::unique_ptr<udev_device, UdevDeleter> device(
        udev_device_new_from_devnum(context.get(), 'b', makedev(mount.major, mount.minor)));
    if (!device)
        return std::nullopt;
    const QString uuid = udevProperty(device.get(), "ID_FS_UUID");
    const QString label = udevProperty(device.get(), "ID_FS_LABEL");
    if (uuid.isEmpty() && label.isEmpty())
        return std::nullopt; // udev has not probed it: libblkid may still read it
    Volume volume;
    volume.label = label;
    // A volume with a label but a UUID of another kind is still returned, without a serial number.
    volume.serialNumber = serialFromUuid(uuid);
    return volume;
}

bool MountedVolumeSource::isProbeable(const QString& source) {
    // Sources such as "tmpfs" are names, not paths; without this test they would be looked up in
    // the working directory.
    if (!source.startsWith(u'/'))
        return false;
    struct stat info {};
    // stat follows symbolic links, so a link to a block device or image file counts as its target.
    if (::stat(QFile::encodeName(source).constData(), &info) != 0)
        return false;
    return S_ISREG(info.st_mode) || S_ISBLK(info.st_mode);
}

std::vector<VolumeSource::Volume>
MountedVolumeSource::volumesOf(const std::vector<MountInfo::Mount>& mounts) {
    std::vector<Volume> found;
    for (const MountInfo::Mount& mount : mounts) {
        std::optional<Volume> volume = fromUdev(mount);
        if (!volume && isProbeable(mount.source))
            volume = probe(mount.source);
        if (!volume)
            continue;
        // "/" stays as it is and "/mnt/a" becomes "/mnt/a/", which keeps the rule that root + name
        // is a path.
        volume->rootFolder =
            mount.mountPoint.endsWith(u'/') ? mount.mountPoint : mount.mountPoint + u'/';
        found.push_back(*volume);
    }
    return found;
}

std::vector<VolumeSource::Volume> MountedVolumeSource::volumes() {
    const std::vector<MountInfo::Mount> mounts = MountInfo::readSelf();
    std::vector<Volume> found = volumesOf(mounts);
    // Labels from the previous scan must go, or a volume since unmounted would still have its
    // entries filtered.
    fuseLabels_.clear();
    for (const Volume& volume : found) {
        // volumesOf may have added the slash, so the mount point is compared both with and without
        // it.
        const auto mount = std::find_if(mounts.begin(), mounts.end(), [&](const auto& m) {
            return volume.rootFolder == m.mountPoint + u'/' || volume.rootFolder == m.mountPoint;
        });
        if (mount != mounts.end() && mount->fsType.startsWith(u"fuse") && !volume.label.isEmpty())
            fuseLabels_[volume.rootFolder] = volume.label;
    }
    return found;
}

std::optional<std::vector<VolumeSource::Entry>>
MountedVolumeSource::entries(const QString& folder) {
    std::optional<std::vector<Entry>> found = VolumeSource::entries(folder);
    // The keys are root folders with their final "/", so a subfolder, or the root written without
    // the slash, is not filtered.
    const auto label = fuseLabels_.find(folder);
    if (!found || label == fuseLabels_.end())
        return found;
    const QString labelPath = folder + label->second;
    // Folders also have size 0 in the list, so the isFile test keeps a real folder that bears the
    // label's name.
    std::erase_if(*found, [&](const Entry& entry) {
        return entry.name == label->second && entry.size == 0 && QFileInfo(labelPath).isFile();
    });
    return found;
}

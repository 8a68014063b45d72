#include "protocol/drive/CombinedVolumeSource.h"

#include "protocol/drive/MountedVolumeSource.h"
#include "protocol/drive/SimDriveVolumeSource.h"

void CombinedVolumeSource::add(std::unique_ptr<VolumeSource> source) {
    sources_.push_back(std::move(source));
}

std::unique_ptr<CombinedVolumeSource> CombinedVolumeSource::realAndSimulated() {
    auto combined = std::make_unique<CombinedVolumeSource>();
    combined->add(std::make_unique<MountedVolumeSource>());
    combined->add(std::make_unique<SimDriveVolumeSource>());
    return combined;
}

std::vector<VolumeSource::Volume> CombinedVolumeSource::volumes() {
    std::vector<Volume> all;
    sourceOfRoot_.clear();
    for (const std::unique_ptr<VolumeSource>& source : sources_) {
        for (Volume& volume : source->volumes()) {
            sourceOfRoot_.try_emplace(volume.rootFolder, source.get());
            all.push_back(std::move(volume));
        }
    }
    return all;
}

std::optional<std::vector<VolumeSource::Entry>>
CombinedVolumeSource::entries(const QString& folder) {
    const auto source = sourceOfRoot_.find(folder);
    if (source == sourceOfRoot_.end())
        return VolumeSource::entries(folder);
    return source->second->entries(folder);
}

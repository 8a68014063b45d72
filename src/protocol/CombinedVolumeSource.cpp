#include "CombinedVolumeSource.h"

#include "MountedVolumeSource.h"
#include "SimDriveVolumeSource.h"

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
    for (const std::unique_ptr<VolumeSource>& source : sources_) {
        std::vector<Volume> some = source->volumes();
        all.insert(all.end(), some.begin(), some.end());
    }
    return all;
}

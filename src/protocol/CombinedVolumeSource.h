#pragma once

#include "VolumeSource.h"

#include <memory>

// The volumes of several sources one after the other: the machine's mounted volumes beside the
// simulated loggers' drives.
class CombinedVolumeSource : public VolumeSource {
public:
    void add(std::unique_ptr<VolumeSource> source);
    // The mounted volumes followed by the simulated drives of the environment.
    static std::unique_ptr<CombinedVolumeSource> realAndSimulated();

    std::vector<Volume> volumes() override;

private:
    std::vector<std::unique_ptr<VolumeSource>> sources_;
};

#pragma once

#include "protocol/drive/VolumeSource.h"

#include <map>
#include <memory>

// The volumes of several sources one after the other: the machine's mounted volumes beside the
// simulated loggers' drives.
class CombinedVolumeSource : public VolumeSource {
public:
    void add(std::unique_ptr<VolumeSource> source);
    // The mounted volumes followed by the simulated drives of the environment.
    static std::unique_ptr<CombinedVolumeSource> realAndSimulated();

    std::vector<Volume> volumes() override;
    // Asks the source that gave the folder as a volume's root last, so that its own way of
    // listing holds; folders of no volume are listed as the base does.
    std::optional<std::vector<Entry>> entries(const QString& folder) override;

private:
    std::vector<std::unique_ptr<VolumeSource>> sources_;
    std::map<QString, VolumeSource*> sourceOfRoot_;
};

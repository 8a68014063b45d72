#include "link/backends/CompositePlatform.h"

#include "link/backends/hidapi/HidapiPlatform.h"
#include "link/backends/simsocket/SimSocketPlatform.h"

CompositePlatform::CompositePlatform(std::vector<std::unique_ptr<HidPlatform>> platforms)
    : platforms_(std::move(platforms)) {}

std::unique_ptr<CompositePlatform> CompositePlatform::realAndSimulated() {
    std::vector<std::unique_ptr<HidPlatform>> platforms;
    platforms.push_back(std::make_unique<HidapiPlatform>());
    platforms.push_back(std::make_unique<SimSocketPlatform>());
    return std::make_unique<CompositePlatform>(std::move(platforms));
}

QStringList CompositePlatform::listInterfaces() {
    QStringList all;
    std::map<QString, HidPlatform*> owners;
    for (const std::unique_ptr<HidPlatform>& platform : platforms_) {
        const QStringList paths = platform->listInterfaces();
        for (const QString& path : paths) {
            if (owners.emplace(path, platform.get()).second)
                all.append(path);
        }
    }
    const std::lock_guard lock(mutex_);
    owners_ = std::move(owners);
    return all;
}

std::shared_ptr<HidHandle> CompositePlatform::openForQuery(const QString& path) {
    return open(path, [&](HidPlatform& platform) { return platform.openForQuery(path); });
}

std::shared_ptr<HidHandle> CompositePlatform::openForRead(const QString& path) {
    return open(path, [&](HidPlatform& platform) { return platform.openForRead(path); });
}

std::shared_ptr<HidHandle> CompositePlatform::openForWrite(const QString& path) {
    return open(path, [&](HidPlatform& platform) { return platform.openForWrite(path); });
}

HidAccess CompositePlatform::accessOf(const QString& path) {
    HidPlatform* owner = ownerOf(path);
    return owner ? owner->accessOf(path) : HidAccess::Granted;
}

void CompositePlatform::watchDevices(QObject* receiver) {
    for (const std::unique_ptr<HidPlatform>& platform : platforms_)
        platform->watchDevices(receiver);
}

template <typename Open>
std::shared_ptr<HidHandle> CompositePlatform::open(const QString& path, Open open) {
    if (HidPlatform* owner = ownerOf(path))
        return open(*owner);
    // A path not listed yet: the platform it belongs to is the one that opens it.
    for (const std::unique_ptr<HidPlatform>& platform : platforms_) {
        if (std::shared_ptr<HidHandle> handle = open(*platform))
            return handle;
    }
    return nullptr;
}

HidPlatform* CompositePlatform::ownerOf(const QString& path) {
    const std::lock_guard lock(mutex_);
    const auto known = owners_.find(path);
    return known == owners_.end() ? nullptr : known->second;
}

#pragma once

#include "link/hid/HidPlatform.h"

#include <QString>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

// Several platforms seen as one: the machine's real HID interfaces and the simulated loggers
// side by side, so that the search and the notices treat both alike.
class CompositePlatform : public HidPlatform {
public:
    explicit CompositePlatform(std::vector<std::unique_ptr<HidPlatform>> platforms);
    // hidraw first, then the simulated loggers of the environment's directory.
    static std::unique_ptr<CompositePlatform> realAndSimulated();

    // The interfaces of each platform in turn.
    QStringList listInterfaces() override;
    std::shared_ptr<HidHandle> openForQuery(const QString& path) override;
    std::shared_ptr<HidHandle> openForRead(const QString& path) override;
    std::shared_ptr<HidHandle> openForWrite(const QString& path) override;
    // The answer of the platform that listed the path; Granted for a path none listed.
    HidAccess accessOf(const QString& path) override;
    void watchDevices(QObject* receiver) override;

private:
    template <typename Open> std::shared_ptr<HidHandle> open(const QString& path, Open open);
    HidPlatform* ownerOf(const QString& path);

    std::vector<std::unique_ptr<HidPlatform>> platforms_;
    std::mutex mutex_;
    // Which platform listed each path last.
    std::map<QString, HidPlatform*> owners_;
};

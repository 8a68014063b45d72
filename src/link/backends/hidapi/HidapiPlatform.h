#pragma once

#include "link/hid/HidPlatform.h"

#include <QString>
#include <map>
#include <memory>
#include <mutex>

class DeviceNoticePoster;
class HidapiDevice;
class UdevMonitor;

// The machine's HID interfaces through hidapi's hidraw backend: the paths are hidraw nodes
// (/dev/hidrawN), arrivals and removals come from a udev monitor, and a node that vanishes
// under a read or write is told as a removal too.
class HidapiPlatform : public HidPlatform {
public:
    HidapiPlatform();
    ~HidapiPlatform() override;

    QStringList listInterfaces() override;
    // Opens nothing: the identifiers come from the enumeration and the report lengths from
    // the node's report descriptor in sysfs.
    std::shared_ptr<HidHandle> openForQuery(const QString& path) override;
    std::shared_ptr<HidHandle> openForRead(const QString& path) override;
    std::shared_ptr<HidHandle> openForWrite(const QString& path) override;
    // hidapi's open does not tell why it failed: the node is opened for reading and writing
    // here, and closed again at once, to see whether its rights let this user in.
    HidAccess accessOf(const QString& path) override;
    void watchDevices(QObject* receiver) override;

    // The report descriptor file of a hidraw node, /sys/class/hidraw/<node>/device/....
    static QString reportDescriptorPath(const QString& nodePath);
    // Whether the udev monitor was set up (false before watchDevices or without udev).
    bool isMonitoring() const;

private:
    std::shared_ptr<HidHandle> openDevice(const QString& path);
    std::optional<HidAttributes> knownAttributes(const QString& path);

    std::shared_ptr<DeviceNoticePoster> poster_;
    std::mutex mutex_;
    // What the last enumeration told of each node.
    std::map<QString, HidAttributes> attributes_;
    // The opened node of each path, shared by its read and write handles.
    std::map<QString, std::weak_ptr<HidapiDevice>> devices_;
    std::unique_ptr<UdevMonitor> monitor_;
};

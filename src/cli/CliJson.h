#pragma once

#include "link/hid/HidDevice.h"

#include <QJsonObject>
#include <vector>

class DeviceConnection;
class Log;
class ModelRow;
struct DeviceStatus;

// The JSON forms of what info, device list, probe and status print (--json): the same facts as
// their lines of text, under stable lower snake_case keys (listed in --help and the README).
// Times are ISO 8601 local times with the UTC offset, numbers are JSON numbers, and a figure
// the log or the logger does not give (an invalid sample, a limit switched off, a statistic
// without a valid sample) is null; values come in the channel's unit, named beside them.
class CliJson {
public:
    // info: identity, setup and the statistics over the statistics range of every channel.
    static QJsonObject info(const Log& log, int lang);
    // device list: {"loggers": [...]}, each with its path, vendor and product id and an
    // "error" that is null for a logger that can be opened, else what gives the user rights.
    static QJsonObject loggerList(const std::vector<HidDevice::FoundInterface>& loggers, int lang);
    // device probe, and the first line of device status: protocol kind, model, device name and
    // serial number as the connection read them.
    static QJsonObject identity(const DeviceConnection& connection);
    // device status: one status response with this computer's time of its arrival.
    static QJsonObject status(const DeviceStatus& status, const ModelRow& model, int64_t receivedAt,
                              int lang);

private:
    static QJsonObject logChannel(const Log& log, int k, int lang);
    static QJsonObject statisticsRange(const Log& log);
    static QJsonObject statusChannel(const DeviceStatus& status, const ModelRow& model, int k,
                                     int lang);
};

#include "SimLoggerConfig.h"

#include "SimDeviceClock.h"
#include "logdata/model/ModelTable.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr int kLastKind1Model = 13; // QM-14
constexpr qsizetype kSerialLength = 16;
constexpr qsizetype kNameLength = 32;

// FNV-1a: a serial number that differs between names and is the same in every run.
uint32_t nameHash(const QString& name) {
    uint32_t hash = 2166136261u;
    for (const QChar c : name) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    return hash;
}

} // namespace

QString SimLoggerConfig::problem() const {
    if (ModelTable::instance().findModel(model) < 0)
        return u"unknown model \""_s + model + u'"';
    if (protocolKind != 0 && protocolKind != 1 && protocolKind != 2)
        return u"the protocol kind must be 1 or 2"_s;
    if (name.size() > kNameLength)
        return u"the name has more than 32 characters"_s;
    if (serialNumber.size() > kSerialLength ||
        QString::fromLatin1(serialNumber.toLatin1()) != serialNumber)
        return u"the serial number must be at most 16 8-bit characters"_s;
    if (password > 9999)
        return u"the password must have four digits (0000 to 9999)"_s;
    if (intervalSeconds < 1)
        return u"the interval must be at least 1 second"_s;
    if (!(speed > 0) || !std::isfinite(speed))
        return u"the speed must be a number above 0"_s;
    if (rowsLogged < 0)
        return u"the number of rows cannot be negative"_s;
    if (historyFiles < 0 || historyFiles > kMaxHistoryFiles)
        return u"the number of history files must be 0 to 9"_s;
    if (batteryTens < 0 || batteryTens > 10)
        return u"the battery level must be 0 to 10 (tens of percent)"_s;
    if (blockBytes < 1 || blockBytes > 93)
        return u"the block size must be 1 to 93 bytes"_s;
    if (blockRows < 0)
        return u"the rows per block cannot be negative"_s;
    if (!SimDeviceClock::isValid(clock))
        return u"the clock must be a date and time of the years 1970 to 2099"_s;
    return {};
}

int SimLoggerConfig::modelProtocolKind(int modelIndex) {
    const ModelRow& row = ModelTable::instance().row(modelIndex);
    return modelIndex <= kLastKind1Model && row.channelCount() <= 2 ? 1 : 2;
}

int SimLoggerConfig::effectiveProtocolKind(int modelIndex) const {
    return protocolKind == 1 || protocolKind == 2 ? protocolKind : modelProtocolKind(modelIndex);
}

QString SimLoggerConfig::effectiveSerialNumber() const {
    if (!serialNumber.isEmpty())
        return serialNumber;
    QString compact = model;
    compact.remove(u'-');
    return (compact + u"-SIM-"_s + QString::number(nameHash(name) % 10000).rightJustified(4, u'0'))
        .left(kSerialLength);
}

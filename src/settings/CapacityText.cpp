#include "settings/CapacityText.h"

namespace {
QString thousands(double value) {
    return QString::number(value, 'f', 1) + QStringLiteral(" K");
}
} // namespace

QString CapacityText::ofHundreds(uint16_t hundredsOfRecords) {
    return thousands(hundredsOfRecords / 10.0);
}

QString CapacityText::ofRecords(int records) {
    return thousands(records / 1000.0);
}

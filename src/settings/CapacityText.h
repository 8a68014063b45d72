#pragma once

#include <QString>
#include <cstdint>

// A number of records as the settings pages show it: thousands with one decimal and " K".
namespace CapacityText {
// The logger's free capacity, counted in hundreds of records: 160 is "16.0 K".
QString ofHundreds(uint16_t hundredsOfRecords);
// 64900 records is "64.9 K".
QString ofRecords(int records);
} // namespace CapacityText

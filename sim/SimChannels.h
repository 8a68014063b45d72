#pragma once

#include <QString>
#include <array>
#include <cstdint>

class ModelRow;

enum class SimSensorType { Temperature, Humidity, Luminosity };

// One channel of a logger model as the logger's firmware sees it: what it measures, in which
// units, and the measuring range of each unit in tenths.
struct SimChannel {
    SimSensorType type = SimSensorType::Temperature;
    int unitCount = 1;                // 2 for temperature (°C, °F), 1 otherwise
    std::array<int, 2> upperTenths{}; // range ends per unit
    std::array<int, 2> lowerTenths{};
    QString name; // English channel name, "Temp1"
};

// The channels of a model, from its row of the model table. A unit slot is 0 or 1: the first
// or second unit of the channel's sensor kind (°C or °F; only 0 for humidity and illuminance).
class SimChannels {
public:
    static constexpr int kMaxChannels = 4;

    explicit SimChannels(const ModelRow& row);

    int count() const { return count_; }
    // Channel 0 .. count() - 1.
    const SimChannel& operator[](int k) const { return channels_[size_t(k)]; }

    // The unit index of protocol kind 2 (0 ℃, 1 °F, 2 %, 3 klx) of a channel in a unit slot.
    int unitIndex(int k, int unitSlot) const;
    // A unit slot that the channel has, from a unit flag or a kind-2 unit index; -1 otherwise.
    int unitSlotOf(int k, int unitIndexOrFlag, int protocolKind) const;

    // Tenths in the first unit, converted to the unit slot (°F for slot 1 of temperature),
    // rounded half away from zero.
    static int toUnit(int tenthsFirstUnit, int unitSlot);

private:
    std::array<SimChannel, kMaxChannels> channels_{};
    int count_ = 0;
};

#pragma once

#include "logdata/values/TextPairList.h"

#include <QString>
#include <QStringView>
#include <vector>

// The fixed table of the 35 known logger models: channels, sensor kinds, units, measuring
// ranges and channel names. Built once on first use and never changed afterwards.

struct SensorKind {
    TextPairList name;   // English, Chinese
    TextPairList second; // stays empty
    int unitCount = 0;   // 1 or 2
    TextPairList unitNames;
    TextPairList upperEnds; // measuring range, decimal texts in the unit of the same index
    TextPairList lowerEnds;
};

class ModelRow {
public:
    static constexpr int kTotalCapacity = 64900; // records, the same for every model

    QString modelName() const { return name_.get(0); }
    int channelCount() const { return channelCount_; }
    int totalCapacity() const { return totalCapacity_; }
    // Channel k's sensor kind, or none for a channel outside 0 .. channelCount() - 1.
    const SensorKind* sensorKind(int k) const;
    // Channel k's number of units (2 for temperature, 1 otherwise); 0 outside the channels.
    int unitCount(int k) const;
    // Channel k's name ("Temp1" / "温度1") in the given language; empty outside the channels.
    QString channelName(int k, int lang) const;
    QString channelName(int k) const; // current language
    // Unit name, upper and lower range end of channel k for a unit index (for temperature
    // kinds 0 = ℃, 1 = °F); empty for a channel or unit that does not exist.
    QString unitName(int k, int unit) const;
    QString upperEnd(int k, int unit) const;
    QString lowerEnd(int k, int unit) const;

private:
    friend class ModelTable;
    void addChannel(const SensorKind* sensor, const TextPairList* channelName);

    TextPairList name_;
    TextPairList second_;
    int channelCount_ = 0;
    std::vector<const SensorKind*> sensors_;
    std::vector<const TextPairList*> channelNames_;
    int totalCapacity_ = 0;
};

class ModelTable {
public:
    static constexpr int kRowCount = 35;
    static const ModelTable& instance();
    // The rows point into the table's own sensor kinds and channel names.
    ModelTable(const ModelTable&) = delete;
    ModelTable& operator=(const ModelTable&) = delete;

    // Index (0 .. 34) of the first row whose model name equals text exactly, letter case
    // included; -1 when none does.
    int findModel(QStringView text) const;
    // The row of a model index 0 .. 34; callers check for -1 first. Any other index gives an
    // empty row without channels rather than undefined behaviour.
    const ModelRow& row(int modelIndex) const;
    // The row for a model name, or none.
    const ModelRow* find(QStringView text) const;
    // Unit names of protocol kind 2 by unit index 0 .. 3 ("℃", "°F", "%", "klx"); empty outside.
    QString kind2UnitName(int unitIndex) const;
    // True for the models that send alarm text messages to stored phone numbers; false for
    // every other index, -1 included.
    bool isPhoneAlarmModel(int modelIndex) const;

private:
    ModelTable();
    std::vector<SensorKind> sensorKinds_;
    std::vector<TextPairList> channelNames_;
    std::vector<ModelRow> rows_;
    TextPairList kind2Units_;
    std::vector<bool> phoneAlarm_;
};

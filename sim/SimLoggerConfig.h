#pragma once

#include "protocol/messages/DeviceDateTime.h"

#include <QString>
#include <cstdint>

// What a simulated logger is when it is switched on.
struct SimLoggerConfig {
    static constexpr int kMaxHistoryFiles = 9;

    QString model = QStringLiteral("QM-05"); // a model name of the model table
    int protocolKind = 0;                    // 1 or 2; 0 takes the model's own kind
    QString name;                            // the logger's own name, up to 32 characters
    QString serialNumber;                    // up to 16 characters; empty: made from model and name
    uint16_t password = 0;                   // 0 to 9999
    uint32_t intervalSeconds = 60;           // at least 1
    double speed = 1;                        // device seconds per real second, above 0
    int rowsLogged = 0;                      // records already in the current (or last) log
    int historyFiles = 0;                    // finished logs before it, 0 to kMaxHistoryFiles
    bool logging = false;
    bool fahrenheit = false; // temperature channels in °F rather than ℃
    int batteryTens = 9;     // battery level in tens of percent, 0 to 10
    // How the logger cuts its file into data blocks: at most this many bytes (1 to 93), and, when
    // blockRows is not 0, a block ends after that many row ends.
    int blockBytes = 93;
    int blockRows = 0;
    DeviceDateTime clock{2024, 3, 5, 8, 0, 0};

    // What is wrong with the settings, or an empty text when the logger can be built.
    QString problem() const;

    // The kind a logger of the model index speaks: the older models of one or two channels
    // (QM-01 to QM-14) kind 1, all others kind 2.
    static int modelProtocolKind(int modelIndex);
    int effectiveProtocolKind(int modelIndex) const;
    QString effectiveSerialNumber() const;
};

#pragma once

#include "SimFaultyTransport.h"
#include "SimLoggerConfig.h"

#include <QString>
#include <QStringList>
#include <optional>

// The command line of tavrix-logger-sim.
struct SimOptions {
    QString name = QStringLiteral("logger"); // the socket <name>.sock and the drive <name>.drive
    QString directory;                       // empty: the simulator directory of the environment
    SimLoggerConfig logger;
    SimFaultRates faults;
    uint64_t seed = 1;
    std::optional<double> unplugAfterSeconds;
    // A host that connects while another is served is let go without the greeting, so that it
    // does not see the logger at all.
    bool oneHost = false;
    bool help = false;

    // The options after the program name; none, with the reason in *error, on a bad one.
    static std::optional<SimOptions> parse(const QStringList& arguments, QString* error);
    static QString usage();
};

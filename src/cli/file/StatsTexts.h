#pragma once

#include <QString>

// The texts of tavrix-cli stats, in English and Chinese.
class StatsTexts {
public:
    // What stats prints and takes, its exit status and its JSON keys (part of --help).
    static QString help(int lang);
    // --range starts after the log's last row.
    static QString rangeOutside(int first, int rowCount, int lang);
    // The log holds no rows to compute from.
    static QString noRows(int lang);
    // Rules were given for a log without a temperature channel.
    static QString noTemperatureChannel(int lang);
    // Every rule passed, over rows whose clock jumps the number of times given.
    static QString passNotReliable(int jumps, int lang);
};

#pragma once

#include "LoggerCsv.h"

#include <string>
#include <vector>

// The logs every benchmark runs on: a logger's full memory with one and with two sensors, and
// a long file as a merged year and more of one-minute rows.
struct BenchLog {
    std::string name; // as the benchmark names show it: rows x channels
    int rows = 0;
    int channels = 0;
    std::string csv;

    static std::vector<BenchLog> all() {
        std::vector<BenchLog> logs;
        for (const auto& [rows, channels] : {std::pair{64900, 2}, {64900, 4}, {1000000, 2}}) {
            LoggerCsv::Options options;
            options.rows = rows;
            options.channels = channels;
            logs.push_back({std::to_string(rows) + "x" + std::to_string(channels), rows, channels,
                            LoggerCsv::generate(options)});
        }
        return logs;
    }
};

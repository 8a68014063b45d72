#pragma once

#include "LoggerCsv.h"
#include "logdata/csv/CsvParser.h"
#include "logdata/record/Log.h"

#include <memory>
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

    // What opening the CSV file does once its bytes are in memory: the parse and the
    // statistics.
    std::unique_ptr<Log> parse() const {
        auto log = std::make_unique<Log>();
        log->setTitle(QStringLiteral("BENCH.CSV"));
        log->setFileKind(QStringLiteral("CSV"));
        log->putBytes(0, int64_t(csv.size()), csv.data());
        CsvParser::parse(*log, true, BufferEnd::Complete);
        log->computeStatistics();
        return log;
    }

    // Whether a log holds all of this one: rows, times, samples, model and statistics.
    bool isHeldBy(const Log& log) const {
        return log.rowCount() == rows && log.channelCount() == channels &&
               log.times().count() == rows && log.channel(channels - 1).count() == rows &&
               log.modelName() == QLatin1String(LoggerCsv::modelName(channels)) &&
               !log.meanText(channels - 1).isEmpty();
    }
};

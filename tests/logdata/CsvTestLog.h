#pragma once

#include "logdata/CsvParser.h"
#include "logdata/KVFile.h"

#include <memory>
#include <string_view>

// A log holding CSV text, parsed as a whole file.
inline std::unique_ptr<KVFile> parsedLog(std::string_view csv, CsvParseResult* result = nullptr) {
    auto log = std::make_unique<KVFile>();
    log->setTitle("T.CSV");
    log->setFileKind("CSV");
    log->putBytes(0, int64_t(csv.size()), csv.data());
    const CsvParseResult parsed = CsvParser::parse(*log, true, BufferEnd::Complete);
    if (result)
        *result = parsed;
    return log;
}

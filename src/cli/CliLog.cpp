#include "CliLog.h"

#include "CliOutput.h"
#include "logdata/KVFile.h"
#include "logdata/LogFiles.h"

std::unique_ptr<KVFile> CliLog::load(const QString& path, int lang, CliOutput& out) {
    LogFiles::LoadResult result = LogFiles::load(path, lang);
    if (!result.log) {
        // The program's message as the window shows it, then the system's reason.
        out.error(result.error);
        if (!result.reason.isEmpty())
            out.error(result.reason);
        return nullptr;
    }
    return std::move(result.log);
}

bool CliLog::save(const KVFile& log, const QString& path, int lang, CliOutput& out) {
    const QString error = LogFiles::save(log, path, lang);
    if (!error.isEmpty()) {
        out.error(error);
        return false;
    }
    return true;
}
